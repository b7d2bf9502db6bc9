#include "filing/window/ExportOrder.h"

#include "platform/SQLiteDatabase.h"

#include <algorithm>
#include <array>
#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace
{

// One FileOut row to be: its sequence number and the work-table row it copies.
struct Placed
{
    qint64 seqNo;
    qint64 rowid;
};

struct WorkRow
{
    qint64 rowid;
    qint64 key;
};

void finish(SQLiteDatabase& db, sqlite3_stmt* stmt, int rc)
{
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        db.raise();
    }
}

// Copies the work-table rows into FileOut in the given order with one statement. Only the small order goes through
// our hands, into a temporary table; the join that follows it reads each record once, in place, so no record text
// is sorted (hundreds of megabytes would spill to temporary files) and no statement runs once a record.
void copyInOrder(SQLiteDatabase& db, const std::vector<Placed>& order)
{
    db.ExecuteSQL(QStringLiteral("DROP TABLE IF EXISTS temp.ExportOrder"));
    db.ExecuteSQL(
        QStringLiteral("CREATE TEMP TABLE ExportOrder (Pos INTEGER PRIMARY KEY, SeqNo INTEGER, WorkRow INTEGER)"));
    sqlite3_stmt* insert = db.prepare(QStringLiteral("INSERT INTO temp.ExportOrder (SeqNo, WorkRow) VALUES (?, ?)"));
    int rc = SQLITE_DONE;
    for (const Placed& placed : order) {
        sqlite3_bind_int64(insert, 1, placed.seqNo);
        sqlite3_bind_int64(insert, 2, placed.rowid);
        rc = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (rc != SQLITE_DONE) {
            break;
        }
    }
    finish(db, insert, rc);
    // CROSS JOIN keeps the order table outside, so the rows come in Pos order without a sort.
    db.ExecuteSQL(QStringLiteral("INSERT INTO FileOut (SeqNo, FileName, EmpKey, Record) "
                                 "SELECT o.SeqNo, w.FileName, w.EmpKey, w.Record FROM temp.ExportOrder AS o "
                                 "CROSS JOIN FileOutWrk AS w ON w.rowid = o.WorkRow ORDER BY o.Pos"));
    db.ExecuteSQL(QStringLiteral("DROP TABLE temp.ExportOrder"));
}

} // namespace

namespace ExportOrder
{

void copyW2(SQLiteDatabase& db)
{
    enum Kind
    {
        RA,
        RE,
        RW,
        RO,
        RT,
        RU,
        RF,
        Kinds
    };
    constexpr std::array<std::string_view, Kinds> names
        = {"W2-RA", "W2-RE", "W2-RW", "W2-RO", "W2-RT", "W2-RU", "W2-RF"};
    std::array<std::vector<WorkRow>, Kinds> rows;
    sqlite3_stmt* select = db.prepare(QStringLiteral("SELECT rowid, EmpKey, FileName FROM FileOutWrk ORDER BY rowid"));
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const std::string_view name(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)),
                                    static_cast<size_t>(sqlite3_column_bytes(select, 2)));
        const auto kind = std::find(names.begin(), names.end(), name);
        if (kind != names.end()) {
            rows[size_t(kind - names.begin())].push_back(
                {sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1)});
        }
    }
    finish(db, select, rc);

    auto byEmployee = [](const WorkRow& a, const WorkRow& b) {
        return a.key < b.key;
    };
    std::vector<WorkRow>& rw = rows[RW];
    std::vector<WorkRow>& ro = rows[RO];
    std::stable_sort(rw.begin(), rw.end(), byEmployee);
    std::stable_sort(ro.begin(), ro.end(), byEmployee);

    std::vector<Placed> order;
    for (const WorkRow& row : rows[RA]) {
        order.push_back({1, row.rowid});
    }
    for (const WorkRow& row : rows[RE]) {
        order.push_back({2, row.rowid});
    }
    qint64 n = 3;
    auto next = ro.begin();
    for (const WorkRow& row : rw) {
        order.push_back({n++, row.rowid});
        // An RO of an employee without an RW is passed over, so that it cannot hold back the RO records after it.
        while (next != ro.end() && next->key < row.key) {
            ++next;
        }
        if (next != ro.end() && next->key == row.key) {
            order.push_back({n++, next->rowid});
            ++next;
        }
    }
    // Each closing record has its number whether or not the work table holds it.
    for (const Kind kind : {RT, RU, RF}) {
        for (const WorkRow& row : rows[kind]) {
            order.push_back({n, row.rowid});
        }
        ++n;
    }
    copyInOrder(db, order);
}

void copyBySeqNo(SQLiteDatabase& db)
{
    std::vector<Placed> order;
    bool queued = true; // the numbers never decrease along the queue, as the 1099 builder queues them
    sqlite3_stmt* select = db.prepare(QStringLiteral("SELECT SeqNo, rowid FROM FileOutWrk ORDER BY rowid"));
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        order.push_back({sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1)});
        queued = queued && (order.size() < 2 || order[order.size() - 2].seqNo <= order.back().seqNo);
    }
    finish(db, select, rc);
    if (queued) {
        // Queue order is file order: one pass, without the order table.
        db.ExecuteSQL(QStringLiteral("INSERT INTO FileOut (SeqNo, FileName, EmpKey, Record) "
                                     "SELECT SeqNo, FileName, EmpKey, Record FROM FileOutWrk ORDER BY rowid"));
        return;
    }
    std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) { return a.seqNo < b.seqNo; });
    copyInOrder(db, order);
}

} // namespace ExportOrder
