#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

struct NumberLiteral;

// An exact decimal amount: money, bonuses, percentages. It holds millionths in 64 bits, so it adds and
// compares without the binary error of a double (0.1 + 0.2 is 0.3) and reaches about +-9.2 trillion.
// Sums and products saturate at that bound rather than wrap: a total never turns negative by overflowing.
// Reading refuses what does not fit, so only arithmetic can reach the bound.
class Decimal {
public:
    static constexpr int Places = 6;
    static constexpr long long UnitsPerOne = 1'000'000;

    constexpr Decimal() = default;
    static constexpr Decimal FromUnits(long long units) { return Decimal(Clamp(units)); }
    static constexpr Decimal Max() { return Decimal(Bound); }
    static constexpr Decimal Min() { return Decimal(-Bound); }
    // Saturates, like the arithmetic.
    static Decimal FromInteger(long long value);

    // Lenient invariant reading: surrounding blanks, sign, thousands separators, decimal point, exponent.
    // Digits past the sixth decimal are rounded half away from zero. Empty for no number, or one out of range.
    static std::optional<Decimal> Parse(QStringView text);
    static std::optional<Decimal> FromLiteral(const NumberLiteral& literal);
    // A double as the 15 significant digits that it holds; empty for NaN, infinity or out of range.
    static std::optional<Decimal> FromDouble(double value);

    long long Units() const { return units; }  // millionths
    double ToDouble() const { return static_cast<double>(units) / UnitsPerOne; }
    bool IsZero() const { return units == 0; }
    bool IsNegative() const { return units < 0; }
    // Half away from zero, as amounts are shown: 2.345 to two places is 2.35, -2.345 is -2.35.
    Decimal Rounded(int places) const;
    // The shortest plain text: "35.5", "-0.25", "100".
    QString ToString() const;

    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, long long factor);
    Decimal operator-() const { return Decimal(-units); }
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    friend constexpr auto operator<=>(Decimal, Decimal) = default;
    friend constexpr bool operator==(Decimal, Decimal) = default;

private:
    // Symmetric, so that negating never overflows.
    static constexpr long long Bound = 9'223'372'036'854'775'807LL;
    static constexpr long long Clamp(long long value) { return value < -Bound ? -Bound : value; }
    constexpr explicit Decimal(long long units) : units(units) {}

    long long units = 0;
};
