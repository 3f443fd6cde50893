/*
 * Turns HTML from the server into plain text with bold marks, and such text into markup for a rich
 * label. CleanContent strips the tags and then calls DecodeEntities, which finds each reference
 * and has Referenced look it up by name or by number. BoldOnlyRichText is the step for display: it
 * expects text that is already decoded, since it escapes everything but bold tags. The functions
 * share no changing state, but the order of the replacements within CleanContent matters.
 */
#include "base/Html.h"

#include "base/Text.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace Html {
namespace {

// One row of the table below. Names are compared byte by byte, so capitals sort before small
// letters and "Dagger" and "dagger" are two entries; a row out of that order can make the search
// miss names. A name longer than LongestReference would not be found either until that constant is
// raised.
struct Entity {
    std::string_view name;
    char32_t character;
};

// HTML 4's named references, sorted by name for a binary search.
constexpr Entity Entities[] = {
    {"AElig", 0xC6},     {"Aacute", 0xC1},   {"Acirc", 0xC2},    {"Agrave", 0xC0},   {"Alpha", 0x391},
    {"Aring", 0xC5},     {"Atilde", 0xC3},   {"Auml", 0xC4},     {"Beta", 0x392},    {"Ccedil", 0xC7},
    {"Chi", 0x3A7},      {"Dagger", 0x2021}, {"Delta", 0x394},   {"ETH", 0xD0},      {"Eacute", 0xC9},
    {"Ecirc", 0xCA},     {"Egrave", 0xC8},   {"Epsilon", 0x395}, {"Eta", 0x397},     {"Euml", 0xCB},
    {"Gamma", 0x393},    {"Iacute", 0xCD},   {"Icirc", 0xCE},    {"Igrave", 0xCC},   {"Iota", 0x399},
    {"Iuml", 0xCF},      {"Kappa", 0x39A},   {"Lambda", 0x39B},  {"Mu", 0x39C},      {"Ntilde", 0xD1},
    {"Nu", 0x39D},       {"OElig", 0x152},   {"Oacute", 0xD3},   {"Ocirc", 0xD4},    {"Ograve", 0xD2},
    {"Omega", 0x3A9},    {"Omicron", 0x39F}, {"Oslash", 0xD8},   {"Otilde", 0xD5},   {"Ouml", 0xD6},
    {"Phi", 0x3A6},      {"Pi", 0x3A0},      {"Prime", 0x2033},  {"Psi", 0x3A8},     {"Rho", 0x3A1},
    {"Scaron", 0x160},   {"Sigma", 0x3A3},   {"THORN", 0xDE},    {"Tau", 0x3A4},     {"Theta", 0x398},
    {"Uacute", 0xDA},    {"Ucirc", 0xDB},    {"Ugrave", 0xD9},   {"Upsilon", 0x3A5}, {"Uuml", 0xDC},
    {"Xi", 0x39E},       {"Yacute", 0xDD},   {"Yuml", 0x178},    {"Zeta", 0x396},    {"aacute", 0xE1},
    {"acirc", 0xE2},     {"acute", 0xB4},    {"aelig", 0xE6},    {"agrave", 0xE0},   {"alefsym", 0x2135},
    {"alpha", 0x3B1},    {"amp", 0x26},      {"and", 0x2227},    {"ang", 0x2220},    {"apos", 0x27},
    {"aring", 0xE5},     {"asymp", 0x2248},  {"atilde", 0xE3},   {"auml", 0xE4},     {"bdquo", 0x201E},
    {"beta", 0x3B2},     {"brvbar", 0xA6},   {"bull", 0x2022},   {"cap", 0x2229},    {"ccedil", 0xE7},
    {"cedil", 0xB8},     {"cent", 0xA2},     {"chi", 0x3C7},     {"circ", 0x2C6},    {"clubs", 0x2663},
    {"cong", 0x2245},    {"copy", 0xA9},     {"crarr", 0x21B5},  {"cup", 0x222A},    {"curren", 0xA4},
    {"dArr", 0x21D3},    {"dagger", 0x2020}, {"darr", 0x2193},   {"deg", 0xB0},      {"delta", 0x3B4},
    {"diams", 0x2666},   {"divide", 0xF7},   {"eacute", 0xE9},   {"ecirc", 0xEA},    {"egrave", 0xE8},
    {"empty", 0x2205},   {"emsp", 0x2003},   {"ensp", 0x2002},   {"epsilon", 0x3B5}, {"equiv", 0x2261},
    {"eta", 0x3B7},      {"eth", 0xF0},      {"euml", 0xEB},     {"euro", 0x20AC},   {"exist", 0x2203},
    {"fnof", 0x192},     {"forall", 0x2200}, {"frac12", 0xBD},   {"frac14", 0xBC},   {"frac34", 0xBE},
    {"frasl", 0x2044},   {"gamma", 0x3B3},   {"ge", 0x2265},     {"gt", 0x3E},       {"hArr", 0x21D4},
    {"harr", 0x2194},    {"hearts", 0x2665}, {"hellip", 0x2026}, {"iacute", 0xED},   {"icirc", 0xEE},
    {"iexcl", 0xA1},     {"igrave", 0xEC},   {"image", 0x2111},  {"infin", 0x221E},  {"int", 0x222B},
    {"iota", 0x3B9},     {"iquest", 0xBF},   {"isin", 0x2208},   {"iuml", 0xEF},     {"kappa", 0x3BA},
    {"lArr", 0x21D0},    {"lambda", 0x3BB},  {"lang", 0x2329},   {"laquo", 0xAB},    {"larr", 0x2190},
    {"lceil", 0x2308},   {"ldquo", 0x201C},  {"le", 0x2264},     {"lfloor", 0x230A}, {"lowast", 0x2217},
    {"loz", 0x25CA},     {"lrm", 0x200E},    {"lsaquo", 0x2039}, {"lsquo", 0x2018},  {"lt", 0x3C},
    {"macr", 0xAF},      {"mdash", 0x2014},  {"micro", 0xB5},    {"middot", 0xB7},   {"minus", 0x2212},
    {"mu", 0x3BC},       {"nabla", 0x2207},  {"nbsp", 0xA0},     {"ndash", 0x2013},  {"ne", 0x2260},
    {"ni", 0x220B},      {"not", 0xAC},      {"notin", 0x2209},  {"nsub", 0x2284},   {"ntilde", 0xF1},
    {"nu", 0x3BD},       {"oacute", 0xF3},   {"ocirc", 0xF4},    {"oelig", 0x153},   {"ograve", 0xF2},
    {"oline", 0x203E},   {"omega", 0x3C9},   {"omicron", 0x3BF}, {"oplus", 0x2295},  {"or", 0x2228},
    {"ordf", 0xAA},      {"ordm", 0xBA},     {"oslash", 0xF8},   {"otilde", 0xF5},   {"otimes", 0x2297},
    {"ouml", 0xF6},      {"para", 0xB6},     {"part", 0x2202},   {"permil", 0x2030}, {"perp", 0x22A5},
    {"phi", 0x3C6},      {"pi", 0x3C0},      {"piv", 0x3D6},     {"plusmn", 0xB1},   {"pound", 0xA3},
    {"prime", 0x2032},   {"prod", 0x220F},   {"prop", 0x221D},   {"psi", 0x3C8},     {"quot", 0x22},
    {"rArr", 0x21D2},    {"radic", 0x221A},  {"rang", 0x232A},   {"raquo", 0xBB},    {"rarr", 0x2192},
    {"rceil", 0x2309},   {"rdquo", 0x201D},  {"real", 0x211C},   {"reg", 0xAE},      {"rfloor", 0x230B},
    {"rho", 0x3C1},      {"rlm", 0x200F},    {"rsaquo", 0x203A}, {"rsquo", 0x2019},  {"sbquo", 0x201A},
    {"scaron", 0x161},   {"sdot", 0x22C5},   {"sect", 0xA7},     {"shy", 0xAD},      {"sigma", 0x3C3},
    {"sigmaf", 0x3C2},   {"sim", 0x223C},    {"spades", 0x2660}, {"sub", 0x2282},    {"sube", 0x2286},
    {"sum", 0x2211},     {"sup", 0x2283},    {"sup1", 0xB9},     {"sup2", 0xB2},     {"sup3", 0xB3},
    {"supe", 0x2287},    {"szlig", 0xDF},    {"tau", 0x3C4},     {"there4", 0x2234}, {"theta", 0x3B8},
    {"thetasym", 0x3D1}, {"thinsp", 0x2009}, {"thorn", 0xFE},    {"tilde", 0x2DC},   {"times", 0xD7},
    {"trade", 0x2122},   {"uArr", 0x21D1},   {"uacute", 0xFA},   {"uarr", 0x2191},   {"ucirc", 0xFB},
    {"ugrave", 0xF9},    {"uml", 0xA8},      {"upsih", 0x3D2},   {"upsilon", 0x3C5}, {"uuml", 0xFC},
    {"weierp", 0x2118},  {"xi", 0x3BE},      {"yacute", 0xFD},   {"yen", 0xA5},      {"yuml", 0xFF},
    {"zeta", 0x3B6},     {"zwj", 0x200D},    {"zwnj", 0x200C},
};

// "&thetasym;" and "&#x10FFFF;" are the longest, between '&' and ';'.
constexpr qsizetype LongestReference = 8;

// The name is case-sensitive. Characters outside Latin-1 become '?' in the conversion, which no
// name in the table contains, so such a name is simply not found.
std::optional<char32_t> Named(QStringView name) {
    const std::string latin = name.toLatin1().toStdString();
    const auto found = std::lower_bound(std::begin(Entities), std::end(Entities), latin,
                                        [](const Entity& entity, const std::string& key) { return entity.name < key; });
    // lower_bound gives the first name not below the key, which may be a different one or the end
    // of the table, so equality is checked as well.
    if (found == std::end(Entities) || found->name != latin)
        return std::nullopt;
    return found->character;
}

std::optional<char32_t> Numbered(QStringView digits, int base) {
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const uint code = digits.toUInt(&ok, base);
    // Zero, the surrogate halves and values past the end of Unicode are numbers but no characters.
    // "8377" in base 10 and "20B9" in base 16 both pass and give the same character.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return char32_t(code);
}

// The character that a reference between '&' and ';' stands for.
std::optional<char32_t> Referenced(QStringView reference) {
    // toUInt would accept a leading '+', so the sign is refused here; the decimal branch does the
    // same by asking for a digit first.
    if (reference.startsWith(u"#x") || reference.startsWith(u"#X"))
        return reference.size() > 2 && reference[2] != u'+' ? Numbered(reference.mid(2), 16) : std::nullopt;
    if (reference.startsWith(u'#'))
        return reference.size() > 1 && reference[1].isDigit() ? Numbered(reference.mid(1), 10) : std::nullopt;
    return Named(reference);
}

// Changes `text` in place and returns it. The pattern is compiled anew on each call, and case is
// ignored unless the caller says otherwise.
QString& Replace(QString& text, const char* pattern, const QString& by, bool ignoreCase = true) {
    const QRegularExpression expression(QString::fromLatin1(pattern), ignoreCase
                                                                          ? QRegularExpression::CaseInsensitiveOption
                                                                          : QRegularExpression::NoPatternOption);
    return text.replace(expression, by);
}

}  // namespace

