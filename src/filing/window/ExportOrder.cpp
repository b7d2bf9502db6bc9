#include "filing/window/ExportOrder.h"

#include "filing/window/ExportLines.h"
#include "platform/SQLiteDatabase.h"
#include "platform/SQLiteStatement.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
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

// Raises the connection's error unless a statement ran to its end.
void done(SQLiteDatabase& db, int rc)
{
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
    {
        SQLiteStatement insert(db, QStringLiteral("INSERT INTO temp.ExportOrder (SeqNo, WorkRow) VALUES (?, ?)"));
        for (const Placed& placed : order) {
            sqlite3_bind_int64(insert.get(), 1, placed.seqNo);
            sqlite3_bind_int64(insert.get(), 2, placed.rowid);
            const int rc = sqlite3_step(insert.get());
            sqlite3_reset(insert.get());
            done(db, rc);
        }
    }
    // CROSS JOIN keeps the order table outside, so the rows come in Pos order without a sort.
    db.ExecuteSQL(QStringLiteral("INSERT INTO FileOut (SeqNo, FileName, EmpKey, Record) "
                                 "SELECT o.SeqNo, w.FileName, w.EmpKey, w.Record FROM temp.ExportOrder AS o "
                                 "CROSS JOIN FileOutWrk AS w ON w.rowid = o.WorkRow ORDER BY o.Pos"));
    db.ExecuteSQL(QStringLiteral("DROP TABLE temp.ExportOrder"));
}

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
constexpr std::array<std::string_view, Kinds> kW2Names
    = {"W2-RA", "W2-RE", "W2-RW", "W2-RO", "W2-RT", "W2-RU", "W2-RF"};

// The kind of the record named in the column; Kinds for a name of none of them.
Kind kindOf(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const std::string_view name(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
    return Kind(std::find(kW2Names.begin(), kW2Names.end(), name) - kW2Names.begin());
}

// The rowid of the first or last work-table row; false when the table is empty.
bool endRowid(SQLiteDatabase& db, const char* aggregate, qint64& rowid)
{
    SQLiteStatement select(db, QStringLiteral("SELECT %1(rowid) FROM FileOutWrk").arg(QLatin1String(aggregate)));
    const int rc = sqlite3_step(select.get());
    if (rc != SQLITE_ROW) {
        db.raise();
    }
    rowid = sqlite3_column_int64(select.get(), 0);
    return sqlite3_column_type(select.get(), 0) != SQLITE_NULL;
}

// Where the rows of `kind` and the kinds after it begin, found by binary search on rowid as if the kinds came in
// blocks in their order: every row before the returned rowid is of an earlier kind. Between low and high.
qint64 blockStart(SQLiteDatabase& db, qint64 low, qint64 high, Kind kind)
{
    SQLiteStatement probe(
        db, QStringLiteral("SELECT rowid, FileName FROM FileOutWrk WHERE rowid >= ? ORDER BY rowid LIMIT 1"));
    while (low < high) {
        // Row ids may lie anywhere in the 64-bit range: high - low would overflow.
        const qint64 middle = std::midpoint(low, high);
        sqlite3_bind_int64(probe.get(), 1, middle);
        const int rc = sqlite3_step(probe.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            db.raise();
        }
        if (rc == SQLITE_ROW && kindOf(probe.get(), 1) < kind) {
            low = sqlite3_column_int64(probe.get(), 0) + 1;
        } else {
            high = middle;
        }
        sqlite3_reset(probe.get());
    }
    return low;
}

// The work-table rows with rowid from `from` up to `to`, in rowid order, one at a time.
class Block
{
public:
    Block(SQLiteDatabase& db, qint64 from, qint64 to)
        : m_db(db)
        , m_select(db,
                   QStringLiteral("SELECT rowid, FileName, EmpKey, Record FROM FileOutWrk "
                                  "WHERE rowid >= ? AND rowid < ? ORDER BY rowid"))
    {
        sqlite3_bind_int64(m_select.get(), 1, from);
        sqlite3_bind_int64(m_select.get(), 2, to);
        next();
    }
    bool atEnd() const
    {
        return m_atEnd;
    }
    Kind kind() const
    {
        return m_kind;
    }
    qint64 empKey() const
    {
        return m_empKey;
    }
    sqlite3_stmt* row() const
    {
        return m_select.get();
    }
    void next()
    {
        const int rc = sqlite3_step(m_select.get());
        m_atEnd = rc != SQLITE_ROW;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            m_db.raise();
        }
        if (!m_atEnd) {
            m_kind = kindOf(m_select.get(), 1);
            m_empKey = sqlite3_column_int64(m_select.get(), 2);
        }
    }

private:
    SQLiteDatabase& m_db;
    SQLiteStatement m_select;
    bool m_atEnd = true;
    Kind m_kind = Kinds;
    qint64 m_empKey = 0;
};

// Inserts FileOut rows copied from the current row of a work-table query (FileName, EmpKey and Record in columns 1
// to 3), under a new sequence number, and adds each record to the file's lines on the way.
class Inserter
{
public:
    Inserter(SQLiteDatabase& db, ExportLines& lines)
        : m_db(db)
        , m_insert(db, QStringLiteral("INSERT INTO FileOut (SeqNo, FileName, EmpKey, Record) VALUES (?, ?, ?, ?)"))
        , m_lines(lines)
    {
    }
    void copy(qint64 seqNo, sqlite3_stmt* from)
    {
        sqlite3_stmt* insert = m_insert.get();
        sqlite3_bind_int64(insert, 1, seqNo);
        sqlite3_bind_value(insert, 2, sqlite3_column_value(from, 1));
        sqlite3_bind_value(insert, 3, sqlite3_column_value(from, 2));
        // A text record is bound where the query holds it, without a copy: the query stays on its row until the
        // insert has run.
        sqlite3_value* record = sqlite3_column_value(from, 3);
        const bool text = sqlite3_value_type(record) == SQLITE_TEXT;
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(record));
        const int size = sqlite3_value_bytes(record);
        if (text) {
            sqlite3_bind_text(insert, 4, bytes, size, SQLITE_STATIC);
        } else {
            sqlite3_bind_value(insert, 4, record);
        }
        const int rc = sqlite3_step(insert);
        sqlite3_reset(insert);
        done(m_db, rc);
        m_lines.add(seqNo, bytes, size);
    }

