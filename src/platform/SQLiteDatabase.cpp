/*
 * Wraps the SQLite C library in three pieces: a connection (SQLiteDatabase), a forward-only result
 * (RowSet) and a nestable transaction (SQLiteTransaction). Every statement goes the same way:
 * prepare compiles it, bindValues fills its ? slots, and then either ExecuteSQL steps it to the
 * end or SelectSQL hands the statement to a RowSet, which owns it from then on and finalizes it in
 * Close. Each successful open adds the connection to openConnections and Close removes it;
 * setBusyTimeout, fileInTransaction and fileHeld walk that list. A transaction must be committed
 * explicitly, or its destructor rolls it back.
 */
#include "platform/SQLiteDatabase.h"

#include "platform/SQLiteStatement.h"

#include <algorithm>
#include <atomic>
#include <sqlite3.h>
#include <vector>

namespace
{
// SQLite before 3.44 has no CONCAT; our list queries use it. NULL arguments count as empty text.
void concatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Each argument is converted to text by SQLite and then measured, so the byte count matches
    // the converted form. For example, concat('a', NULL, 3) gives "a3".
    std::string out;
    for (int i = 0; i < argc; ++i) {
        const unsigned char* text = sqlite3_value_text(argv[i]);
        if (text) {
            out.append(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_value_bytes(argv[i])));
        }
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because out is destroyed when the function
    // returns.
    sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// The view points into SQLite's own memory and stays valid only until the next step, finalize or
// type conversion of that column. SQL NULL gives a null view.
QByteArrayView columnBytes(sqlite3_stmt* stmt, int index)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    if (!text) {
        return QByteArrayView();
    }
    return QByteArrayView(text, sqlite3_column_bytes(stmt, index));
}

QString columnText(sqlite3_stmt* stmt, int index)
{
    return QString::fromUtf8(columnBytes(stmt, index));
}

std::atomic<int> savepointCounter {0};
std::atomic<int> busyTimeoutMs {SQLiteDatabase::DefaultBusyTimeout};
// The program's open connections, for the check that no handler leaves a transaction open (UI thread only).
std::vector<const SQLiteDatabase*> openConnections;
} // namespace

// Text that fails this check is kept by ColumnAt as the raw bytes of a StoredText, which
// bindValues writes back unchanged instead of a re-encoded QString.
bool decodesExactly(QByteArrayView bytes)
{
    // Valid UTF-8 decodes to text that encodes back to the same bytes, but for the byte-order mark that the decoding
    // drops from the start.
    return bytes.isValidUtf8() && !bytes.startsWith("\xEF\xBB\xBF");
}

// A name matching an existing column in any letter case replaces that column's value and keeps its
// first spelling and position; otherwise the column is appended. For example, setColumn("Name", 1)
// then setColumn("NAME", 2) leaves one column, "Name" = 2.
void DatabaseRow::setColumn(const QString& name, const QVariant& value)
{
    for (auto& column : m_columns) {
        if (column.first.compare(name, Qt::CaseInsensitive) == 0) {
            column.second = value;
            return;
        }
    }
    m_columns.append({name, value});
}

// Takes ownership of stmt and steps once, so the first row, if any, is current as soon as the
// object exists. If that step fails, step() has already finalized the statement before the
// constructor throws.
RowSet::RowSet(sqlite3_stmt* stmt, sqlite3* db)
    : m_stmt(stmt)
    , m_db(db)
{
    m_done = false;
    step();
}

RowSet::~RowSet()
{
    Close();
}

// SQLITE_ROW leaves a row current; any other code ends the set. The error text is read before
// Close, and the statement is finalized before the throw, so a failed query leaves nothing open.
void RowSet::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        return;
    }
    m_done = true;
    if (rc != SQLITE_DONE) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        Close();
        throw DatabaseException(message, rc);
    }
}

// Does nothing after the last row or after Close.
void RowSet::MoveToNextRow()
{
    if (!m_done && m_stmt) {
        step();
    }
}

int RowSet::ColumnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString RowSet::ColumnNameAt(int index) const
{
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, index)) : QString();
}

