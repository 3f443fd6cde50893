/*
 * Pins the arithmetic of Decimal, which counts millionths in 64 bits: its largest value reads
 * 9223372036854.775807. The D helper turns literals into values, so sums, rounding and parsing are
 * compared exactly rather than within a tolerance. Text and doubles that do not fit are refused as
 * an empty optional, while sums and products past either end stop there.
 */
#include "Printers.h"

#include "base/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Calling value() on a refused text throws, so a mistyped literal ends the test instead of
// comparing against a default.
Decimal D(const char* text) { return Decimal::Parse(QString::fromLatin1(text)).value(); }

}  // namespace

TEST(Decimal, AddsWithoutBinaryError) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    Decimal sum;
    for (int i = 0; i < 10; ++i)
        sum += D("0.1");
    EXPECT_EQ(sum, Decimal::FromInteger(1));
    EXPECT_EQ((D("10.5") + D("20") + D("5")).ToString(), "35.5");
    EXPECT_EQ(D("100") - D("100.25"), D("-0.25"));
    EXPECT_LT(D("10.49"), D("10.5"));
    EXPECT_EQ(D("10.50"), D("10.5"));
}

TEST(Decimal, ParsesLenientlyAndRefusesWhatDoesNotFit) {
    const std::optional<QString> no;
    const struct {
        const char* text;
        std::optional<QString> value;
    } cases[] = {
        {" 10.5 ", "10.5"},
        {"1,234.50", "1234.5"},
        {"-1.5e3", "-1500"},
        {"+.25", "0.25"},
        {"0.0000005", "0.000001"},  // past the sixth decimal, half away from zero
        {"-0.0000005", "-0.000001"},
        {"0.00000049", "0"},
        {"1e-999999999999", "0"},
        {"9223372036854.775807", "9223372036854.775807"},
        {"9223372036854.7758075", no},
        {"1e13", no},
        {"1e999999999999", no},
        {"12abc", no},
        {"", no},
        {"NaN", no},
    };
    for (const auto& c : cases) {
        const auto parsed = Decimal::Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed ? std::optional(parsed->ToString()) : std::nullopt, c.value) << c.text;
    }
}

TEST(Decimal, TakesADoubleAtItsFifteenDigits) {
    EXPECT_EQ(Decimal::FromDouble(0.1)->ToString(), "0.1");
    EXPECT_EQ(Decimal::FromDouble(2.675)->ToString(), "2.675");
    // The sum is 0.30000000000000004 as a double; at fifteen significant digits the trailing 4 is
    // gone and 0.3 remains.
    EXPECT_EQ(Decimal::FromDouble(0.1 + 0.2)->ToString(), "0.3");
    EXPECT_FALSE(Decimal::FromDouble(std::nan("")).has_value());
    EXPECT_FALSE(Decimal::FromDouble(1e300).has_value());
}

TEST(Decimal, TotalsSaturateInsteadOfWrapping) {
    const Decimal oneUnit = Decimal::FromUnits(1);
    EXPECT_EQ(Decimal::Max() + oneUnit, Decimal::Max());
    EXPECT_EQ(Decimal::Min() - oneUnit, Decimal::Min());
    EXPECT_EQ(Decimal::Max() * 3, Decimal::Max());
    EXPECT_EQ(Decimal::Max() * -3, Decimal::Min());
    EXPECT_EQ(-Decimal::Max(), Decimal::Min());
    EXPECT_EQ(Decimal::FromInteger(1LL << 62), Decimal::Max());
    // Five maximal wallet parts still add up to a positive total.
    Decimal total;
    // Twice 9223372036854 is already past the maximum, so the second addition saturates and the
    // later ones must stay there.
    for (int i = 0; i < 5; ++i)
        total += D("9223372036854");
    EXPECT_EQ(total, Decimal::Max());
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    EXPECT_EQ(D("2.345").Rounded(2), D("2.35"));
    EXPECT_EQ(D("-2.345").Rounded(2), D("-2.35"));
    // Rounding happens in one step: going through three places first would give 2.345 and then
    // 2.35.
    EXPECT_EQ(D("2.344999").Rounded(2), D("2.34"));
    EXPECT_EQ(D("1234.5").Rounded(0), D("1235"));
    EXPECT_LE(Decimal::Max().Rounded(0), Decimal::Max());
}