QString DecodeEntities(QStringView text) {
    QString decoded;
    decoded.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype amp = text.indexOf(u'&', at);
        if (amp < 0)
            break;
        decoded += text.mid(at, amp - at);
        // References are short, so the semicolon is looked for nearby only: a text of many '&' stays linear.
        const qsizetype length = text.mid(amp + 1, LongestReference + 1).indexOf(u';');
        // `length` is -1 without a semicolon nearby and 0 for "&;"; in both cases the '&' is kept
        // as written.
        const auto character = length > 0 ? Referenced(text.mid(amp + 1, length)) : std::nullopt;
        if (character) {
            // fromUcs4 writes a surrogate pair for a character above 0xFFFF, which one QChar could
            // not hold.
            decoded += QString::fromUcs4(&*character, 1);
            // Skips the '&', the reference and the ';': for "&amp;" at 0 the length is 3 and
            // reading goes on at 5. What was decoded is not read again, so "&amp;lt;" becomes
            // "&lt;" and not "<".
            at = amp + length + 2;
        } else {
            // Only the '&' itself is consumed, so a reference right behind it is still found:
            // "&&amp;" gives "&&".
            decoded += u'&';
            at = amp + 1;
        }
    }
    decoded += text.mid(at);
    return decoded;
}

QString CleanContent(QStringView html) {
    QString text = html.toString();
    if (IsBlank(text))
        return QString();
    // Tags that carry a line break or bold are rewritten first, because the general rule further
    // down drops whatever tags are left.
    Replace(text, R"(</p\s*>)", QStringLiteral("\n\n"));
    Replace(text, R"(<p[^>]*>)", QString());
    Replace(text, R"(<br\s*/?>)", QStringLiteral("\n"));
    Replace(text, R"(<strong[^>]*>)", QStringLiteral("<b>"));
    Replace(text, R"(</strong>)", QStringLiteral("</b>"));
    // Spares <b> and </b>, attributes included; the word boundary keeps "<body>" from passing as
    // bold. Case counts here, so "<B>" is dropped.
    Replace(text, R"(<(?!/?b\b)[^>]+>)", QString(), false);
    // Decoding has to follow the removal of tags: done earlier, "2 &lt; 3 &gt; 1" would turn into
    // "2 < 3 > 1" and lose "< 3 >" as a tag.
    text = DecodeEntities(text);
    Replace(text, R"(\[citation:\d+\])", QString());
    // Runs after the citation marks are gone, since a mark standing alone between two blank lines
    // leaves four line breaks in a row.
    Replace(text, R"(\n{3,})", QStringLiteral("\n\n"), false);
    return text.trimmed();
}

