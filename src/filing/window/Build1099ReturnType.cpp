/*
 * Holds the fixed table of the four return types and looks them up by stored code. find returns a
 * pointer into the static table, so it stays valid for the whole run. all hands back that same
 * table as a span.
 */
#include "filing/window/Build1099ReturnType.h"

#include "filing/engine/FileLayoutRows.h"

namespace
{
// 1099-MISC box G (excess golden parachute payments) belongs only to a prior-year filing.
constexpr Build1099ReturnType kTypes[] = {
    {"1", "1099-DIV", utlData::layout::B1099DIV, "12356789ABCDEFGHJ", "12356789ABCDEFGHJ", "ForeignCountry, FATCA"},
    {"6", "1099-INT", utlData::layout::B1099Int, "12345689ABDE", "12345689ABDE", "ForeignCountry, CUSIP, FATCA"},
    {"A", "1099-MISC", utlData::layout::B1099Misc, "1234568ABCDEF", "1234568ABCDEFG", "DirectSales, FATCA"},
    {"NE", "1099-NEC", utlData::layout::B1099NEC, "14", "14", "DirectSales"},
};
} // namespace

const Build1099ReturnType* Build1099ReturnType::find(const QString& storedCode)
{
    // The first match wins. For example, stored "ne" matches "NE" and gives 1099-NEC, while ""
    // matches no code and gives nullptr.
    for (const Build1099ReturnType& type : kTypes) {
        if (storedCode.compare(QLatin1String(type.code), Qt::CaseInsensitive) == 0) {
            return &type;
        }
    }
    return nullptr;
}

std::span<const Build1099ReturnType> Build1099ReturnType::all()
{
    return kTypes;
}
