#include "filing/window/ExportOrder.h"
#include "filing/window/FilingBuild.h"
#include "platform/AtomicFileWriter.h"
#include "platform/IOException.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"

#include <QScopeGuard>

#include <limits>
#include <sqlite3.h>
#include <stdexcept>

namespace
{

// A failure of the file itself; the message is the platform's.
struct FileFailure
{
    QString message;
};

// Writes FileOut, by sequence number and then insertion order, to the file's temporary twin; returns the number of
// lines.
int writeRecords(SQLiteDatabase& db, AtomicFileWriter& file, int length)
{
    // The copy step filled FileOut in file order, so one pass in row order reads it by sequence number and then
    // insertion order, without a sort or a look-up per record; the numbers are checked on the way.
    sqlite3_stmt* select = db.prepare(QStringLiteral("SELECT SeqNo, Record FROM FileOut ORDER BY rowid"));
    const auto finalize = qScopeGuard([select] { sqlite3_finalize(select); });
    int lines = 0;
    qint64 previous = std::numeric_limits<qint64>::min();
    // One allocation for the whole file: a QByteArray emptied with clear() gives its memory back, and growing it
    // again for every chunk cost more than all the rest of the writing.
    constexpr qsizetype chunk = 1 << 20;
    QByteArray buffer;
    buffer.reserve(chunk + length + 2);
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const qint64 seqNo = sqlite3_column_int64(select, 0);
        if (seqNo < previous) {
            throw FileFailure {QStringLiteral("record %1 is out of order").arg(lines + 1)};
        }
        previous = seqNo;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        const int size = sqlite3_column_bytes(select, 1);
        ++lines;
        // The agencies read fixed-width ASCII records: a record of another length (or with a character that takes
        // more than one byte) would shift every field after it.
        if (size != length) {
            throw FileFailure {
                QStringLiteral("record %1 is %2 characters long instead of %3").arg(lines).arg(size).arg(length)};
        }
        buffer.append(text, size);
        buffer += "\r\n";
        if (buffer.size() >= chunk) {
            file.write(buffer);
            buffer.resize(0);
        }
    }
    if (rc != SQLITE_DONE) {
        db.raise();
    }
    file.write(buffer);
    return lines;
}

} // namespace

FilingResult exportFile(SQLiteDatabase& db,
                        const QString& formType,
                        const QString& path,
                        const FilingProgress&,
                        const std::function<void()>& beforeReplace)
{
    FilingResult result;
    try {
        if (path.isEmpty()) {
            throw FileFailure {QStringLiteral("no output file was chosen")};
        }
        const bool w2 = formType == QLatin1String("W2");
        SQLiteTransaction transaction(db);
        db.ExecuteSQL(QStringLiteral("DELETE FROM FileOut"));
        if (w2) {
            ExportOrder::copyW2(db);
        } else {
            ExportOrder::copyBySeqNo(db);
        }
        // The records go to a temporary file that replaces the target only once every line is on disk and the
        // database work is committed, so a failure never leaves a half-written file, never destroys the one
        // written before, and a file in place always matches FileOut.
        AtomicFileWriter file(path);
        file.open();
        result.records = writeRecords(db, file, w2 ? 512 : 748);
        file.finish();
        transaction.commit();
        if (beforeReplace) {
            beforeReplace();
        }
        file.replace();
        result.ok = true;
        return result;
    } catch (const IOException& e) {
        result.error = QStringLiteral("Export Error: ") + e.Message();
    } catch (const FileFailure& e) {
        result.error = QStringLiteral("Export Error: ") + e.message;
    } catch (const DatabaseException& e) {
        result.error = QStringLiteral("Export Error: ") + e.Message();
    } catch (const std::exception& e) {
        result.error = QStringLiteral("Export Error: ") + QString::fromStdString(e.what());
    }
    result.ok = false;
    result.records = 0;
    Prompt::message(result.error);
    return result;
}
