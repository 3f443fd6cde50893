/*
 * Turns numbers into text by way of one form, a NumberLiteral of decimal digits and a power of
 * ten. Each public overload only builds that literal: from the units of a Decimal, from the
 * magnitude of an integer, or through LiteralOf for floating-point values. The inner Format then
 * rounds, splits, pads and groups by working on the digit string, so no binary rounding error
 * enters after the literal is made. Doubles and floats without a literal go to NotFinite instead.
 */
#include "base/NumberFormat.h"

#include "base/NumberParse.h"

#include <climits>
#include <cmath>

namespace {

// Adds one to a string of decimal digits; "" counts as zero.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when each digit was a 9, or there was none: "99" has become "00" and now "100", and
    // "" becomes "1".
    digits.insert(digits.begin(), '1');
}

QString Format(const NumberLiteral& literal, int minDecimals, long long maxDecimals, bool grouped) {
    std::string digits = literal.digits;
    long long exponent = literal.exponent;
    if (-exponent > maxDecimals) {
        // Cut to maxDecimals places; the first digit cut decides, half away from zero.
        const long long cut = -exponent - maxDecimals;
        // 2.345 to two places is "2345" with exponent -3: cut is 1, kept is 3, the digit cut is 5,
        // and "234" goes up to "235" with exponent -2. With 0.5 to no places, kept is 0 and ""
        // goes up to "1"; with 0.05 it is -1, so nothing rounds up.
        const long long kept = static_cast<long long>(digits.size()) - cut;
        const bool up = kept >= 0 && digits[kept] >= '5';
        digits.resize(std::max(kept, 0LL));
        if (up)
            Increment(digits);
        exponent = -maxDecimals;
    }

    std::string whole, fraction;
    if (exponent >= 0) {
        whole = digits.empty() ? "0" : digits + std::string(exponent, '0');
    } else {
        const auto places = static_cast<std::size_t>(-exponent);
        if (digits.size() <= places) {
            whole = "0";
            fraction = std::string(places - digits.size(), '0') + digits;
        } else {
            whole = digits.substr(0, digits.size() - places);
            fraction = digits.substr(digits.size() - places);
        }
    }
    // Rounding can leave zeros at the end: 1.999 to at most two places has become "200" with
    // exponent -2, shown as "2".
    while (fraction.size() > static_cast<std::size_t>(minDecimals) && fraction.back() == '0')
        fraction.pop_back();
    if (fraction.size() < static_cast<std::size_t>(minDecimals))
        fraction.append(minDecimals - fraction.size(), '0');

    const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    QString text;
    text.reserve(static_cast<qsizetype>(whole.size() * 4 / 3 + fraction.size() + 2));
    if (literal.negative && !zero)
        text += u'-';
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Counts from the right end: 1234567 has seven digits, so a separator goes before the
        // indexes 1 and 4, giving 1,234,567.
        if (grouped && i > 0 && (whole.size() - i) % AmountGrouping.size == 0)
            text += AmountGrouping.separator;
        text += QLatin1Char(whole[i]);
    }
    if (!fraction.empty())
        text += u'.' + QString::fromLatin1(fraction.data(), static_cast<qsizetype>(fraction.size()));
    return text;
}

QString Format(const NumberLiteral& literal, NumberPattern pattern) {
    return Format(literal, pattern.minDecimals, pattern.maxDecimals, pattern.grouped);
}

QString NotFinite(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

QString FormatSignificant(double value, int significantDigits, NumberPattern pattern) {
    const auto literal = LiteralOf(value, significantDigits);
    return literal ? Format(*literal, pattern) : NotFinite(value);
}

}  // namespace

QString FormatNumber(Decimal value, NumberPattern pattern) {
    const long long units = value.Units();  // never the most negative 64-bit value
    NumberLiteral literal{units < 0, std::to_string(units < 0 ? -units : units), -Decimal::Places};
    return Format(literal, pattern);
}

QString FormatNumber(double value, NumberPattern pattern) { return FormatSignificant(value, 15, pattern); }

QString FormatNumber(float value, NumberPattern pattern) { return FormatSignificant(value, 7, pattern); }

QString FormatNumber(long long value, NumberPattern pattern) {
    // Unsigned, since the most negative value has no positive twin.
    const auto bits = static_cast<unsigned long long>(value);
    const unsigned long long magnitude = value < 0 ? 0 - bits : bits;
    NumberLiteral literal{value < 0, value == 0 ? std::string() : std::to_string(magnitude), 0};
    return Format(literal, pattern);
}

QString PlainNumberText(double value) {
    const auto literal = LiteralOf(value);
    // No literal has more than LLONG_MAX places, so nothing is rounded off.
    return literal ? Format(*literal, 0, LLONG_MAX, false) : NotFinite(value);
}
