#include "filing/engine/DecimalText.h"

#include <cstring>

namespace utlData
{
namespace
{

// No amount field is wider than this; anything longer is refused rather than built.
constexpr size_t kMaxDigits = 64;

} // namespace

DecimalResult appendRounded(const StoredAmount::Decimal& number, int decimals, std::string& out)
{
    // Significant digits only (leading zeros dropped); fixed buffers, as this runs for every amount of a build.
    char digits[kMaxDigits + 1];
    size_t count = 0;
    long dropped = 0; // integer digits that did not fit: each scales the value by ten
    long fractionDigits = 0;
    auto take = [&](char c, bool fraction) {
        if (fraction) {
            ++fractionDigits;
        }
        if (count == 0 && c == '0') {
            return;
        }
        if (count < kMaxDigits) {
            digits[count++] = c;
        } else if (!fraction) {
            ++dropped; // more digits than any field holds: refused below as too large
        } else {
            --fractionDigits; // far-right decimals of a long number cannot change its rounding
        }
    };
    for (const char c : number.whole) {
        take(c, false);
    }
    for (const char c : number.fraction) {
        take(c, true);
    }
    const bool negative = number.negative;
    const long exponent = number.exponent;

    // value = digits x 10^(exponent + dropped - fractionDigits); keep it as whole units of 10^-decimals.
    const long shift = exponent + dropped - fractionDigits + decimals;
    char units[2 * kMaxDigits + 2];
    size_t unitCount = 0;
    if (count == 0) {
        // zero
    } else if (shift >= 0) {
        if (count + static_cast<size_t>(shift) > kMaxDigits) {
            return DecimalResult::TooLarge;
        }
        std::memcpy(units, digits, count);
        std::memset(units + count, '0', static_cast<size_t>(shift));
        unitCount = count + static_cast<size_t>(shift);
    } else {
        const size_t cut = static_cast<size_t>(-shift);
        bool roundUp = false;
        if (cut == count) {
            roundUp = digits[0] >= '5';
        } else if (cut < count) {
            unitCount = count - cut;
            std::memcpy(units, digits, unitCount);
            roundUp = digits[unitCount] >= '5';
        }
        if (roundUp) {
            size_t k = unitCount;
            while (k > 0 && units[k - 1] == '9') {
                units[--k] = '0';
            }
            if (k == 0) {
                std::memmove(units + 1, units, unitCount);
                units[0] = '1';
                ++unitCount;
            } else {
                ++units[k - 1];
            }
        }
    }

    const size_t places = static_cast<size_t>(decimals);
    if (negative && unitCount > 0) {
        out += '-';
    }
    if (unitCount > places) {
        out.append(units, unitCount - places);
        out += '.';
        out.append(units + unitCount - places, places);
    } else {
        out += '.';
        out.append(places - unitCount, '0');
        out.append(units, unitCount);
    }
    return DecimalResult::Ok;
}

} // namespace utlData
