#pragma once

#include "filing/window/FilingBuild.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class SQLiteDatabase;

// The record steps both builders run: each hands one value list or one query to the record assembler and turns
// whatever stops it into a StepFailure, so the builder can roll the whole build back with one message.
namespace BuildSteps
{
// A record step that did not queue every record it should have; the message is the assembler's reason.
struct StepFailure
{
    QString message;
};

void report(const FilingProgress& progress, const char* line);
// The first column of the query's first row as an integer; 0 when there is no row.
qint64 count(SQLiteDatabase& db, const QString& sql);
// Queues one record of the layout from the value list.
void addValues(SQLiteDatabase& db, const char* layout, const QStringList& values, qint64 seqNo);
// Queues one record per row of the query and returns how many it queued. With expected, the step must queue
// exactly that many, so that the counts written in the total records always agree with the records in the file.
qint64 addQuery(SQLiteDatabase& db,
                const QStringList& layouts,
                const QString& sql,
                const QVariantList& values,
                qint64 seqNo,
                const QString& fileName,
                std::optional<qint64> expected);
// Runs a builder's record steps and gives the result: the text of what stopped it (shown here once), or success.
FilingResult finish(const QString& error, qint64 records);
} // namespace BuildSteps
