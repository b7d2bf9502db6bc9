#include "filing/engine/DoubleText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sqlite3.h>

namespace utlData
{
namespace
{
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// SQLite's own conversion of a REAL to text, for the values the fast path cannot settle.
void appendSlow(double value, std::string& out)
{
    char buffer[64];
    sqlite3_snprintf(sizeof buffer, buffer, "%!.15g", value);
    out.append(buffer);
}

// The REAL's 15 significant digits as an integer and the power of ten below it: |value| ~ digits x 10^-scale.
// False when the value is outside the amounts' range or lies too near a tie at the 15th digit to be sure.
bool fifteenDigits(double value, std::uint64_t& digits, int& scale)
{
    if (!std::isfinite(value) || value == 0) {
        return false;
    }
    const double magnitude = std::fabs(value);
    if (magnitude < 1e-3 || magnitude >= 1e15) {
        return false;
    }
    int decade = 0; // 10^decade <= magnitude < 10^(decade + 1), decade from -3 to 14
    if (magnitude >= 1) {
        while (decade < 14 && magnitude >= kPow10[decade + 1]) {
            ++decade;
        }
    } else {
        // The doubles nearest 0.1 and 0.01 lie above them, so these tests split the decades exactly.
        decade = magnitude >= 0.1 ? -1 : magnitude >= 0.01 ? -2 : -3;
    }
    scale = 14 - decade; // 0 to 17
    const double product = magnitude * kPow10[scale];
    const double error = std::fma(magnitude, kPow10[scale], -product); // product + error is exact
    double nearest = std::nearbyint(product);
    const double fraction = (product - nearest) + error;
    // Near a tie at the 15th digit SQLite's extended-precision rounding decides; leave those to its text.
    if (std::fabs(std::fabs(fraction) - 0.5) < 1e-2) {
        return false;
    }
    if (fraction > 0.5) {
        nearest += 1;
    } else if (fraction < -0.5) {
        nearest -= 1;
    }
    digits = static_cast<std::uint64_t>(nearest);
    return true;
}
} // namespace

void appendDouble15(double value, std::string& out)
{
    if (value == 0) {
        out += '0';
        return;
    }
    std::uint64_t number = 0;
    int scale = 0;
    if (!fifteenDigits(value, number, scale)) {
        appendSlow(value, out);
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    const std::string_view digits(buffer, static_cast<size_t>(result.ptr - buffer));
    if (value < 0) {
        out += '-';
    }
    const size_t places = static_cast<size_t>(scale);
    if (digits.size() > places) {
        out.append(digits.substr(0, digits.size() - places));
        out += '.';
        out.append(digits.substr(digits.size() - places));
    } else {
        out += '.';
        out.append(places - digits.size(), '0');
        out.append(digits);
    }
}

bool appendDoubleUnits(double value, int decimals, size_t width, std::string& out)
{
    std::uint64_t units = 0;
    if (value != 0) {
        std::uint64_t number = 0;
        int scale = 0;
        if (!fifteenDigits(value, number, scale) || scale < decimals) {
            return false;
        }
        // Round number x 10^-scale to whole units of 10^-decimals, half away from zero (the sign goes anyway).
        const std::uint64_t divisor = static_cast<std::uint64_t>(kPow10[scale - decimals]);
        units = number / divisor;
        if ((number % divisor) * 2 >= divisor && divisor > 1) {
            ++units;
        }
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, units);
    const size_t length = static_cast<size_t>(result.ptr - buffer);
    // The text road writes at least the decimals, so "07" for seven cents.
    const size_t digits = std::max(length, static_cast<size_t>(decimals));
    if (digits > width) {
        return false;
    }
    out.append(width - length, '0');
    out.append(buffer, length);
    return true;
}

} // namespace utlData