private:
    SQLiteDatabase& m_db;
    SQLiteStatement m_insert;
    ExportLines& m_lines;
};

// The work table as the W-2 builder queues it: RA, RE and the RW records in employee order, then the RO records in
// employee order, then RT, RU and RF. The three parts are found by binary search and RW and RO merged in one pass,
// which reads each record once, checks every row on the way and adds it to the file's lines. False, with nothing
// copied, as soon as a row does not fit that layout; lines then holds what was added up to there.
bool copyW2Queue(SQLiteDatabase& db, ExportLines& lines)
{
    qint64 first = 0;
    qint64 last = 0;
    if (!endRowid(db, "MIN", first) || !endRowid(db, "MAX", last)) {
        return true; // nothing queued, nothing to copy
    }
    if (last == std::numeric_limits<qint64>::max()) {
        return false;
    }
    const qint64 roStart = blockStart(db, first, last + 1, RO);
    const qint64 closingStart = blockStart(db, roStart, last + 1, RT);

    SQLiteTransaction transaction(db);
    Inserter out(db, lines);
    Block head(db, first, roStart);
    Block ro(db, roStart, closingStart);
    Block closing(db, closingStart, last + 1);

    qint64 roKey = std::numeric_limits<qint64>::min();
    auto roFits = [&] {
        if (ro.atEnd()) {
            return true;
        }
        if (ro.kind() != RO || ro.empKey() < roKey) {
            return false;
        }
        roKey = ro.empKey();
        return true;
    };
    if (!roFits()) {
        return false;
    }
    Kind previous = RA;
    qint64 rwKey = std::numeric_limits<qint64>::min();
    qint64 n = 3;
    for (; !head.atEnd(); head.next()) {
        const Kind kind = head.kind();
        if (kind > RW || kind < previous || (kind == RW && head.empKey() < rwKey)) {
            return false;
        }
        previous = kind;
        if (kind != RW) {
            out.copy(kind == RA ? 1 : 2, head.row());
            continue;
        }
        rwKey = head.empKey();
        out.copy(n++, head.row());
        // An RO of an employee without an RW is passed over, so that it cannot hold back the RO records after it.
        while (!ro.atEnd() && ro.empKey() < rwKey) {
            ro.next();
            if (!roFits()) {
                return false;
            }
        }
        if (!ro.atEnd() && ro.empKey() == rwKey) {
            out.copy(n++, ro.row());
            ro.next();
            if (!roFits()) {
                return false;
            }
        }
    }
    while (!ro.atEnd()) {
        ro.next();
        if (!roFits()) {
            return false;
        }
    }
    // Each closing record has its number whether or not the work table holds it.
    previous = RT;
    for (; !closing.atEnd(); closing.next()) {
        const Kind kind = closing.kind();
        if (kind < previous || kind > RF) {
            return false;
        }
        previous = kind;
        out.copy(n + (kind - RT), closing.row());
    }
    transaction.commit();
    return true;
}

// The work table when its numbers never decrease along the queue, as the 1099 builder queues them: queue order is
// file order, so each record is copied and added to the file's lines in one pass. False, with nothing copied, at
// the first number below the one before; lines then holds what was added up to there.
bool copyQueue(SQLiteDatabase& db, ExportLines& lines)
{
    SQLiteTransaction transaction(db);
    Inserter out(db, lines);
    SQLiteStatement select(db, QStringLiteral("SELECT SeqNo, FileName, EmpKey, Record FROM FileOutWrk ORDER BY rowid"));
    qint64 previous = std::numeric_limits<qint64>::min();
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const qint64 seqNo = sqlite3_column_int64(select.get(), 0);
        if (seqNo < previous) {
            return false;
        }
        previous = seqNo;
        out.copy(seqNo, select.get());
    }
    done(db, rc);
    transaction.commit();
    return true;
}

} // namespace

namespace ExportOrder
{

bool copyW2(SQLiteDatabase& db, ExportLines& lines)
{
    if (copyW2Queue(db, lines)) {
        return true;
    }
    // Any other work table: its order is worked out on the row ids first.
    std::array<std::vector<WorkRow>, Kinds> rows;
    {
        SQLiteStatement select(db, QStringLiteral("SELECT rowid, EmpKey, FileName FROM FileOutWrk ORDER BY rowid"));
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            const Kind kind = kindOf(select.get(), 2);
            if (kind != Kinds) {
                rows[kind].push_back({sqlite3_column_int64(select.get(), 0), sqlite3_column_int64(select.get(), 1)});
            }
        }
        done(db, rc);
    }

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
    return false;
}

bool copyBySeqNo(SQLiteDatabase& db, ExportLines& lines)
{
    if (copyQueue(db, lines)) {
        return true;
    }
    std::vector<Placed> order;
    {
        SQLiteStatement select(db, QStringLiteral("SELECT SeqNo, rowid FROM FileOutWrk ORDER BY rowid"));
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            order.push_back({sqlite3_column_int64(select.get(), 0), sqlite3_column_int64(select.get(), 1)});
        }
        done(db, rc);
    }
    std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) { return a.seqNo < b.seqNo; });
    copyInOrder(db, order);
    return false;
}

} // namespace ExportOrder
