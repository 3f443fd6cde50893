/*
 * Checks the readers of typed and received numbers, which do not depend on the locale.
 * ParseInvariantNumber gives a double and takes thousands commas when asked to,
 * ParseInvariantInteger gives a 64-bit whole number, and both ignore surrounding blanks and refuse
 * a text as a whole rather than read its beginning. AsciiDigits works differently: it never
 * refuses, but keeps the decimal digits of a text and drops the rest.
 */
#include "base/NumberParse.h"

#include <QString>

#include <gtest/gtest.h>

#include <climits>
#include <optional>

TEST(NumberParse, ReadsInvariantNumbersAndRefusesTheRest) {
    // Short names keep the table in two columns. With commas allowed, group sizes are not checked,
    // so "1,00,000" reads as 100000, but a comma may neither lead nor follow the decimal point.
    constexpr auto R = Thousands::Refused;
    constexpr auto A = Thousands::Allowed;
    const std::optional<double> no;
    const struct {
        const char16_t* text;
        Thousands thousands;
        std::optional<double> value;
    } cases[] = {
        {u" 2.50 ", R, 2.5},     {u"\t7\n", R, 7},
        {u"+3", R, 3},           {u"-1.5e2", R, -150},
        {u"1E-3", R, 0.001},     {u".5", R, 0.5},
        {u"5.", R, 5},           {u"1e-400", R, 0.0},
        {u"1,234.5", A, 1234.5}, {u"1,00,000", A, 100000},
        {u"1,234.5", R, no},     {u",5", A, no},
        {u"1.2,3", A, no},       {u"", R, no},
        {u"  ", R, no},          {u"abc", R, no},
        {u"12abc", R, no},       {u"1 000", R, no},
        {u"--1", R, no},         {u"+ 1", R, no},
        {u"1e", R, no},          {u"e5", R, no},
        {u".", R, no},           {u"0x10", R, no},
        {u"NaN", R, no},         {u"Infinity", R, no},
        {u"1e400", R, no},       {u"\u0661\u0662", R, no},
    };
    // Too small and too large differ: 1e-400 becomes 0, whereas 1e400 is refused instead of
    // turning into infinity.
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInvariantNumber(QStringView(c.text), c.thousands), c.value)
            << QStringView(c.text).toString().toStdString();
    }
}

TEST(NumberParse, WholeNumbersTakeDigitsOnlyWithinSixtyFourBits) {
    const std::optional<long long> no;
    const struct {
        const char16_t* text;
        std::optional<long long> value;
    } cases[] = {
        {u" 42 ", 42},
        {u"-9223372036854775808", LLONG_MIN},
        {u"9223372036854775807", LLONG_MAX},
        {u"9223372036854775808", no},
        {u"12.0", no},
        {u"1,000", no},
        {u"1e3", no},
        {u"+", no},
        {u"", no},
    };
    // The minimum is read although its magnitude alone, 9223372036854775808, is refused as a
    // positive number.
    for (const auto& c : cases)
        EXPECT_EQ(ParseInvariantInteger(QStringView(c.text)), c.value) << QStringView(c.text).toString().toStdString();
}

// A phone types the digits of its language; the server reads ASCII ones.
TEST(NumberParse, DigitsOfEveryScriptReadAsAsciiDigits) {
    const struct {
        const char16_t* text;
        const char* digits;
    } cases[] = {
        {u"\u0669\u0668\u0667\u0666\u0665 \u0664\u0663\u0662\u0661\u0660", "9876543210"},  // Arabic-Indic
        {u"\u06F1\u06F5\u06F0", "150"},                                                    // Persian
        {u"\u0967\u096B\u0966", "150"},                                                    // Devanagari
        {u"\u09E7\u09EB\u09E6", "150"},                                                    // Bengali
        {u"\uFF11\uFF15\uFF10", "150"},                                                    // full width
        {u"\U0001D7CF\U0001D7D3\U0001D7CE", "150"},  // beyond the first plane, two units a digit
        {u"+91 98765-43210", "919876543210"},
        {u"\u00B2\u2460\u216B", ""},  // a superscript, a circled one and a Roman twelve are no decimal digits
    };
    // Spaces, signs and hyphens vanish, so "+91 98765-43210" leaves the country code joined to the
    // number.
    for (const auto& c : cases)
        EXPECT_EQ(AsciiDigits(QStringView(c.text)), QString::fromLatin1(c.digits))
            << QStringView(c.text).toString().toStdString();
}

TEST(NumberParse, HostileTextEndsInTime) {
    const QString digits(1'000'000, u'9');
    EXPECT_FALSE(ParseInvariantNumber(digits, Thousands::Refused).has_value());  // far beyond a double
    // The exponent itself exceeds 64 bits, so it must be limited while it is read; a wrapped one
    // could give any result.
    EXPECT_EQ(ParseInvariantNumber(u"1e99999999999999999999", Thousands::Refused), std::nullopt);
    EXPECT_EQ(ParseInvariantNumber(u"1e-99999999999999999999", Thousands::Refused), 0.0);
}