// A linear scan on every call that returns the first case-insensitive match, or -1.
int RowSet::ColumnIndex(const QString& name) const
{
    const int count = ColumnCount();
    for (int i = 0; i < count; ++i) {
        if (ColumnNameAt(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

DatabaseColumn RowSet::Column(const QString& name) const
{
    const int index = ColumnIndex(name);
    if (index < 0) {
        throw InvalidArgumentException(QStringLiteral("No column with name ") + name);
    }
    return ColumnAt(index);
}

// Unlike TextAt and BytesAt, this throws past the last row. The value keeps the storage class,
// while text and integer hold SQLite's conversions. For SQL NULL, value and text stay null and
// integer is 0. For REAL 2.5, the text is "2.5" and the integer is 2.
DatabaseColumn RowSet::ColumnAt(int index) const
{
    if (!m_stmt || m_done || index < 0 || index >= ColumnCount()) {
        throw InvalidArgumentException(QStringLiteral("No column at index ") + QString::number(index));
    }
    QVariant value;
    QString text;
    bool textRead = false;
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        value = static_cast<qlonglong>(sqlite3_column_int64(m_stmt, index));
        break;
    case SQLITE_FLOAT:
        value = sqlite3_column_double(m_stmt, index);
        break;
    case SQLITE_TEXT: {
        // Decoded once, for the value and the text (a filing reads millions of columns).
        const QByteArrayView bytes = columnBytes(m_stmt, index);
        text = QString::fromUtf8(bytes);
        textRead = true;
        if (decodesExactly(bytes)) {
            value = text;
        } else {
            value = QVariant::fromValue(StoredText {bytes.toByteArray()});
        }
        break;
    }
    case SQLITE_BLOB:
        value = QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, index)),
                           sqlite3_column_bytes(m_stmt, index));
        break;
    default:
        break;
    }
    // The integer and the text are read after the native value: SQLite converts in place, never the other way.
    const qint64 integer = sqlite3_column_int64(m_stmt, index);
    // TEXT was already decoded above. NULL keeps a null text, so callers can tell it from an empty
    // string.
    if (!textRead && !value.isNull()) {
        text = columnText(m_stmt, index);
    }
    return DatabaseColumn(ColumnNameAt(index), value, text, integer);
}

// No type check and no index check: a cheap path for loops that only need the text.
QString RowSet::TextAt(int index) const
{
    if (!m_stmt || m_done) {
        return QString();
    }
    return columnText(m_stmt, index);
}

// The view is valid only until the next MoveToNextRow or Close, so copy it before moving on.
QByteArrayView RowSet::BytesAt(int index) const
{
    if (!m_stmt || m_done) {
        return QByteArrayView();
    }
    return columnBytes(m_stmt, index);
}

// Can be called more than once: the statement is finalized only the first time.
void RowSet::Close()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    m_done = true;
}

SQLiteDatabase::~SQLiteDatabase()
{
    Close();
}

// Masking to the low byte keeps extended codes counting. For example, 517 & 0xff = 5, which is
// SQLITE_BUSY.
bool DatabaseException::IsBusy() const
{
    const int primary = m_code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Always throws. It is called right after a failed call, so sqlite3_errcode still describes that
// failure.
void SQLiteDatabase::raise() const
{
    if (!m_db) {
        throw DatabaseException(QStringLiteral("database is not open"));
    }
    throw DatabaseException(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_errcode(m_db));
}

void SQLiteDatabase::open(int flags, const OpenOptions& options)
{
    // Reopening releases the previous handle first, so a connection is never listed twice.
    Close();
    sqlite3* db = nullptr;
    const QByteArray path = DatabaseFile.toUtf8();
    // Each connection is used by one thread only: without SQLite's per-connection mutex, every call of a hot loop
    // (a filing reads millions of column values) skips a lock and an unlock.
    const int rc = sqlite3_open_v2(path.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may return a handle even when the open fails. Its message is taken before that
        // handle is closed; without a handle, the code's generic text is used.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DatabaseException(message, rc);
    }
    // With extended codes off, Code() sees primary codes from this connection.
    sqlite3_extended_result_codes(db, 0);
    // A short read or write by another program (a backup tool, a database browser) is waited for.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Defensive mode turns off features that let SQL alter the file's structure directly. An
    // untrusted schema may not call functions with side effects from views or triggers.
    if (options.untrusted) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }
    if (sqlite3_libversion_number() < 3044000) {
        sqlite3_create_function_v2(db,
                                   "concat",
                                   -1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr,
                                   concatFunction,
                                   nullptr,
                                   nullptr,
                                   nullptr);
    }
    // The connection is registered only after every step has succeeded, so a failed open never
    // appears in the list.
    m_db = db;
    openConnections.push_back(this);
}

