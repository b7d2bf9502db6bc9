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

} // namespace utlData
