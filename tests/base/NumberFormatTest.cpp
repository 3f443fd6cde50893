/*
 * Checks how numbers become text for display. FormatNumber takes a NumberPattern and accepts
 * floats, doubles, whole numbers and Decimals, rounding halves away from zero on the decimal
 * digits rather than the binary value, so that 2.675 gives 2.68. PlainNumberText applies no
 * pattern and keeps the digits a double needs, without an exponent.
 */
#include "Printers.h"

#include "base/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

// Patterns can be read at compile time, so these checks fail the build and not a run.
static_assert(NumberPattern("#,0.##").grouped && NumberPattern("#,0.##").maxDecimals == 2);
static_assert(NumberPattern("N2").minDecimals == 2 && !NumberPattern("0.##").grouped);

TEST(NumberFormat, EachPatternRoundsHalfAwayFromZero) {
    const struct {
        double value;
        NumberPattern pattern;
        const char* shown;
    } cases[] = {
        {1234.5, "N0", "1,235"},
        {-1234.5, "N0", "-1,235"},
        {0.5, "N0", "1"},
        {-0.4, "N0", "0"},
        {100000, "N0", "100,000"},
        {1e15, "N0", "1,000,000,000,000,000"},
        {1234567.891, "N2", "1,234,567.89"},
        {1000, "N2", "1,000.00"},
        {999.995, "N2", "1,000.00"},
        {35.5, "0.##", "35.5"},
        {10.0, "0.##", "10"},
        {1234567, "0.##", "1234567"},
        {2.675, "0.##", "2.68"},
        {2.345, "0.##", "2.35"},
        {0.1 + 0.2, "0.##", "0.3"},
        {-0.001, "0.##", "0"},
        {2000, "#,0.##", "2,000"},
        {12.5, "#,0.##", "12.5"},
        {1234.567, "#,0.##", "1,234.57"},
        {1.005, "0.00", "1.01"},
        {3.1, "0.00", "3.10"},
        {2.5, "0.#", "2.5"},
        {10, "0.#", "10"},
        {2.25, "0.#", "2.3"},
        {12.5, "0", "13"},
        {-12.5, "0", "-13"},
        {7.45, "0.0", "7.5"},
    };
    // A result that rounds to zero loses its sign, so -0.4 shows as "0".
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), QString::fromUtf8(c.shown)) << c.value << " as " << c.shown;
}

TEST(NumberFormat, FloatsAreReadToTheDigitsTheyHold) {
    // 1.005f is 1.00499999523..., which a double's 15 digits would round down.
    EXPECT_EQ(FormatNumber(1.005f, "0.00"), "1.01");
    // 1.15f is 1.1499999761..., and its shortest float text is 1.15.
    EXPECT_EQ(FormatNumber(1.15f, "0.00"), "1.15");
    EXPECT_EQ(FormatNumber(2.5f, "0.00"), "2.50");
}

TEST(NumberFormat, WholeNumbersAndDecimalsKeepEveryDigit) {
    EXPECT_EQ(FormatNumber(1050, "N0"), "1,050");
    // The minimum has no positive counterpart in 64 bits, so its digits cannot be had by plain
    // negation.
    EXPECT_EQ(FormatNumber(LLONG_MIN, "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatNumber(*Decimal::Parse(u"0.125"), "0.##"), "0.13");
    EXPECT_EQ(FormatNumber(*Decimal::Parse(u"-0.125"), "0.##"), "-0.13");
    EXPECT_EQ(FormatNumber(*Decimal::Parse(u"1234.5"), "N0"), "1,235");
    // Rounding up from .775807 gives .78, which is more than a Decimal can hold; the text must
    // still show it.
    EXPECT_EQ(FormatNumber(Decimal::Max(), "N2"), "9,223,372,036,854.78");
}

TEST(NumberFormat, NonFiniteValuesAreNamed) {
    EXPECT_EQ(FormatNumber(std::nan(""), "N0"), "NaN");
    EXPECT_EQ(FormatNumber(-HUGE_VAL, "0.##"), "-Infinity");
}

TEST(NumberFormat, PlainTextOfAJsonNumberHasNoExponent) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {10.5, "10.5"},
        {5.0, "5"},
        {-0.0, "0"},
        {1e-7, "0.0000001"},
        {1e21, "1000000000000000000000"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-250.75, "-250.75"},
    };
    // 0.1 + 0.2 keeps its final 4 here, while FormatNumber shows 0.3.
    for (const auto& c : cases)
        EXPECT_EQ(PlainNumberText(c.value), QString::fromUtf8(c.text)) << c.text;
}