void SQLiteDatabase::CreateDatabase(const OpenOptions& options)
{
    open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options);
}

void SQLiteDatabase::Connect(const OpenOptions& options)
{
    open(SQLITE_OPEN_READWRITE, options);
}

bool SQLiteDatabase::InTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

// The stored value applies to connections opened later; the loop applies it to those already open.
void SQLiteDatabase::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs = milliseconds;
    for (const SQLiteDatabase* db : openConnections) {
        sqlite3_busy_timeout(db->m_db, milliseconds);
    }
}

int SQLiteDatabase::busyTimeout()
{
    return busyTimeoutMs;
}

// Returns a null QString when no connection is in a transaction. A connection with no file name
// gives "" instead, which is not null, so HandlerScope's isNull check still catches it.
QString SQLiteDatabase::fileInTransaction()
{
    for (const SQLiteDatabase* db : openConnections) {
        if (db->InTransaction()) {
            return db->DatabaseFile.isNull() ? QStringLiteral("") : db->DatabaseFile;
        }
    }
    return QString();
}

// Besides open transactions, this counts a statement that has stepped and not yet been reset or
// finalized. A RowSet still partway through its rows is such a statement.
QString SQLiteDatabase::fileHeld()
{
    for (const SQLiteDatabase* db : openConnections) {
        bool held = db->InTransaction();
        for (sqlite3_stmt* stmt = sqlite3_next_stmt(db->m_db, nullptr); stmt && !held;
             stmt = sqlite3_next_stmt(db->m_db, stmt)) {
            held = sqlite3_stmt_busy(stmt) != 0;
        }
        if (held) {
            return db->DatabaseFile.isNull() ? QStringLiteral("") : db->DatabaseFile;
        }
    }
    return QString();
}

qint64 SQLiteDatabase::DataVersion()
{
    auto rows = SelectSQL(QStringLiteral("PRAGMA data_version"));
    return rows->AfterLastRow() ? 0 : rows->ColumnAt(0).IntegerValue();
}

void SQLiteDatabase::Close()
{
    if (m_db) {
        // Unlisted before closing. sqlite3_close_v2 defers the real close while any statement is
        // still unfinalized.
        openConnections.erase(std::remove(openConnections.begin(), openConnections.end(), this), openConnections.end());
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// Only the first statement of sql is compiled, and the rest is ignored. Empty or comment-only text
// compiles to no statement without an error, which is why a null stmt is checked separately.
sqlite3_stmt* SQLiteDatabase::prepare(const QString& sql)
{
    if (!m_db) {
        raise();
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK) {
        raise();
    }
    if (!stmt) {
        throw DatabaseException(QStringLiteral("not an SQL statement"));
    }
    return stmt;
}

// Prepares without stepping, so a query's column names can be read without running it.
QStringList SQLiteDatabase::ColumnNames(const QString& sql)
{
    const SQLiteStatement statement(*this, sql);
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
        names << QString::fromUtf8(sqlite3_column_name(statement.get(), i));
    }
    return names;
}

// SQLite's slots are 1-based: values[0] fills the first ?. StoredText is tested before typeId so
// its raw bytes go back unchanged. Bool true binds as 1, QByteArray binds as a blob, and every
// other type binds as its toString text.
void SQLiteDatabase::bindValues(sqlite3_stmt* stmt, const QVariantList& values, sqlite3* db)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        int rc = SQLITE_OK;
        const int slot = i + 1;
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt, slot);
        } else if (value.metaType() == QMetaType::fromType<StoredText>()) {
            const QByteArray bytes = value.value<StoredText>().bytes;
            rc = sqlite3_bind_text(stmt, slot, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        } else {
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(stmt, slot, value.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(stmt, slot, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(stmt, slot, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, slot, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            throw DatabaseException(QString::fromUtf8(sqlite3_errmsg(db)), rc);
        }
    }
}

void SQLiteDatabase::ExecuteSQL(const QString& sql, const QVariantList& values)
{
    // The statement is finalized on every path, including a failed bind, so no statement stays
    // open on the connection.
    sqlite3_stmt* stmt = prepare(sql);
    try {
        bindValues(stmt, values, m_db);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) { }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        raise();
    }
}

// Runs every statement in sql, unlike ExecuteSQL, but binds no values. It stops at the first
// error, and statements before it stay done unless a transaction rolls them back.
void SQLiteDatabase::ExecuteScript(const QString& sql)
{
    if (!m_db) {
        raise();
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_free(error);
        throw DatabaseException(message, rc);
    }
}

std::unique_ptr<RowSet> SQLiteDatabase::SelectSQL(const QString& sql, const QVariantList& values)
{
    sqlite3_stmt* stmt = prepare(sql);
    try {
        bindValues(stmt, values, m_db);
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    // From here the RowSet owns stmt, and its constructor may already throw from the first step.
    return std::make_unique<RowSet>(stmt, m_db);
}

// Names are quoted and values bound, never pasted into the text. For columns a and b of table t,
// this runs INSERT INTO "t" ("a", "b") VALUES (?, ?); a row without columns inserts DEFAULT
// VALUES.
void SQLiteDatabase::AddRow(const QString& table, const DatabaseRow& row)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& column : row.columns()) {
        names << quoteIdentifier(column.first);
        marks << QStringLiteral("?");
        values << column.second;
    }
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table);
    if (names.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
            + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    ExecuteSQL(sql, values);
}

