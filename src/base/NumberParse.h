#pragma once

#include <QStringView>

#include <optional>
#include <string>

// A decimal number as digits and a power of ten: value = digits x 10^exponent. `digits` has no leading or
// trailing zeros, and is empty for zero.
struct NumberLiteral {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

// Whether commas may group the digits before the decimal point, as in "1,250.50". Anywhere after the first
// digit and before the point, as the invariant culture reads them: "1,00,000" is a hundred thousand.
enum class Thousands { Refused, Allowed };

// Reads a number written in the invariant culture: surrounding blanks, a leading sign, digits, a decimal point,
// an exponent ("2.5e-3"). Nothing else: no currency, no "NaN" or "Infinity". Empty when the text is no number.
std::optional<NumberLiteral> ScanNumber(QStringView text, Thousands thousands);

// The same, as a double; a number beyond the double's range is no number, one too small for it reads as 0.
std::optional<double> ParseInvariantNumber(QStringView text, Thousands thousands);

// Surrounding blanks, a leading sign and digits only; empty when it is no whole number or beyond 64 bits.
std::optional<long long> ParseInvariantInteger(QStringView text);

// The decimal digits of a text, of any script (Arabic-Indic, Devanagari, ...), as ASCII digits in order; every
// other character is left out. Phones offer the digits of their language, and the server reads ASCII ones.
QString AsciiDigits(QStringView text);
// One character of it: its ASCII digit, or a null character for anything but a decimal digit.
QChar AsciiDigit(char32_t c);

// A character that some language writes between the whole part of a number and its fraction: the point, the
// comma, the Arabic decimal separator and their full-width forms. Dropping one would make another number.
bool MayBeDecimalSeparator(QChar c);

// The decimal digits of a finite double: its shortest round-trip form when `significantDigits` is 0, else
// rounded to that many significant digits (15 for a double and 7 for a float give back what it was meant to
// hold: 2.675 rather than 2.67499999999999982236431605997495353221893310546875). Empty for NaN or infinity.
std::optional<NumberLiteral> LiteralOf(double value, int significantDigits = 0);
