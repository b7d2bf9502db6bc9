#include "import/ImportNumber.h"

#include "filing/engine/StoredAmount.h"
#include "platform/SQLiteDatabase.h"

#include <charconv>
#include <cmath>
#include <sqlite3.h>
#include <string>

namespace
{
// Longer than any amount written by hand. SQLite reads a longer text by its first 19 digits and caps the exponent
// it reads (3.40 stores "1" + 100,000 zeros + "e-100000" as Inf), so such a text is not left to it.
constexpr size_t kLongText = 32;
// The halfway points between doubles have at most 767 significant digits: this many decide the rounding.
constexpr size_t kDecidingDigits = 800;
// A double's reach in powers of ten, with room to spare: beyond it a number is Inf, below it zero.
constexpr long kDoubleReach = 400;

// The double nearest the number, read in the C locale from its leading digits and an exponent of our own reckoning;
// false when it is beyond the largest double.
bool nearestDouble(const StoredAmount::Decimal& number, double& value)
{
    const std::optional<long> magnitude = number.magnitude();
    if (!magnitude || *magnitude < -kDoubleReach) {
        value = number.negative ? -0.0 : 0.0;
        return true;
    }
    if (*magnitude > kDoubleReach) {
        return false;
    }
    std::string text = number.negative ? "-" : "";
    size_t digits = 0;
    bool dropped = false; // a non-zero digit past the deciding ones, standing as a 1 after them
    for (const std::string_view part : {number.whole, number.fraction}) {
        for (const char c : part) {
            if (digits == 0 && c == '0') {
                continue;
            }
            if (digits < kDecidingDigits) {
                text += c;
                ++digits;
            } else {
                dropped = dropped || c != '0';
            }
        }
    }
    if (dropped) {
        text += '1';
        ++digits;
    }
    text += 'e';
    text += std::to_string(*magnitude - long(digits - 1));
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the largest double, or nearer zero than the smallest.
        value = number.negative ? -0.0 : 0.0;
        return *magnitude < 0;
    }
    return result.ec == std::errc();
}
} // namespace

ImportNumber::ImportNumber(SQLiteDatabase& db)
    : m_db(db)
{
}

ImportNumber::~ImportNumber()
{
    sqlite3_finalize(m_cast);
}

void ImportNumber::clean(QByteArrayView cell, std::string& cleaned)
{
    thread_local std::string scratch;
    const std::string_view text
        = StoredAmount::clean(std::string_view(cell.data(), static_cast<size_t>(cell.size())), scratch);
    cleaned.assign(text.data(), text.size());
    if (cleaned.size() <= kLongText) {
        return;
    }
    // A long number with a point or an exponent goes in as the 17 digits of the double nearest it, which SQLite
    // reads back exactly; an exponent keeps it from passing for a whole number. Digits alone are left to SQLite,
    // and 3.40 stores some of them one step off the nearest double: harmless, as the checks refuse amounts so wide.
    StoredAmount::Decimal number;
    double value = 0;
    if (StoredAmount::parse(cleaned, number) && !number.wholeNumber() && nearestDouble(number, value)) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
        cleaned.assign(buffer, result.ptr);
    }
}

bool ImportNumber::accepts(std::string_view cleaned, bool wholeNumber)
{
    StoredAmount::Decimal number;
    if (!StoredAmount::parse(cleaned, number) || (wholeNumber && !number.wholeNumber())) {
        return false;
    }
    if (cleaned.size() > kLongText && !number.wholeNumber()) {
        // Left long by clean only when no double holds it.
        double value = 0;
        return nearestDouble(number, value);
    }
    return storesFinite(cleaned, number.magnitude());
}

bool ImportNumber::storesFinite(std::string_view number, std::optional<long> magnitude)
{
    // The largest double is about 1.8e308: anything below 1e307 is safe and anything from 1e309 on is not. In
    // between, SQLite's own conversion decides, as it is the one that stores the value.
    if (!magnitude || *magnitude < 307) {
        return true;
    }
    if (*magnitude > 308) {
        return false;
    }
    if (!m_cast) {
        m_cast = m_db.prepare(QStringLiteral("SELECT CAST(?1 AS REAL)"));
    }
    if (sqlite3_bind_text(m_cast, 1, number.data(), static_cast<int>(number.size()), SQLITE_STATIC) != SQLITE_OK
        || sqlite3_step(m_cast) != SQLITE_ROW) {
        m_db.raise();
    }
    const bool finite = std::isfinite(sqlite3_column_double(m_cast, 0));
    // A statement left on a row would hold a read transaction open.
    sqlite3_reset(m_cast);
    return finite;
}
