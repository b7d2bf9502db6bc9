#pragma once

#include "platform/DatabaseException.h"
#include "platform/Prompt.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// Text as the file stores it, where QString would not keep its bytes: another program can store text that is not
// UTF-8 (the sqlite3 shell's import of a Windows-1252 file keeps its bytes), and UTF-8 decoding replaces each bad byte
// and drops a leading byte-order mark. Bound into a statement, it is text of exactly these bytes again, so that it
// finds the row it was read from, where the decoded text would find none.
struct StoredText
{
    QByteArray bytes;
    friend bool operator==(const StoredText& a, const StoredText& b)
    {
        return a.bytes == b.bytes;
    }
};
Q_DECLARE_METATYPE(StoredText)

// Whether QString::fromUtf8 of these bytes gives back exactly them as UTF-8.
bool decodesExactly(QByteArrayView bytes);

// One column value of the current row of a RowSet. NULL reads as empty text and as 0.
class DatabaseColumn
{
public:
    DatabaseColumn() = default;
    DatabaseColumn(QString name, QVariant value, QString text, qint64 integer)
        : m_name(std::move(name))
        , m_value(std::move(value))
        , m_text(std::move(text))
        , m_integer(integer)
    {
    }
    QString Name() const
    {
        return m_name;
    }
    // The value as SQLite converts it to text (a REAL with up to 15 significant digits).
    QString StringValue() const
    {
        return m_text;
    }
    // The value as SQLite converts it to an integer.
    qint64 IntegerValue() const
    {
        return m_integer;
    }
    // The stored value as SQLite keeps it (null QVariant for NULL): text as QString, or as StoredText where decoding
    // would change its bytes.
    QVariant NativeValue() const
    {
        return m_value;
    }
    bool IsNull() const
    {
        return m_value.isNull();
    }

private:
    QString m_name;
    QVariant m_value;
    QString m_text;
    qint64 m_integer = 0;
};

// Column/value pairs for SQLiteDatabase::AddRow, kept in the order they were first set.
class DatabaseRow
{
public:
    void setColumn(const QString& name, const QVariant& value);
    const QList<QPair<QString, QVariant>>& columns() const
    {
        return m_columns;
    }

private:
    QList<QPair<QString, QVariant>> m_columns;
};

// The result of a query, walked forward. The first row is current right after SelectSQL.
class RowSet
{
public:
    RowSet(sqlite3_stmt* stmt, sqlite3* db);
    ~RowSet();
    RowSet(const RowSet&) = delete;
    RowSet& operator=(const RowSet&) = delete;

    bool AfterLastRow() const
    {
        return m_done;
    }
    void MoveToNextRow();
    int ColumnCount() const;
    QString ColumnNameAt(int index) const;
    // Case-insensitive; throws InvalidArgumentException "No column with name X" for an unknown name.
    DatabaseColumn Column(const QString& name) const;
    int ColumnIndex(const QString& name) const; // -1 when missing
    DatabaseColumn ColumnAt(int index) const; // 0-based
    // Fast access for hot loops: the current row's column as text (NULL gives empty text).
    QString TextAt(int index) const;
    // The same text as SQLite stores it, which need not be UTF-8; valid until the next row.
    QByteArrayView BytesAt(int index) const;
    void Close();

private:
    void step();

    sqlite3_stmt* m_stmt = nullptr;
    sqlite3* m_db = nullptr;
    bool m_done = true;
};

struct SQLiteOpenOptions
{
    // For files the user picks: SQLite's defensive mode and an untrusted schema, so that nothing stored in the
    // file (triggers, views calling functions) runs with our statements.
    bool untrusted = false;
};

// One open database file, over the SQLite C API.
class SQLiteDatabase
{
public:
    using OpenOptions = SQLiteOpenOptions;

    SQLiteDatabase() = default;
    explicit SQLiteDatabase(QString file)
        : DatabaseFile(std::move(file))
    {
    }
    ~SQLiteDatabase();
    SQLiteDatabase(const SQLiteDatabase&) = delete;
    SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

    QString DatabaseFile;

