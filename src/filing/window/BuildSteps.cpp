/*
 * Wraps the record assembler for the builders. count reads one integer, addValues and addQuery
 * build a RecordAssembler and queue records, and finish turns the collected error text into a
 * FilingResult. Database and filing exceptions are both rethrown as StepFailure carrying only
 * their message, so a builder catches one type and lets its transaction roll back.
 */
#include "filing/window/BuildSteps.h"

#include "filing/engine/FilingException.h"
#include "filing/engine/RecordAssembler.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"

namespace BuildSteps
{

void report(const FilingProgress& progress, const char* line)
{
    // An empty progress callback is skipped, so the builders run without a window.
    if (progress) {
        progress(QString::fromLatin1(line));
    }
}

qint64 count(SQLiteDatabase& db, const QString& sql)
{
    auto rows = db.SelectSQL(sql);
    // A COUNT(*) over an empty table still gives one row holding 0. A query with no row at all
    // also gives 0.
    return rows->AfterLastRow() ? 0 : rows->ColumnAt(0).IntegerValue();
}

void addValues(SQLiteDatabase& db, const char* layout, const QStringList& values, qint64 seqNo)
{
    try {
        // Each call builds a fresh assembler for the one layout and uses that layout name as the
        // file name.
        utlData::RecordAssembler assembler(db, {QLatin1String(layout)});
        assembler.addValues(values, seqNo, QLatin1String(layout));
    } catch (const DatabaseException& e) {
        throw StepFailure {e.Message()};
    } catch (const utlData::FilingException& e) {
        throw StepFailure {e.Message()};
    }
}

qint64 addQuery(SQLiteDatabase& db,
                const QStringList& layouts,
                const QString& sql,
                const QVariantList& values,
                qint64 seqNo,
                const QString& fileName,
                std::optional<qint64> expected)
{
    utlData::FileRecResult result;
    try {
        utlData::RecordAssembler assembler(db, layouts);
        result = assembler.addQuery(sql, values, seqNo, 1, fileName);
    } catch (const DatabaseException& e) {
        throw StepFailure {e.Message()};
    } catch (const utlData::FilingException& e) {
        throw StepFailure {e.Message()};
    }
    // A result that is not ok carries the assembler's own reason, which becomes the step's
    // message.
    if (!result.ok) {
        throw StepFailure {result.error};
    }
    // For example, with expected 5 and 4 queued, the message reads "<fileName> queued 4 records
    // where 5 were expected".
    if (expected && result.recordsQueued != *expected) {
        throw StepFailure {QStringLiteral("%1 queued %2 records where %3 were expected")
                               .arg(fileName)
                               .arg(result.recordsQueued)
                               .arg(*expected)};
    }
    return result.recordsQueued;
}

FilingResult finish(const QString& error, qint64 records)
{
    FilingResult result;
    result.error = error;
    // The error is shown once here. ok stays false and records stays 0.
    if (!error.isEmpty()) {
        Prompt::message(error);
        return result;
    }
    result.ok = true;
    // The record count is narrowed from qint64 to int.
    result.records = int(records);
    return result;
}

} // namespace BuildSteps
