/*
 * Parses JSON bodies within fixed limits and reads values out of the tree by dotted paths. Parse
 * checks size and shape before the parser runs and returns failures as text rather than throwing.
 * The readers by path go through Find, which treats null like a missing member, and then through
 * the To... conversions. Bool, Int, Int64 and Number throw ReadError for a value of the wrong
 * kind, while Text, Amount and FirstNumber fall back instead.
 */
#include "base/Json.h"

#include "base/NumberFormat.h"
#include "base/NumberParse.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Json {
namespace {

// Why a body is refused before a tree is built for it, from its brackets and colons outside strings; empty when it
// is not. Malformed text may be miscounted, but then the parser refuses it anyway.
QString ShapeRefusal(QByteArrayView body) {
    // Depth 0 is outside all brackets and open containers use 1 to MaxDepth, which is why
    // `members` has one place more than MaxDepth.
    int depth = 0;
    qsizetype containers = 0;
    int members[MaxDepth + 1] = {};  // of each open object; -1 for a list
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // This has to return before `members[depth]` is written, or a deep body would write
            // past the array.
            if (++depth > MaxDepth)
                return QStringLiteral("the body is nested deeper than %1 levels").arg(MaxDepth);
            if (++containers > MaxContainers)
                return QStringLiteral("the body holds more than %1 objects and lists").arg(MaxContainers);
            // Each level has its own count, so an outer object goes on counting when an inner one
            // closes. In {"a":[1,{"b":2}]} level 1 reaches 1, level 2 stays -1 and level 3 reaches
            // 1.
            members[depth] = c == '{' ? 0 : -1;
        } else if (c == ']' || c == '}') {
            // A surplus closing bracket must not take the index below 0.
            depth = std::max(0, depth - 1);
        } else if (c == ':' && members[depth] >= 0 && ++members[depth] > MaxMembers) {
            return QStringLiteral("an object of the body has more than %1 members").arg(MaxMembers);
        }
    }
    return {};
}

// The reader's own words, without its "[json.exception.parse_error.101] " tag.
QString ReaderMessage(const char* what) {
    std::string_view text(what);
    if (text.starts_with('[')) {
        if (const auto end = text.find("] "); end != std::string_view::npos)
            text.remove_prefix(end + 2);
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Shortens a value for an error message: over 60 bytes, the first 57 and "..." are kept. Bytes
// that are not valid UTF-8 are replaced, since dump would otherwise throw while the message is
// being built.
std::string Describe(const Value& value) {
    std::string text = value.dump(-1, ' ', false, Value::error_handler_t::replace);
    if (text.size() > 60)
        text = text.substr(0, 57) + "...";
    return text;
}

// Common path of the typed readers. `absent` covers a missing or null member only; a value that is
// there but does not convert throws, naming the path, so that wrong data is not mistaken for a
// default.
template <class T, class Convert>
T Read(const Value& root, std::string_view path, T absent, Convert convert, const char* kind) {
    const Value* value = Find(root, path);
    if (!value)
        return absent;
    if (const auto converted = convert(*value))
        return static_cast<T>(*converted);
    throw ReadError("\"" + std::string(path) + "\" is not " + kind + ": " + Describe(*value));
}

}  // namespace

Parsed Parse(QByteArrayView body) {
    // The cheap checks come first: the size costs nothing, the shape one pass without allocating a
    // tree.
    if (body.size() > MaxBytes)
        return {Value(), QStringLiteral("the body of %1 bytes is larger than %2 bytes").arg(body.size()).arg(MaxBytes)};
    if (const QString refusal = ShapeRefusal(body); !refusal.isEmpty())
        return {Value(), refusal};
    try {
        return {Value::parse(body.begin(), body.end()), QString()};
    } catch (const Value::exception& failure) {
        return {Value(), ReaderMessage(failure.what())};
    }
}

Parsed Parse(const QByteArray& body) { return Parse(QByteArrayView(body)); }

// The temporary UTF-8 bytes live until the end of this full expression, which is long enough, as
// the parsed tree keeps no view of them.
Parsed Parse(const QString& body) { return Parse(QByteArrayView(body.toUtf8())); }

// Walks one key per round: "a.b" looks up "a", then "b" inside it. A step into something that is
// no object ends the search, so list elements cannot be addressed, nor can keys containing a dot.
// The result points into `root` and is valid only as long as that tree is alive and unchanged.
const Value* Find(const Value& root, std::string_view path) {
    const Value* current = &root;
    while (true) {
        const auto dot = path.find('.');
        const std::string key(path.substr(0, dot));
        if (!current->is_object())
            return nullptr;
        const auto member = current->find(key);
        if (member == current->end() || member->is_null())
            return nullptr;
        current = &*member;
        if (dot == std::string_view::npos)
            return current;
        path.remove_prefix(dot + 1);
    }
}

// The order of `paths` is their priority; a null under an earlier path lets a later one win.
const Value* FindFirst(const Value& root, std::initializer_list<std::string_view> paths) {
    for (const auto path : paths) {
        if (const Value* value = Find(root, path))
            return value;
    }
    return nullptr;
}

const Value* FindList(const Value& answer, std::initializer_list<std::string_view> paths) {
    if (answer.is_array())
        return &answer;
    for (const auto path : paths) {
        // A value that is no list does not end the search; the next path is tried.
        if (const Value* value = Find(answer, path); value && value->is_array())
            return value;
    }
    return nullptr;
}

QString ToText(const Value& value) {
    switch (value.type()) {
        case Value::value_t::string:
            return QString::fromStdString(value.get_ref<const std::string&>());
        case Value::value_t::number_integer:
            return QString::number(value.get<long long>());
        // The parser stores whole numbers without a minus sign as unsigned, so this is the usual
        // case, and values above 2^63 - 1 keep their digits.
        case Value::value_t::number_unsigned:
            return QString::number(value.get<unsigned long long>());
        case Value::value_t::number_float:
            return PlainNumberText(value.get<double>());
        case Value::value_t::boolean:
            return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
        case Value::value_t::null:
        case Value::value_t::discarded:
            return QString();
        // Objects and lists come out as compact JSON.
        default:
            return QString::fromStdString(value.dump(-1, ' ', false, Value::error_handler_t::replace));
    }
}

std::optional<bool> ToBool(const Value& value) {
    if (value.is_boolean())
        return value.get<bool>();
    // Any number but 0 is true, yet a string counts only when it spells true or false: 1 converts
    // and "1" does not.
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        const QString text = ToText(value).trimmed();
        if (text.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"false", Qt::CaseInsensitive) == 0)
            return false;
    }
    return std::nullopt;
}

