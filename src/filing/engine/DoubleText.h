#pragma once

#include <cstddef>
#include <string>

namespace utlData
{

// Appends a double as decimal text rounded to 15 significant digits, the value that SQLite gives as a REAL's text,
// without going through SQLite's slower printf.
void appendDouble15(double value, std::string& out);

// Appends a money field straight from a double: its amount in units of 10^-decimals (rounded as the REAL's
// 15-digit text would be), digits only, zero-filled on the left to width, the same text the formatter makes of
// that REAL's text with cleaning. Returns false, appending nothing, where it cannot be sure to agree (a tie at the
// 15th digit, a value out of the usual range, an amount wider than width): the caller then takes the text road.
bool appendDoubleUnits(double value, int decimals, size_t width, std::string& out);

} // namespace utlData
