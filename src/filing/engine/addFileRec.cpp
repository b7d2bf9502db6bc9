#include "filing/engine/utlDataFiling.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"

namespace utlData
{
namespace
{
FileRecResult reported(FileRecResult result)
{
    if (!result.ok) {
        Prompt::message(QStringLiteral("addFileRec Error: ") + result.error);
    }
    return result;
}
} // namespace

QStringList parseLayoutList(const QString& fileNames)
{
    QStringList names;
    for (const QString& item : fileNames.split(QLatin1Char(','))) {
        QString name = item.trimmed();
        if (name.size() >= 2 && (name.front() == QLatin1Char('\'') || name.front() == QLatin1Char('"'))
            && name.back() == name.front()) {
            name = name.mid(1, name.size() - 2);
        }
        if (!name.isEmpty()) {
            names << name;
        }
    }
    return names;
}

FileRecResult addFileRec(SQLiteDatabase& db,
                         const QString& data,
                         const QString& fileNames,
                         const QString& mode,
                         qint64 seqNo,
                         qint64 seqStep,
                         const QString& fileName,
                         const QVariantList& queryValues)
{
    if (mode.compare(QLatin1String("SQL"), Qt::CaseInsensitive) == 0) {
        return addFileRecSQL(db, data, queryValues, parseLayoutList(fileNames), seqNo, seqStep, fileName);
    }
    if (mode.compare(QLatin1String("Str"), Qt::CaseInsensitive) == 0) {
        return addFileRec(db, data.split(QLatin1Char('|')), parseLayoutList(fileNames), seqNo, fileName);
    }
    // Not a mode of ours: nothing to do and nothing to show, but the caller must not count it as done.
    FileRecResult result;
    result.error = QStringLiteral("unknown mode ") + mode;
    return result;
}

FileRecResult addFileRec(SQLiteDatabase& db,
                         const QStringList& values,
                         const QStringList& layoutNames,
                         qint64 seqNo,
                         const QString& fileName)
{
    FileRecResult result;
    try {
        RecordAssembler assembler(db, layoutNames);
        assembler.addValues(values, seqNo, fileName);
        result.recordsQueued = 1;
        result.ok = true;
    } catch (const DatabaseException& e) {
        result.error = e.Message();
    } catch (const FilingException& e) {
        result.error = e.Message();
    }
    return reported(result);
}

FileRecResult addFileRecSQL(SQLiteDatabase& db,
                            const QString& query,
                            const QVariantList& queryValues,
                            const QStringList& layoutNames,
                            qint64 seqNo,
                            qint64 seqStep,
                            const QString& fileName)
{
    FileRecResult result;
    try {
        RecordAssembler assembler(db, layoutNames);
        const bool onItsOwn = !db.InTransaction();
        // One savepoint around the rows: one commit instead of one per record. It is released after a failure
        // too, so the records queued before it stay, as they would have without it.
        SQLiteTransaction transaction(db);
        result = assembler.addQuery(query, queryValues, seqNo, seqStep, fileName);
        if (transaction.isOpen()) {
            transaction.commit();
        } else if (onItsOwn && result.recordsQueued > 0) {
            // SQLite undid the whole transaction (a full disk does): the records queued before the failure are
            // queued again, as they would have stayed without the savepoint.
            SQLiteTransaction again(db);
            const FileRecResult redo
                = assembler.addQuery(query, queryValues, seqNo, seqStep, fileName, result.recordsQueued);
            if (redo.recordsQueued == result.recordsQueued && again.isOpen()) {
                again.commit();
            } else {
                result.recordsQueued = 0;
            }
        } else {
            // Gone with the caller's transaction, whose rollback decides.
            result.recordsQueued = 0;
        }
    } catch (const DatabaseException& e) {
        result.ok = false;
        result.recordsQueued = 0; // the savepoint could not be released and was rolled back
        result.error = e.Message();
    } catch (const FilingException& e) {
        result.error = e.Message();
    }
    return reported(result);
}

} // namespace utlData
