#include "panels/pnlVendorCodes.h"

#include <array>
#include <utility>

namespace
{
using CodeRow = std::pair<const char*, const char*>;

// ITIN and ATIN share the code of SSN, so loading "2" shows "SSN".
constexpr std::array<CodeRow, 5> kTinTypes {{
    {"EIN", "1"},
    {"SSN", "2"},
    {"ITIN", "2"},
    {"ATIN", "2"},
    {"N/A", ""},
}};

// Participating states of the Combined Federal/State Filing Program with their two-digit codes.
constexpr std::array<CodeRow, 33> kFedStates {{
    {"Alabama", "01"},       {"Arizona", "04"},        {"Arkansas", "05"},     {"California", "06"},
    {"Colorado", "07"},      {"Connecticut", "08"},    {"Delaware", "10"},     {"District of Columbia", "11"},
    {"Georgia", "13"},       {"Hawaii", "15"},         {"Idaho", "16"},        {"Indiana", "18"},
    {"Kansas", "20"},        {"Louisiana", "22"},      {"Maine", "23"},        {"Maryland", "24"},
    {"Massachusetts", "25"}, {"Michigan", "26"},       {"Minnesota", "27"},    {"Mississippi", "28"},
    {"Missouri", "29"},      {"Montana", "30"},        {"Nebraska", "31"},     {"New Jersey", "34"},
    {"New Mexico", "35"},    {"North Carolina", "37"}, {"North Dakota", "38"}, {"Ohio", "39"},
    {"Oklahoma", "40"},      {"Pennsylvania", "42"},   {"Rhode Island", "44"}, {"South Carolina", "45"},
    {"Wisconsin", "55"},
}};

template<std::size_t N> QStringList rowsOf(const std::array<CodeRow, N>& table)
{
    QStringList rows;
    for (const auto& [text, code] : table) {
        rows << QString::fromLatin1(text);
    }
    return rows;
}

// Text to code: the first row of equal text, in table order.
template<std::size_t N> QString codeOf(const std::array<CodeRow, N>& table, const QString& rowText, bool* ok)
{
    for (const auto& [text, code] : table) {
        if (rowText == QLatin1String(text)) {
            if (ok) {
                *ok = true;
            }
            return QString::fromLatin1(code);
        }
    }
    if (ok) {
        *ok = false;
    }
    return {};
}

// Code to text: the first row carrying the code, so a shared code maps back to its first row.
template<std::size_t N> QString rowOf(const std::array<CodeRow, N>& table, const QString& storedCode)
{
    for (const auto& [text, code] : table) {
        if (storedCode == QLatin1String(code)) {
            return QString::fromLatin1(text);
        }
    }
    return {};
}
} // namespace

namespace pnlVendorCodes
{
QStringList tinTypeRows()
{
    return rowsOf(kTinTypes);
}

QString tinTypeCode(const QString& rowText, bool* ok)
{
    return codeOf(kTinTypes, rowText, ok);
}

QString tinTypeRow(const QString& code)
{
    return rowOf(kTinTypes, code);
}

QStringList fedStateRows()
{
    return rowsOf(kFedStates);
}

QString fedStateCode(const QString& rowText, bool* ok)
{
    return codeOf(kFedStates, rowText, ok);
}

QString fedStateRow(const QString& code)
{
    return rowOf(kFedStates, code);
}
} // namespace pnlVendorCodes
