#pragma once

#include "filing/engine/StoredAmount.h"

#include <string>

namespace utlData
{

enum class DecimalResult
{
    Ok,
    TooLarge,
};

// Rounds a decimal number as StoredAmount reads it ("-1234.5", "1.0e+15", ".07") to `decimals` places, half away
// from zero, on its digits rather than through a binary double, and appends it in the "#.00" form: integer digits
// without a leading zero, a decimal point, the decimals, a "-" ahead of a negative non-zero result. 1.005 gives
// "1.01".
DecimalResult appendRounded(const StoredAmount::Decimal& number, int decimals, std::string& out);

// Appends a double as decimal text rounded to 15 significant digits, the value that SQLite gives as a REAL's text,
// without going through SQLite's slower printf.
void appendDouble15(double value, std::string& out);

// Appends a money field straight from a double: its amount in units of 10^-decimals (rounded as the REAL's
// 15-digit text would be), digits only, zero-filled on the left to width, the same text the formatter makes of
// that REAL's text with cleaning. Returns false, appending nothing, where it cannot be sure to agree (a tie at the
// 15th digit, a value out of the usual range, an amount wider than width): the caller then takes the text road.
bool appendDoubleUnits(double value, int decimals, size_t width, std::string& out);

} // namespace utlData
