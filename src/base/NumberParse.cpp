/*
 * Reads invariant-culture text into numbers and finite doubles into decimal digits. ScanNumber is
 * the core: it walks the text once, collects digits and exponent, and Normalise brings them to the
 * form that NumberLiteral promises. ParseInvariantNumber hands that literal to std::from_chars
 * without commas or blanks, while LiteralOf goes the other way, printing a double and scanning the
 * print. ParseInvariantInteger counts for itself, so that 64-bit values never pass through a
 * double.
 */
#include "base/NumberParse.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The blanks that the invariant culture skips around a number.
bool IsSkippedBlank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QStringView WithoutBlanks(QStringView text) {
    while (!text.isEmpty() && IsSkippedBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && IsSkippedBlank(text.back()))
        text.chop(1);
    return text;
}

// Past this an exponent only says "far too large" or "far too small"; capping it keeps the sums in range.
constexpr long long ExponentCap = 1'000'000'000;

// Zeros at the end move into the exponent: "00120" with exponent 0 becomes "12" with exponent 1.
// Zero loses its digits and exponent but keeps its sign.
void Normalise(NumberLiteral& literal) {
    const auto first = literal.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        literal.digits.clear();
        literal.exponent = 0;
        return;
    }
    literal.digits.erase(0, first);
    const auto last = literal.digits.find_last_not_of('0');
    literal.exponent += static_cast<long long>(literal.digits.size() - 1 - last);
    literal.digits.resize(last + 1);
}

}  // namespace

std::optional<NumberLiteral> ScanNumber(QStringView text, Thousands thousands) {
    text = WithoutBlanks(text);
    NumberLiteral literal;
    qsizetype at = 0;
    // Past the end this gives a null character, which matches no test below, so the steps need no
    // bounds check of their own.
    const auto peek = [&] { return at < text.size() ? text[at] : QChar(); };

    if (peek() == u'+' || peek() == u'-')
        literal.negative = text[at++] == u'-';

    bool anyDigit = false;
    for (; at < text.size(); ++at) {
        if (IsDigit(text[at])) {
            literal.digits += char(text[at].unicode());
            anyDigit = true;
        } else if (text[at] != u',' || thousands == Thousands::Refused || !anyDigit) {
            break;
        }
    }
    if (peek() == u'.') {
        for (++at; at < text.size() && IsDigit(text[at]); ++at) {
            literal.digits += char(text[at].unicode());
            --literal.exponent;
            anyDigit = true;
        }
    }
    // ".5" and "5." pass, a lone "." or "-" does not.
    if (!anyDigit)
        return std::nullopt;

    if (peek() == u'e' || peek() == u'E') {
        ++at;
        bool negativeExponent = false;
        if (peek() == u'+' || peek() == u'-')
            negativeExponent = text[at++] == u'-';
        if (!IsDigit(peek()))
            return std::nullopt;
        long long exponent = 0;
        for (; at < text.size() && IsDigit(text[at]); ++at)
            exponent = std::min(exponent * 10 + text[at].digitValue(), ExponentCap);
        literal.exponent += negativeExponent ? -exponent : exponent;
    }
    // Whatever is left over, as in "12abc" or "1.2.3", makes the whole text no number.
    if (at != text.size())
        return std::nullopt;
    Normalise(literal);
    return literal;
}

std::optional<double> ParseInvariantNumber(QStringView text, Thousands thousands) {
    const auto literal = ScanNumber(text, thousands);
    if (!literal)
        return std::nullopt;
    const double zero = literal->negative ? -0.0 : 0.0;
    if (literal->digits.empty())
        return zero;
    // The decimal magnitude: the value lies in [10^(magnitude-1), 10^magnitude).
    const long long magnitude = static_cast<long long>(literal->digits.size()) + literal->exponent;
    // These bounds lie a little outside a double's range, so they settle only the hopeless
    // exponents; 1e309 has magnitude 310 and is left to from_chars.
    if (magnitude > 310)
        return std::nullopt;
    if (magnitude < -330)
        return zero;
    const std::string written =
        (literal->negative ? "-" : "") + literal->digits + 'e' + std::to_string(literal->exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
    // from_chars reports too large and too small alike, so the magnitude tells them apart: 1e309
    // gives nothing, 1e-325 gives zero.
    if (error == std::errc::result_out_of_range)
        return magnitude > 0 ? std::nullopt : std::optional(zero);
    if (error != std::errc() || std::isinf(value))
        return std::nullopt;
    return value;
}

std::optional<long long> ParseInvariantInteger(QStringView text) {
    text = WithoutBlanks(text);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // Counted downwards, since the most negative value has no positive twin.
    long long value = 0;
    for (const QChar c : text) {
        if (!IsDigit(c) || __builtin_mul_overflow(value, 10, &value) ||
            __builtin_sub_overflow(value, c.digitValue(), &value))
            return std::nullopt;
    }
    if (negative)
        return value;
    // Without a minus, 9223372036854775808 reaches this value and cannot be negated within 64
    // bits.
    if (value == std::numeric_limits<long long>::min())
        return std::nullopt;
    return -value;
}

QChar AsciiDigit(char32_t c) { return QChar::isDigit(c) ? QChar(u'0' + QChar::digitValue(c)) : QChar(); }

QString AsciiDigits(QStringView text) {
    QString digits;
    // Read by code point, since some scripts' digits take two UTF-16 units.
    for (const char32_t c : text.toUcs4()) {
        if (const QChar digit = AsciiDigit(c); !digit.isNull())
            digits += digit;
    }
    return digits;
}

bool MayBeDecimalSeparator(QChar c) {
    return c == u'.' || c == u',' || c == u'\u066B' || c == u'\uFF0E' || c == u'\uFF0C';
}

std::optional<NumberLiteral> LiteralOf(double value, int significantDigits) {
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    // The precision counts digits after the point, and scientific form has one before it, hence
    // the minus one: 2.675 at 15 digits prints as 2.67500000000000e+00 and scans to "2675" with
    // exponent -3.
    const auto [end, error] =
        significantDigits > 0
            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significantDigits - 1)
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc())
        return std::nullopt;
    return ScanNumber(QString::fromLatin1(buffer, end - buffer), Thousands::Refused);
}
