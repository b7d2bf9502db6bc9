/*
 * Deletes every FileLayout row, then inserts each row of fileLayoutRows() with one bound INSERT,
 * all in one transaction, and turns a database error into a shown message and false.
 */
#include "filing/engine/utlDataFiling.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"

namespace utlData
{

bool loadFileDef(SQLiteDatabase& db)
{
    try {
        // All or nothing: a half-written table would give the builders layouts with missing fields.
        SQLiteTransaction transaction(db);
        db.ExecuteSQL(QStringLiteral("DELETE FROM FileLayout"));
        const QString insert = QStringLiteral("INSERT INTO FileLayout(FileName,FieldName,FieldStart,FieldEnd,FieldSize,"
                                              "FieldType) VALUES(?,?,?,?,?,?)");
        // Names and type arrive as Latin-1 C strings and become QStrings; the start, end and size
        // are bound as they stand.
        for (const LayoutRow& row : fileLayoutRows()) {
            db.ExecuteSQL(insert,
                          {QString::fromLatin1(row.fileName),
                           QString::fromLatin1(row.fieldName),
                           row.fieldStart,
                           row.fieldEnd,
                           row.fieldSize,
                           QString::fromLatin1(row.fieldType)});
        }
        transaction.commit();
        return true;
    } catch (const DatabaseException& e) {
        // The transaction was destroyed while unwinding, before this handler runs, so the deleted
        // rows are back.
        Prompt::message(QStringLiteral("File Def Load Error: ") + e.Message());
        return false;
    }
}

} // namespace utlData
