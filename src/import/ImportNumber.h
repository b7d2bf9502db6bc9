#pragma once

#include <QByteArrayView>

#include <optional>
#include <string>
#include <string_view>

class SQLiteDatabase;
struct sqlite3_stmt;

// The cells that go into amount (real) and whole-number (int) columns, read by the rule every stored amount is read
// by (StoredAmount). They are stored as the panels store them: commas and the blanks around the number removed. A
// cell is accepted when what is left is empty, or a number of the column's kind (a whole number has neither a point
// nor an exponent) that a REAL holds as a finite value (a huge one like 1e999 would become Inf). A number longer than
// anyone types, with a point or an exponent, is stored as the double nearest it, which SQLite's own reading of such a
// text may miss by far.
class ImportNumber
{
public:
    explicit ImportNumber(SQLiteDatabase& db);
    ~ImportNumber();
    ImportNumber(const ImportNumber&) = delete;
    ImportNumber& operator=(const ImportNumber&) = delete;

    // The cell's text (UTF-8) as the column stores it, written into cleaned (whose storage is reused): the long
    // numbers above as their nearest double's 17 digits and an exponent.
    static void clean(QByteArrayView cell, std::string& cleaned);
    // Whether a cleaned text is acceptable. Throws DatabaseException.
    bool accepts(std::string_view cleaned, bool wholeNumber);

private:
    bool storesFinite(std::string_view number, std::optional<long> magnitude);

    SQLiteDatabase& m_db;
    sqlite3_stmt* m_cast = nullptr;
};