QString BoldOnlyRichText(QStringView text) {
    // After the 'b' comes either '>' or a blank, so "<br>" does not match and is escaped like
    // other text.
    static const QRegularExpression bold(QStringLiteral(R"(<(/?)b(?:\s[^>]*)?>)"));
    QString rich;
    rich.reserve(text.size() + text.size() / 8);
    // Escapes one stretch between bold tags. An '&' is escaped even where it begins a reference,
    // so "&amp;" is shown as those five characters.
    const auto escape = [&rich](QStringView plain) {
        for (const QChar c : plain) {
            switch (c.unicode()) {
                case u'&':
                    rich += u"&amp;";
                    break;
                case u'<':
                    rich += u"&lt;";
                    break;
                case u'>':
                    rich += u"&gt;";
                    break;
                case u'"':
                    rich += u"&quot;";
                    break;
                case u'\n':
                    rich += u"<br>";
                    break;
                // Dropped, so that "\r\n" gives one <br>.
                case u'\r':
                    break;
                default:
                    rich += c;
            }
        }
    };
    qsizetype at = 0;
    for (auto it = bold.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        escape(text.mid(at, match.capturedStart() - at));
        // Only the slash is taken over from the tag: `<b class="x">5 < 6</b>` becomes "<b>5 &lt;
        // 6</b>". Tags are not paired up, so an unclosed <b> stays unclosed.
        rich += match.capturedView(1).isEmpty() ? u"<b>" : u"</b>";
        at = match.capturedEnd();
    }
    // The text behind the last tag, or all of it when there was none.
    escape(text.mid(at));
    return rich;
}

}  // namespace Html
