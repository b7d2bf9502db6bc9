#pragma once

// The filing record engine: record layouts, field formatter and record assembler.

#include "filing/engine/FieldFormatter.h"
#include "filing/engine/FileLayoutRows.h"
#include "filing/engine/FilingException.h"
#include "filing/engine/RecordAssembler.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class SQLiteDatabase;

namespace utlData
{

// Rewrites FileLayout with the program's layouts, in one transaction: on a database error the previous rows stay
// whole, "File Def Load Error: " and the message is shown and false returned.
bool loadFileDef(SQLiteDatabase& db);

// Queues the records of one record type in FileOutWrk.
// mode "Str" (any case): data is the value list, items joined by "|" (a value cannot hold "|": use the list
// overload below); one record with SeqNo seqNo and EmpKey 0.
// mode "SQL" (any case): data is a SELECT, run with queryValues bound; one record per row, SeqNo seqNo, then
// seqNo + seqStep and so on; result.rowCount is the number of rows, the filing window's recCount.
// fileNames: the layouts as a quoted list ("'W2-RA'" or "'B-1099','B-1099Misc'"); the names are bound, never
// pasted into SQL. fileName is stored as FileName of every record.
// Any other mode does nothing and returns ok false. Every failure (database error, too few values or columns, an
// amount that is not a number, a record of the wrong length) shows "addFileRec Error: " and the reason once and
// returns ok false; records queued before it stay.
FileRecResult addFileRec(SQLiteDatabase& db,
                         const QString& data,
                         const QString& fileNames,
                         const QString& mode,
                         qint64 seqNo,
                         qint64 seqStep,
                         const QString& fileName,
                         const QVariantList& queryValues = {});

// Value-list mode with the values kept apart, so that a value holding "|" stays in its own field.
FileRecResult addFileRec(SQLiteDatabase& db,
                         const QStringList& values,
                         const QStringList& layoutNames,
                         qint64 seqNo,
                         const QString& fileName);

// Query mode with the layout names as a list.
FileRecResult addFileRecSQL(SQLiteDatabase& db,
                            const QString& query,
                            const QVariantList& queryValues,
                            const QStringList& layoutNames,
                            qint64 seqNo,
                            qint64 seqStep,
                            const QString& fileName);

// Splits a quoted layout list ("'B-1099','B-1099Misc'") into its names.
QStringList parseLayoutList(const QString& fileNames);

} // namespace utlData
