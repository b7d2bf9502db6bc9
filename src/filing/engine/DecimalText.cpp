#include "filing/engine/DecimalText.h"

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

// No amount field is wider than this; anything longer is refused rather than built.
constexpr size_t kMaxDigits = 64;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Adds one to a string of decimal digits.
void increment(std::string& digits)
{
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// SQLite's own conversion of a REAL to text, for the values the fast path cannot settle.
void appendSlow(double value, std::string& out)
{
    char buffer[64];
    sqlite3_snprintf(sizeof buffer, buffer, "%!.15g", value);
    out.append(buffer);
}
} // namespace

DecimalResult appendRounded(std::string_view text, int decimals, std::string& out)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    long fractionDigits = 0;
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) {
        digits += text[i++];
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            digits += text[i++];
            ++fractionDigits;
            anyDigit = true;
        }
    }
    if (!anyDigit) {
        return DecimalResult::NotANumber;
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == text.size() || !isDigit(text[i])) {
            return DecimalResult::NotANumber;
        }
        while (i < text.size() && isDigit(text[i])) {
            if (exponent < 100000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i != text.size()) {
        return DecimalResult::NotANumber;
    }

    const size_t firstNonZero = digits.find_first_not_of('0');
    digits.erase(0, firstNonZero == std::string::npos ? digits.size() : firstNonZero);

    // value = digits x 10^scale; keep it as whole units of 10^-decimals.
    const long shift = exponent - fractionDigits + decimals;
    std::string units;
    if (digits.empty()) {
        units = "0";
    } else if (shift >= 0) {
        if (digits.size() + static_cast<size_t>(shift) > kMaxDigits) {
            return DecimalResult::TooLarge;
        }
        units = digits + std::string(static_cast<size_t>(shift), '0');
    } else {
        const size_t cut = static_cast<size_t>(-shift);
        bool roundUp = false;
        if (cut > digits.size()) {
            units = "0";
        } else if (cut == digits.size()) {
            units = "0";
            roundUp = digits[0] >= '5';
        } else {
            units = digits.substr(0, digits.size() - cut);
            roundUp = digits[digits.size() - cut] >= '5';
        }
        if (roundUp) {
            increment(units);
        }
        if (units.size() > kMaxDigits) {
            return DecimalResult::TooLarge;
        }
    }

    const size_t unitsStart = units.find_first_not_of('0');
    const bool zero = unitsStart == std::string::npos;
    units.erase(0, zero ? units.size() : unitsStart);
    const size_t places = static_cast<size_t>(decimals);
    if (negative && !zero) {
        out += '-';
    }
    if (units.size() > places) {
        out.append(units, 0, units.size() - places);
        out += '.';
        out.append(units, units.size() - places, places);
    } else {
        out += '.';
        out.append(places - units.size(), '0');
        out += units;
    }
    return DecimalResult::Ok;
}

void appendDouble15(double value, std::string& out)
{
    if (!std::isfinite(value)) {
        appendSlow(value, out);
        return;
    }
    if (value == 0) {
        out += '0';
        return;
    }
    const double magnitude = std::fabs(value);
    // Amounts lie well inside this range; there the 15 digits come from one product and its exact error term.
    if (magnitude < 1e-3 || magnitude >= 1e15) {
        appendSlow(value, out);
        return;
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
    const int scale = 14 - decade; // 0 to 17
    const double product = magnitude * kPow10[scale];
    const double error = std::fma(magnitude, kPow10[scale], -product); // product + error is exact
    double nearest = std::nearbyint(product);
    const double fraction = (product - nearest) + error;
    // Near a tie at the 15th digit SQLite's extended-precision rounding decides; take its text there.
    if (std::fabs(std::fabs(fraction) - 0.5) < 1e-2) {
        appendSlow(value, out);
        return;
    }
    if (fraction > 0.5) {
        nearest += 1;
    } else if (fraction < -0.5) {
        nearest -= 1;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(nearest));
    std::string_view digits(buffer, static_cast<size_t>(result.ptr - buffer));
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

} // namespace utlData