    // Creates the file when it is missing and connects. Throws DatabaseException on failure.
    void CreateDatabase(const OpenOptions& options = {});
    // Connects to an existing file. Throws DatabaseException on failure.
    void Connect(const OpenOptions& options = {});
    void Close();
    bool IsConnected() const
    {
        return m_db != nullptr;
    }
    // True while the connection is inside a transaction (SQLite is out of autocommit mode).
    bool InTransaction() const;

    // How long every connection, open or opened later, waits for another program's lock before it reports
    // "database is locked". Tests shorten it.
    static constexpr int DefaultBusyTimeout = 5000;
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();
    // The file of an open connection that is inside a transaction; a null string when there is none.
    static QString fileInTransaction();
    // The file of an open connection that keeps a lock on it: inside a transaction, or with a statement that has
    // begun and not finished (an open RowSet). A null string when none does. While one does, a message that waits
    // for the user would shut every other program out of the file until the user answers.
    static QString fileHeld();

    // SQLite's PRAGMA data_version: a number that changes when another connection commits to the file (a write, a
    // VACUUM) and stays the same for this connection's own commits. Throws DatabaseException.
    qint64 DataVersion();

    // Runs one statement with its values bound in order. Throws DatabaseException.
    void ExecuteSQL(const QString& sql, const QVariantList& values = {});
    // Runs every statement of a multi-statement text in order. Throws DatabaseException.
    void ExecuteScript(const QString& sql);
    std::unique_ptr<RowSet> SelectSQL(const QString& sql, const QVariantList& values = {});
    // Inserts one row; names are quoted, values bound.
    void AddRow(const QString& table, const DatabaseRow& row);
    qint64 LastRowID() const;
    // The rows that this connection's last INSERT, UPDATE or DELETE touched. An update counts every row it matched,
    // also one whose values stayed the same, so 0 after an update of one rowid means that row is gone.
    qint64 ChangedRows() const;

    // The names of the result columns of a query, which is prepared and not run. Throws DatabaseException.
    QStringList ColumnNames(const QString& sql);

    // A statement prepared once and run many times (hot loops).
    sqlite3_stmt* prepare(const QString& sql);
    static void bindValues(sqlite3_stmt* stmt, const QVariantList& values, sqlite3* db);

    sqlite3* handle() const
    {
        return m_db;
    }
    [[noreturn]] void raise() const;

    // Quotes an identifier for SQL text: "name" with inner quotes doubled.
    static QString quoteIdentifier(const QString& name);

private:
    void open(int flags, const OpenOptions& options);

    sqlite3* m_db = nullptr;
};

// A transaction: commits with commit(), rolls back when it leaves scope without. Nests as savepoints. The outermost
// one takes the write lock as it begins (BEGIN IMMEDIATE), waiting out another program's write as a single statement
// does: a transaction that read first would be refused the lock at once, without a wait, when it came to write while
// another program was writing. However it ends, a commit that fails included, the outermost one leaves the
// connection in autocommit mode. While the outermost one is open, the messages of the work inside it are kept and
// shown once it has ended: a box that waited for the user inside it would keep the file locked until answered.
class SQLiteTransaction
{
public:
    enum class Intent
    {
        Write,
        // Reads alone, which another program's write does not hold up: the outermost one begins deferred.
        Read,
    };
    explicit SQLiteTransaction(SQLiteDatabase& db, Intent intent = Intent::Write);
    ~SQLiteTransaction();
    SQLiteTransaction(const SQLiteTransaction&) = delete;
    SQLiteTransaction& operator=(const SQLiteTransaction&) = delete;
    // Throws DatabaseException when the commit is refused; the transaction is rolled back then.
    void commit();
    // False once committed or rolled back, also when SQLite rolled the whole transaction back after an error.
    bool isOpen() const;

private:
    void rollback() noexcept;

    SQLiteDatabase& m_db;
    QString m_name;
    bool m_outermost = false;
    bool m_open = true;
    // Like every member, destroyed after the destructor's rollback, so the kept messages show once the file is free.
    std::optional<Prompt::HeldMessages> m_held;
};
