/*
 * Converts numbers and texts to whole millionths and does the arithmetic on them in 64-bit
 * integers with checked operations. Parse and FromDouble both produce a NumberLiteral and hand it
 * to FromLiteral, the one place where digits become units. Readers answer an overflow with an
 * empty result, while FromInteger and the operators answer it with Saturated.
 */
#include "base/Decimal.h"

#include "base/NumberFormat.h"
#include "base/NumberParse.h"

namespace {

long long Saturated(bool negative) { return negative ? Decimal::Min().Units() : Decimal::Max().Units(); }

}  // namespace

Decimal Decimal::FromInteger(long long value) {
    long long result = 0;
    if (__builtin_mul_overflow(value, UnitsPerOne, &result))
        return FromUnits(Saturated(value < 0));
    return FromUnits(result);
}

std::optional<Decimal> Decimal::Parse(QStringView text) {
    const auto literal = ScanNumber(text, Thousands::Allowed);
    return literal ? FromLiteral(*literal) : std::nullopt;
}

std::optional<Decimal> Decimal::FromLiteral(const NumberLiteral& literal) {
    const auto& digits = literal.digits;
    const long long count = static_cast<long long>(digits.size());
    // The units are the digits shifted by this many places: left when positive, right (and rounded) when not.
    const long long shift = literal.exponent + Places;
    // The units would have count + shift digits, and 64 bits hold 19 at most. The check also keeps
    // the loop that appends zeros short, whatever the exponent.
    if (count + shift > 19)
        return std::nullopt;
    // Digits "12345675" with exponent -7 give shift -1: seven are kept, the dropped 5 rounds
    // 1234567 up to 1234568. A negative `kept` means less than a tenth of a unit, which stays 0.
    const long long kept = std::min(count, count + shift);
    long long units = 0;
    for (long long i = 0; i < kept; ++i) {
        if (__builtin_mul_overflow(units, 10, &units) || __builtin_add_overflow(units, digits[i] - '0', &units))
            return std::nullopt;
    }
    for (long long i = 0; i < shift; ++i) {
        if (__builtin_mul_overflow(units, 10, &units))
            return std::nullopt;
    }
    // Half away from zero: only the first digit dropped decides.
    if (kept >= 0 && kept < count && digits[kept] >= '5' && __builtin_add_overflow(units, 1, &units))
        return std::nullopt;
    return Decimal(literal.negative ? -units : units);
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    const auto literal = LiteralOf(value, 15);
    return literal ? FromLiteral(*literal) : std::nullopt;
}

Decimal Decimal::Rounded(int places) const {
    if (places >= Places)
        return *this;
    // For two places the step is 10000 units: 2.345 is 2345000, its remainder 5000 reaches half
    // the step, and the result is 2350000. Negative `places` count as 0.
    long long step = 1;
    for (int i = std::max(places, 0); i < Places; ++i)
        step *= 10;
    const long long magnitude = units < 0 ? -units : units;
    long long rounded = magnitude / step * step;
    if (magnitude % step >= step / 2 && __builtin_add_overflow(rounded, step, &rounded))
        rounded = magnitude / step * step;  // the bound itself has no larger multiple of `step` in range
    return Decimal(units < 0 ? -rounded : rounded);
}

QString Decimal::ToString() const { return FormatNumber(*this, "0.######"); }

Decimal operator+(Decimal a, Decimal b) {
    long long sum = 0;
    // Only operands of the same sign can overflow, so the sign of `a` picks the bound. A sum of
    // exactly -2^63 does not overflow; FromUnits clamps it.
    if (__builtin_add_overflow(a.units, b.units, &sum))
        return Decimal::FromUnits(Saturated(a.units < 0));
    return Decimal::FromUnits(sum);
}

Decimal operator-(Decimal a, Decimal b) { return a + -b; }

Decimal operator*(Decimal a, long long factor) {
    long long product = 0;
    if (__builtin_mul_overflow(a.units, factor, &product))
        return Decimal::FromUnits(Saturated((a.units < 0) != (factor < 0)));
    return Decimal::FromUnits(product);
}
