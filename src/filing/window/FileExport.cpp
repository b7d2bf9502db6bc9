#include "filing/window/FilingBuild.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"

#include <QSaveFile>

#include <stdexcept>

namespace
{

// A failure of the file itself; the message is the platform's.
struct FileFailure
{
    QString message;
};

// FileOut in W-2 order: RA 1, RE 2, from 3 each employee's RW followed by that employee's RO, then RT, RU and RF,
// numbered without gaps. An RO whose employee has no RW is not copied.
void orderW2(SQLiteDatabase& db)
{
    db.ExecuteSQL(QStringLiteral("INSERT INTO FileOut SELECT 1, FileName, EmpKey, Record FROM FileOutWrk "
                                 "WHERE FileName = ? ORDER BY rowid"),
                  {QStringLiteral("W2-RA")});
    db.ExecuteSQL(QStringLiteral("INSERT INTO FileOut SELECT 2, FileName, EmpKey, Record FROM FileOutWrk "
                                 "WHERE FileName = ? ORDER BY rowid"),
                  {QStringLiteral("W2-RE")});
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO FileOut SELECT 2 + ROW_NUMBER() OVER (ORDER BY EmpKey, Kind, Wrk), FileName, "
                       "EmpKey, Record FROM (SELECT EmpKey, 0 AS Kind, rowid AS Wrk, FileName, Record FROM FileOutWrk "
                       "WHERE FileName = ?1 UNION ALL SELECT EmpKey, 1, rowid, FileName, Record FROM FileOutWrk "
                       "WHERE FileName = ?2 AND EmpKey IN (SELECT EmpKey FROM FileOutWrk WHERE FileName = ?1)) "
                       "ORDER BY EmpKey, Kind, Wrk"),
        {QStringLiteral("W2-RW"), QStringLiteral("W2-RO")});
    auto rows = db.SelectSQL(QStringLiteral("SELECT COUNT(*) FROM FileOut WHERE FileName IN (?, ?)"),
                             {QStringLiteral("W2-RW"), QStringLiteral("W2-RO")});
    const qint64 next = 3 + rows->ColumnAt(0).IntegerValue();
    rows.reset();
    const char* closing[] = {"W2-RT", "W2-RU", "W2-RF"};
    for (int i = 0; i < 3; ++i) {
        db.ExecuteSQL(QStringLiteral("INSERT INTO FileOut SELECT ?, FileName, EmpKey, Record FROM FileOutWrk "
                                     "WHERE FileName = ? ORDER BY rowid"),
                      {next + i, QLatin1String(closing[i])});
    }
}

// FileOut in the builder's own sequence numbers; records of equal number stay in the order they were queued.
void orderBySeqNo(SQLiteDatabase& db)
{
    db.ExecuteSQL(QStringLiteral("INSERT INTO FileOut SELECT SeqNo, FileName, EmpKey, Record FROM FileOutWrk "
                                 "ORDER BY SeqNo, rowid"));
}

// Writes FileOut to the file's temporary twin; returns the number of lines.
int writeRecords(SQLiteDatabase& db, QSaveFile& file, int length)
{
    int lines = 0;
    QByteArray buffer;
    constexpr qsizetype chunk = 1 << 20;
    for (auto rows = db.SelectSQL(QStringLiteral("SELECT Record FROM FileOut ORDER BY SeqNo, rowid"));
         !rows->AfterLastRow();
         rows->MoveToNextRow()) {
        const QByteArray record = rows->TextAt(0).toUtf8();
        ++lines;
        // The agencies read fixed-width records: a record of another length would shift every field after it.
        if (record.size() != length) {
            throw FileFailure {QStringLiteral("record %1 is %2 characters long instead of %3")
                                   .arg(lines)
                                   .arg(record.size())
                                   .arg(length)};
        }
        buffer += record;
        buffer += "\r\n";
        if (buffer.size() >= chunk) {
            if (file.write(buffer) != buffer.size()) {
                throw FileFailure {file.errorString()};
            }
            buffer.clear();
        }
    }
    if (!buffer.isEmpty() && file.write(buffer) != buffer.size()) {
        throw FileFailure {file.errorString()};
    }
    return lines;
}

} // namespace

FilingResult exportFile(SQLiteDatabase& db, const QString& formType, const QString& path, const FilingProgress&)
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
            orderW2(db);
        } else {
            orderBySeqNo(db);
        }
        // The records go to a temporary file that replaces the target only once every line is written, so a
        // failure never leaves a half-written file nor destroys the one written before.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            throw FileFailure {file.errorString()};
        }
        result.records = writeRecords(db, file, w2 ? 512 : 748);
        transaction.commit();
        if (!file.commit()) {
            throw FileFailure {file.errorString()};
        }
        result.ok = true;
        return result;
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
