#pragma once

#include <QString>

class SQLiteDatabase;
struct sqlite3_stmt;

// A statement prepared on a connection and finalized when it leaves scope, on every path out of a hot loop.
class SQLiteStatement
{
public:
    // Throws DatabaseException when the text does not prepare.
    SQLiteStatement(SQLiteDatabase& db, const QString& sql);
    ~SQLiteStatement();
    SQLiteStatement(const SQLiteStatement&) = delete;
    SQLiteStatement& operator=(const SQLiteStatement&) = delete;

    sqlite3_stmt* get() const
    {
        return m_stmt;
    }

private:
    sqlite3_stmt* m_stmt;
};