std::optional<long long> ToInteger(const Value& value) {
    // is_number_integer also holds for unsigned values, which need the range check below.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<long long>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        if (number > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return static_cast<long long>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        constexpr double limit = 9223372036854775808.0;  // 2^63
        // The cast is defined only within range. 2^63 itself is refused and -2^63 accepted; 3.0
        // passes, 3.5 does not, and NaN fails because it is unequal even to itself.
        if (number != std::trunc(number) || number < -limit || number >= limit)
            return std::nullopt;
        return static_cast<long long>(number);
    }
    if (value.is_string())
        return ParseInvariantInteger(ToText(value));
    return std::nullopt;
}

std::optional<double> ToNumber(const Value& value) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return ParseInvariantNumber(ToText(value), Thousands::Allowed);
    return std::nullopt;
}

std::optional<Decimal> ToDecimal(const Value& value) {
    // Only fractions go through a double. Whole numbers go through their text, as a double would
    // lose digits beyond 2^53.
    if (value.is_number_float())
        return Decimal::FromDouble(value.get<double>());
    if (value.is_number() || value.is_string())
        return Decimal::Parse(ToText(value));
    return std::nullopt;
}

QString Text(const Value& root, std::string_view path, const QString& absent) {
    const Value* value = Find(root, path);
    return value ? ToText(*value) : absent;
}

bool Bool(const Value& root, std::string_view path, bool absent) {
    return Read(root, path, absent, ToBool, "true or false");
}

int Int(const Value& root, std::string_view path, int absent) {
    const auto toInt = [](const Value& value) -> std::optional<int> {
        const auto number = ToInteger(value);
        // Checked before the narrowing: 3000000000 makes Int throw instead of wrapping to a
        // negative number.
        if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(*number);
    };
    return Read(root, path, absent, toInt, "a 32-bit whole number");
}

long long Int64(const Value& root, std::string_view path, long long absent) {
    return Read(root, path, absent, ToInteger, "a whole number");
}

double Number(const Value& root, std::string_view path, double absent) {
    return Read(root, path, absent, ToNumber, "a number");
}

Decimal Amount(const Value& root, std::string_view path) {
    const Value* value = Find(root, path);
    // Missing, null and unreadable amounts all become 0, so a caller cannot tell them apart.
    return value ? ToDecimal(*value).value_or(Decimal()) : Decimal();
}

// Returns the first value that reads as a number, even if that is 0. Other values are passed over
// without an error, and 0 is also the answer when none fits.
double FirstNumber(const Value& root, std::initializer_list<std::string_view> keys) {
    for (const auto key : keys) {
        const Value* value = Find(root, key);
        if (!value)
            continue;
        if (value->is_number())
            return value->get<double>();
        if (value->is_string()) {
            if (const auto number = ParseInvariantNumber(ToText(*value), Thousands::Refused))
                return *number;
        }
    }
    return 0;
}

}  // namespace Json
