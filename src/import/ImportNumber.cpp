#include "import/ImportNumber.h"

#include "filing/engine/StoredAmount.h"
#include "platform/SQLiteDatabase.h"

#include <cmath>
#include <sqlite3.h>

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
}

bool ImportNumber::accepts(std::string_view cleaned, bool wholeNumber)
{
    StoredAmount::Decimal number;
    if (!StoredAmount::parse(cleaned, number) || (wholeNumber && !number.wholeNumber())) {
        return false;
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