qint64 SQLiteDatabase::LastRowID() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

qint64 SQLiteDatabase::ChangedRows() const
{
    return m_db ? sqlite3_changes64(m_db) : 0;
}

// Doubles each inner quote. For example, my"col becomes "my""col".
QString SQLiteDatabase::quoteIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// The counter makes each savepoint name unique across connections and threads. The outermost level
// uses BEGIN IMMEDIATE for writes, so another program's lock shows up here, before any work,
// rather than partway through. The held messages then wait until the lock is given up.
SQLiteTransaction::SQLiteTransaction(SQLiteDatabase& db, Intent intent)
    : m_db(db)
    , m_name(QStringLiteral("vovi_sp%1").arg(++savepointCounter))
    , m_outermost(!db.InTransaction())
{
    if (!m_outermost) {
        m_db.ExecuteSQL(QStringLiteral("SAVEPOINT ") + m_name);
    } else {
        m_db.ExecuteSQL(intent == Intent::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        m_held.emplace();
    }
}

SQLiteTransaction::~SQLiteTransaction()
{
    if (m_open) {
        rollback();
    }
}

bool SQLiteTransaction::isOpen() const
{
    // SQLite ends the whole transaction by itself after some errors (a full disk among them).
    return m_open && m_db.InTransaction();
}

// Marked closed first, so the destructor never tries again. If SQLite already ended the
// transaction, there is nothing to undo.
void SQLiteTransaction::rollback() noexcept
{
    m_open = false;
    sqlite3* db = m_db.handle();
    if (!db || sqlite3_get_autocommit(db)) {
        return;
    }
    // The outermost level ends with ROLLBACK, which SQLite never refuses for another program's lock.
    if (m_outermost) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    const QByteArray name = m_name.toUtf8();
    // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; RELEASE then removes
    // it.
    sqlite3_exec(db, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
}

// A second call does nothing. An inner level's RELEASE only merges its changes into the outer
// level; only the outermost COMMIT writes them to the file.
void SQLiteTransaction::commit()
{
    if (!m_open) {
        return;
    }
    if (!isOpen()) {
        m_open = false;
        throw DatabaseException(QStringLiteral("the changes were undone by an earlier error"));
    }
    sqlite3* db = m_db.handle();
    const QByteArray sql = m_outermost ? QByteArray("COMMIT") : "RELEASE " + m_name.toUtf8();
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A refused commit (another program still reading) must not leave the transaction open: every later
        // statement would join it and be lost when the program closes. The rollback resets SQLite's error, so the
        // message is taken first.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        rollback();
        throw DatabaseException(message, rc);
    }
    m_open = false;
    // Set only at the outermost level, so kept messages appear once the lock is released. After a
    // rollback, they appear when this object is destroyed.
    if (m_held) {
        m_held->show();
    }
}
