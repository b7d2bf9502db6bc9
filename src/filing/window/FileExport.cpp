#include "filing/window/ExportLines.h"
#include "filing/window/ExportOrder.h"
#include "filing/window/FilingBuild.h"
#include "platform/AtomicFileWriter.h"
#include "platform/IOException.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"
#include "platform/SQLiteStatement.h"

#include <sqlite3.h>
#include <stdexcept>

namespace
{

// Adds FileOut, in row order, to the file's lines. The copy step filled FileOut in file order, so one pass in row
// order reads it by sequence number and then insertion order, without a sort or a look-up per record.
void readBack(SQLiteDatabase& db, ExportLines& lines)
{
    const SQLiteStatement statement(db, QStringLiteral("SELECT SeqNo, Record FROM FileOut ORDER BY rowid"));
    sqlite3_stmt* select = statement.get();
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        lines.add(sqlite3_column_int64(select, 0),
                  reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                  sqlite3_column_bytes(select, 1));
    }
    if (rc != SQLITE_DONE) {
        db.raise();
    }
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
            throw ExportFailure {QStringLiteral("no output file was chosen")};
        }
        const bool w2 = formType == QLatin1String("W2");
        SQLiteTransaction transaction(db);
        db.ExecuteSQL(QStringLiteral("DELETE FROM FileOut"));
        // The records go to a temporary file that replaces the target only once every line is on disk and the
        // database work is committed, so a failure never leaves a half-written file nor destroys the one written
        // before. The rename alone comes after the commit: when it is refused, FileOut holds the new records while
        // the earlier file stays in place, and the failure says the file was not written.
        AtomicFileWriter file(path);
        file.open();
        ExportLines lines(file, w2 ? 512 : 748);
        // A builder's queue is written as it is copied, which saves reading it back; any other work table is
        // copied in order first.
        if (!(w2 ? ExportOrder::copyW2(db, lines) : ExportOrder::copyBySeqNo(db, lines))) {
            lines.restart();
            readBack(db, lines);
        }
        result.records = lines.finish();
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
    } catch (const ExportFailure& e) {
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
