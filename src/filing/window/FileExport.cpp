#include "filing/window/FilingBuild.h"
#include "platform/AtomicFileWriter.h"
#include "platform/IOException.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"

#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace
{

// A failure of the file itself; the message is the platform's.
struct FileFailure
{
    QString message;
};

// Copies work-table rows into FileOut in the given order. Only the row ids are sorted, never the records: sorting
// hundreds of megabytes of record text would spill to temporary files.
class OrderedCopy
{
public:
    explicit OrderedCopy(SQLiteDatabase& db)
        : m_db(db)
        , m_insert(db.prepare(QStringLiteral("INSERT INTO FileOut (SeqNo, FileName, EmpKey, Record) SELECT ?, "
                                             "FileName, EmpKey, Record FROM FileOutWrk WHERE rowid = ?")))
    {
    }
    ~OrderedCopy()
    {
        sqlite3_finalize(m_insert);
    }
    OrderedCopy(const OrderedCopy&) = delete;
    OrderedCopy& operator=(const OrderedCopy&) = delete;

    void copy(qint64 seqNo, qint64 rowid)
    {
        sqlite3_bind_int64(m_insert, 1, seqNo);
        sqlite3_bind_int64(m_insert, 2, rowid);
        const int rc = sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
        if (rc != SQLITE_DONE) {
            m_db.raise();
        }
    }

private:
    SQLiteDatabase& m_db;
    sqlite3_stmt* m_insert = nullptr;
};

struct WorkRow
{
    qint64 rowid;
    qint64 empKey;
};

// FileOut in W-2 order: RA 1, RE 2, from 3 each RW in employee order directly followed by the same employee's RO,
// then RT, RU and RF, numbered without gaps. An RO without its RW is not copied.
void orderW2(SQLiteDatabase& db)
{
    std::map<QString, std::vector<WorkRow>> byName;
    for (auto rows = db.SelectSQL(QStringLiteral("SELECT rowid, FileName, EmpKey FROM FileOutWrk ORDER BY rowid"));
         !rows->AfterLastRow();
         rows->MoveToNextRow()) {
        byName[rows->TextAt(1)].push_back({rows->ColumnAt(0).IntegerValue(), rows->ColumnAt(2).IntegerValue()});
    }
    auto rowsOf = [&byName](const char* name) -> std::vector<WorkRow>& {
        return byName[QLatin1String(name)];
    };
    auto byEmployee = [](const WorkRow& a, const WorkRow& b) {
        return a.empKey < b.empKey;
    };
    std::vector<WorkRow>& rw = rowsOf("W2-RW");
    std::vector<WorkRow>& ro = rowsOf("W2-RO");
    std::stable_sort(rw.begin(), rw.end(), byEmployee);
    std::stable_sort(ro.begin(), ro.end(), byEmployee);

    OrderedCopy out(db);
    for (const WorkRow& row : rowsOf("W2-RA")) {
        out.copy(1, row.rowid);
    }
    for (const WorkRow& row : rowsOf("W2-RE")) {
        out.copy(2, row.rowid);
    }
    qint64 n = 3;
    auto next = ro.begin();
    for (const WorkRow& row : rw) {
        out.copy(n++, row.rowid);
        // An RO of an employee without an RW is passed over, so that it cannot hold back the RO records after it.
        while (next != ro.end() && next->empKey < row.empKey) {
            ++next;
        }
        if (next != ro.end() && next->empKey == row.empKey) {
            out.copy(n++, next->rowid);
            ++next;
        }
    }
    // Each closing record has its number whether or not the work table holds it.
    const char* closing[] = {"W2-RT", "W2-RU", "W2-RF"};
    for (int i = 0; i < 3; ++i) {
        for (const WorkRow& row : rowsOf(closing[i])) {
            out.copy(n + i, row.rowid);
        }
    }
}

// FileOut in the builder's own sequence numbers; records of equal number stay in the order they were queued.
void orderBySeqNo(SQLiteDatabase& db)
{
    std::vector<std::pair<qint64, qint64>> order; // SeqNo, rowid
    for (auto rows = db.SelectSQL(QStringLiteral("SELECT SeqNo, rowid FROM FileOutWrk ORDER BY SeqNo, rowid"));
         !rows->AfterLastRow();
         rows->MoveToNextRow()) {
        order.emplace_back(rows->ColumnAt(0).IntegerValue(), rows->ColumnAt(1).IntegerValue());
    }
    OrderedCopy out(db);
    for (const auto& [seqNo, rowid] : order) {
        out.copy(seqNo, rowid);
    }
}

// Writes FileOut, by sequence number and then insertion order, to the file's temporary twin; returns the number of
// lines. The order is taken on the row ids alone and each record then read by its id.
int writeRecords(SQLiteDatabase& db, AtomicFileWriter& file, int length)
{
    std::vector<qint64> order;
    for (auto rows = db.SelectSQL(QStringLiteral("SELECT rowid FROM FileOut ORDER BY SeqNo, rowid"));
         !rows->AfterLastRow();
         rows->MoveToNextRow()) {
        order.push_back(rows->ColumnAt(0).IntegerValue());
    }
    sqlite3_stmt* select = db.prepare(QStringLiteral("SELECT Record FROM FileOut WHERE rowid = ?"));
    const auto finalize = qScopeGuard([select] { sqlite3_finalize(select); });
    int lines = 0;
    QByteArray buffer;
    constexpr qsizetype chunk = 1 << 20;
    for (qint64 rowid : order) {
        sqlite3_bind_int64(select, 1, rowid);
        if (sqlite3_step(select) != SQLITE_ROW) {
            sqlite3_reset(select);
            db.raise();
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const int size = sqlite3_column_bytes(select, 0);
        ++lines;
        // The agencies read fixed-width ASCII records: a record of another length (or with a character that takes
        // more than one byte) would shift every field after it.
        if (size != length) {
            sqlite3_reset(select);
            throw FileFailure {
                QStringLiteral("record %1 is %2 characters long instead of %3").arg(lines).arg(size).arg(length)};
        }
        buffer.append(text, size);
        sqlite3_reset(select);
        buffer += "\r\n";
        if (buffer.size() >= chunk) {
            file.write(buffer);
            buffer.clear();
        }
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
            orderW2(db);
        } else {
            orderBySeqNo(db);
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
