#pragma once

#include "base/Decimal.h"

#include <QString>

#include <concepts>

struct DigitGrouping {
    int size;
    char16_t separator;
};

// How every grouped pattern groups: in plain thousands, so a lakh is 100,000 and never 1,00,000. The client's
// numbers are invariant-culture throughout; the device's own culture (en-IN groups by lakh) is not read, so
// that every screen, and every device, shows an amount alike.
inline constexpr DigitGrouping AmountGrouping{3, u','};

// A number pattern, checked while compiling. The patterns in use:
//   "N0", "N2"        grouped, exactly 0 or 2 decimals
//   "0", "0.0", "0.00" no grouping, exactly that many decimals
//   "0.#", "0.##"     no grouping, at most that many decimals, none when whole
//   "#,0.##"          grouped, at most two decimals
// Every pattern rounds half away from zero: 1234.5 in "N0" is 1,235 and 2.345 in "0.##" is 2.35. A value that
// rounds to zero is shown without a sign.
struct NumberPattern {
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;

    consteval NumberPattern(const char* pattern) {  // NOLINT: implicit, so that a call reads FormatNumber(x, "N0")
        const char* at = pattern;
        if (*at == 'N') {
            if (at[1] < '0' || at[1] > '9' || at[2] != '\0')
                throw "a standard pattern is N followed by one digit";
            grouped = true;
            minDecimals = maxDecimals = at[1] - '0';
            return;
        }
        if (at[0] == '#' && at[1] == ',') {
            grouped = true;
            at += 2;
        }
        if (*at++ != '0')
            throw "a pattern has one 0 before its point";
        if (*at == '.') {
            for (++at; *at == '0'; ++at)
                ++minDecimals;
            maxDecimals = minDecimals;
            for (; *at == '#'; ++at)
                ++maxDecimals;
            if (maxDecimals == 0)
                throw "a point needs a 0 or # after it";
        }
        if (*at != '\0')
            throw "unknown number pattern";
    }
};

QString FormatNumber(Decimal value, NumberPattern pattern);
// A double is read to its 15 significant digits and a float to its 7 before rounding, so that 2.675 shows as
// 2.68 and a float 1.005 as 1.01. NaN and infinities are written "NaN", "Infinity" and "-Infinity".
QString FormatNumber(double value, NumberPattern pattern);
QString FormatNumber(float value, NumberPattern pattern);
QString FormatNumber(long long value, NumberPattern pattern);
template <std::integral T>
QString FormatNumber(T value, NumberPattern pattern) {
    return FormatNumber(static_cast<long long>(value), pattern);
}

// A JSON number in its plain decimal form, every digit that it holds and no exponent: 1e-7 is "0.0000001".
QString PlainNumberText(double value);
