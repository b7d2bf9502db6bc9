/*
 * Prepares the statement through the connection when built and finalizes it when destroyed.
 */
#include "platform/SQLiteStatement.h"

#include "platform/SQLiteDatabase.h"

#include <sqlite3.h>

SQLiteStatement::SQLiteStatement(SQLiteDatabase& db, const QString& sql)
    : m_stmt(db.prepare(sql))
{
}

SQLiteStatement::~SQLiteStatement()
{
    sqlite3_finalize(m_stmt);
}
