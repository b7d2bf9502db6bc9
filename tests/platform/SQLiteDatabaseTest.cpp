/*
 * Exercises SQLiteDatabase against a database file opened through the VoviTest fixture. It covers
 * value binding, column lookup by name, text that UTF-8 decoding would change, quoted names in
 * AddRow, error messages and result codes, and nested SQLiteTransaction rollback. It also checks
 * behaviour while LockHolder holds a reader or writer lock on the same file, as another program
 * would. The static setBusyTimeout shortens lock waits so that refused operations fail in
 * milliseconds.
 */
#include "platform/SQLiteDatabase.h"

#include "support/LockHolder.h"
#include "support/VoviTest.h"

#include <QDir>

#include <functional>
#include <optional>
#include <sqlite3.h>

class SQLiteDatabaseTest : public VoviTest
{
};

TEST_F(SQLiteDatabaseTest, ConcatTreatsNullAsEmptyText)
{
    SQLiteDatabase& db = openAppDatabase();
    // NULL adds nothing, so the ", " and " " pieces meet and leave two spaces between the comma
    // and Q.
    EXPECT_EQ(scalar(db, "SELECT CONCAT('Doe', ', ', NULL, ' ', 'Q')"), "Doe,  Q");
    // All-NULL arguments give empty text, not NULL.
    EXPECT_EQ(scalar(db, "SELECT concat(NULL, NULL)"), "");
}

TEST_F(SQLiteDatabaseTest, BindsValuesAndReadsColumnsByNameIgnoringCase)
{
    SQLiteDatabase& db = openAppDatabase();
    db.ExecuteSQL("CREATE TABLE t (a text, b real, c int)");
    // The text goes in as a bound value, so its quote and semicolon are stored as characters and
    // never run as SQL; an invalid QVariant binds NULL.
    db.ExecuteSQL("INSERT INTO t VALUES (?, ?, ?)", {QString("O'Brien; DROP TABLE t"), QString("1234.5"), QVariant()});
    auto rows = db.SelectSQL("SELECT rowid AS Id, a, b, c FROM t WHERE rowid = ?", {qint64(1)});
    ASSERT_FALSE(rows->AfterLastRow());
    // The alias Id is found as ID, because column lookup ignores case.
    EXPECT_EQ(rows->Column("ID").StringValue(), "1");
    EXPECT_EQ(rows->Column("A").StringValue(), "O'Brien; DROP TABLE t");
    EXPECT_EQ(rows->Column("b").StringValue(), "1234.5");
    // Column b is declared real, so the bound text 1234.5 is stored as a REAL and comes back as a
    // double.
    EXPECT_EQ(rows->Column("b").NativeValue().typeId(), QMetaType::Double);
    EXPECT_TRUE(rows->Column("c").IsNull());
    // A NULL reads as empty text and as zero, while IsNull still tells it apart.
    EXPECT_EQ(rows->Column("c").StringValue(), "");
    EXPECT_EQ(rows->Column("c").IntegerValue(), 0);
    try {
        rows->Column("Missing");
        FAIL() << "no exception";
    } catch (const InvalidArgumentException& e) {
        EXPECT_EQ(e.Message(), "No column with name Missing");
    }
    // Only one row matches rowid 1, so the next move leaves the cursor past the end.
    rows->MoveToNextRow();
    EXPECT_TRUE(rows->AfterLastRow());
}

// Text that UTF-8 decoding would change (bytes that are not UTF-8, as another program's Windows-1252 import stores
// them, or a leading byte-order mark) is read as it is stored, and bound back it finds its row; other text is a
// QString.
TEST_F(SQLiteDatabaseTest, TextReadsAndBindsBackAsStored)
{
    SQLiteDatabase& db = openAppDatabase();
    db.ExecuteSQL("CREATE TABLE t (a text)");
    const struct
    {
        const char* stored;
        bool asStored;
        QString shown;
    } cases[] = {{"X'53747261DF65'", true, QStringLiteral("Stra\uFFFDe")},
                 {"X'EFBBBF416E6E'", true, "Ann"},
                 {"X'53747261C39F65'", false, QStringLiteral("Stra\u00DFe")},
                 {"X'416EEFBBBF6E'", false, QStringLiteral("An\uFEFFn")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        db.ExecuteSQL(QStringLiteral("DELETE FROM t"));
        // The cast stores the literal's bytes as text unchanged; the second row, other, shows that
        // the lookups below match only row 1.
        db.ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (CAST(%1 AS TEXT)), ('other')").arg(c.stored));
        auto rows = db.SelectSQL("SELECT a FROM t WHERE rowid = 1");
        const DatabaseColumn a = rows->ColumnAt(0);
        // The statement is finished before the value is used, so the column value must stand on
        // its own.
        rows.reset();
        EXPECT_EQ(a.StringValue(), c.shown);
        // Only text that decoding would change is kept as StoredText; the rest is a plain QString.
        EXPECT_EQ(a.NativeValue().metaType() == QMetaType::fromType<StoredText>(), c.asStored);
        // Binding the native value back finds the row in every case.
        EXPECT_EQ(scalar(db, "SELECT group_concat(rowid) FROM t WHERE a = ?", {a.NativeValue()}), "1");
        // Binding the shown QString finds nothing for stored text, since decoding changed its
        // bytes, but finds the row for ordinary text.
        EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM t WHERE a = ?", {a.StringValue()}), c.asStored ? "0" : "1");
    }
}

TEST_F(SQLiteDatabaseTest, AddRowQuotesNamesAndReportsTheNewRowid)
{
    SQLiteDatabase& db = openAppDatabase();
    // The table name is single-quoted, the first column bracketed, and the second column's name
    // contains a double quote, written doubled.
    db.ExecuteSQL("CREATE TABLE 'Company' ([State] text, \"Odd\"\"Name\" text)");
    DatabaseRow row;
    row.setColumn("State", "NY");
    // AddRow must quote this name itself, doubling its quote, or the insert would fail.
    row.setColumn("Odd\"Name", "x");
    db.AddRow("Company", row);
    db.AddRow("Company", row);
    // Two inserts into a new table give rowids 1 and 2.
    EXPECT_EQ(db.LastRowID(), 2);
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM Company WHERE State = 'NY'"), "2");
}

TEST_F(SQLiteDatabaseTest, ErrorsCarrySqlitesMessage)
{
    SQLiteDatabase& db = openAppDatabase();
    try {
        db.ExecuteSQL("SELECT * FROM Nowhere");
        FAIL() << "no exception";
    } catch (const DatabaseException& e) {
        EXPECT_EQ(e.Message(), "no such table: Nowhere");
    }
    // The script's second statement fails on a missing table. The next line shows that the first
    // statement's table stays, so statements before the failure are not undone.
    EXPECT_THROW(db.ExecuteScript("CREATE TABLE a (x); INSERT INTO b VALUES (1);"), DatabaseException);
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'a'"), "1");
}

// The caller tells another program's lock from other failures by the code, wherever SQLite refused.
TEST_F(SQLiteDatabaseTest, ErrorsCarrySqlitesResultCode)
{
    // Lock waits last 20 ms, so the busy cases fail quickly.
    SQLiteDatabase::setBusyTimeout(20);
    SQLiteDatabase& db = openAppDatabase();
    db.ExecuteSQL("CREATE TABLE t (x)");
    // Caps any string or blob on this connection at 100 bytes, so binding 101 characters is
    // refused with SQLITE_TOOBIG.
    sqlite3_limit(db.handle(), SQLITE_LIMIT_LENGTH, 100);
    const struct
    {
        const char* name;
        std::optional<LockHolder::Kind> otherProgram;
        std::function<void()> run;
        int code;
    } cases[] = {
        {"statement", {}, [&] { db.ExecuteSQL("SELECT * FROM Nowhere"); }, SQLITE_ERROR},
        {"binding", {}, [&] { db.ExecuteSQL("INSERT INTO t VALUES (?)", {QString(101, 'x')}); }, SQLITE_TOOBIG},
        {"script",
         {},
         [&] { db.ExecuteScript("INSERT INTO t VALUES (1); INSERT INTO Nowhere VALUES (1);"); },
         SQLITE_ERROR},
        {"script on a locked file",
         LockHolder::Kind::Writer,
         [&] { db.ExecuteScript("INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);"); },
         SQLITE_BUSY},
        {"commit while another program reads",
         LockHolder::Kind::Reader,
         [&] {
             SQLiteTransaction transaction(db);
             db.ExecuteSQL("INSERT INTO t VALUES (1)");
             transaction.commit();
         },
         SQLITE_BUSY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The other program's lock lives for one case only and is released when other goes out of
        // scope.
        std::optional<LockHolder> other;
        if (c.otherProgram) {
            other.emplace(db.DatabaseFile, *c.otherProgram);
        }
        try {
            c.run();
            ADD_FAILURE() << "no exception";
        } catch (const DatabaseException& e) {
            EXPECT_EQ(e.Code(), c.code) << e.Message().toStdString();
            // IsBusy is true exactly for the busy code.
            EXPECT_EQ(e.IsBusy(), c.code == SQLITE_BUSY);
        }
    }
}

TEST_F(SQLiteDatabaseTest, TransactionRollsBackUnlessCommitted)
{
    SQLiteDatabase& db = openAppDatabase();
    db.ExecuteSQL("CREATE TABLE t (x)");
    {
        SQLiteTransaction outer(db);
        db.ExecuteSQL("INSERT INTO t VALUES (1)");
        {
            // The inner transaction ends without a commit, so its insert of 2 is undone while the
            // outer one commits 1; the dropped transaction below undoes 3.
            SQLiteTransaction inner(db);
            db.ExecuteSQL("INSERT INTO t VALUES (2)");
        }
        outer.commit();
    }
    {
        SQLiteTransaction dropped(db);
        db.ExecuteSQL("INSERT INTO t VALUES (3)");
    }
    EXPECT_EQ(scalar(db, "SELECT group_concat(x) FROM t"), "1");
}

TEST_F(SQLiteDatabaseTest, OpeningFailuresAreReported)
{
    // A directory at the database path cannot be created as a database.
    QDir(m_dir->path()).mkdir("folder.db");
    SQLiteDatabase folder(tempPath("folder.db"));
    EXPECT_THROW(folder.CreateDatabase(), DatabaseException);

    SQLiteDatabase missing(tempPath("missing.db"));
    // Connect on a missing file throws rather than creating it.
    EXPECT_THROW(missing.Connect(), DatabaseException);
}

// Another program reads the file while a transaction commits: the commit is refused, but the transaction is over,
// so that what is written next is saved by itself instead of joining a transaction that nothing ends.
TEST_F(SQLiteDatabaseTest, RefusedCommitEndsTheTransaction)
{
    SQLiteDatabase::setBusyTimeout(20);
    SQLiteDatabase& db = openAppDatabase();
    db.ExecuteSQL("CREATE TABLE t (x)");
    const struct
    {
        const char* name;
        std::function<void(SQLiteDatabase&)> run;
    } cases[] = {
        {"commit",
         [](SQLiteDatabase& d) {
             SQLiteTransaction transaction(d);
             d.ExecuteSQL("INSERT INTO t VALUES (1)");
             transaction.commit();
         }},
        {"nested commits",
         [](SQLiteDatabase& d) {
             SQLiteTransaction outer(d);
             {
                 SQLiteTransaction inner(d);
                 d.ExecuteSQL("INSERT INTO t VALUES (1)");
                 inner.commit();
             }
             outer.commit();
         }},
        {"dropped",
         [](SQLiteDatabase& d) {
             SQLiteTransaction transaction(d);
             d.ExecuteSQL("INSERT INTO t VALUES (1)");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The reader holds its lock only for this case, so the write after the block no longer
            // meets it.
            LockHolder reader(db.DatabaseFile, LockHolder::Kind::Reader);
            try {
                c.run(db);
                // Only the dropped case is expected to return; both commit cases must throw.
                EXPECT_STREQ(c.name, "dropped") << "the commit did not fail";
            } catch (const DatabaseException& e) {
                EXPECT_EQ(e.Message(), "database is locked");
            }
            // Autocommit on means no transaction is left open on the connection, whatever the case
            // did.
            EXPECT_TRUE(sqlite3_get_autocommit(db.handle()));
        }
        db.ExecuteSQL("INSERT INTO t VALUES (2)");
    }
    // Reconnecting reads back only what reached the file.
    db.Close();
    db.Connect();
    // Each case adds one 2 and no 1, since every refused or dropped transaction was rolled back.
    EXPECT_EQ(scalar(db, "SELECT group_concat(x) FROM t"), "2,2,2");
    EXPECT_EQ(scalar(db, "PRAGMA integrity_check"), "ok");
}

// A short read by another program makes a write wait rather than fail; a lock held longer than the wait fails it.
TEST_F(SQLiteDatabaseTest, WritesWaitForAShortLock)
{
    SQLiteDatabase& db = openAppDatabase();
    db.ExecuteSQL("CREATE TABLE t (x)");
    for (const auto kind : {LockHolder::Kind::Reader, LockHolder::Kind::Writer}) {
        LockHolder other(db.DatabaseFile, kind);
        // The other program lets go after 100 ms, within the wait, so the commit succeeds with
        // both a reader and a writer.
        other.releaseAfter(std::chrono::milliseconds(100));
        SQLiteTransaction transaction(db);
        db.ExecuteSQL("INSERT INTO t VALUES (1)");
        EXPECT_NO_THROW(transaction.commit());
    }
    // One row for each of the two lock kinds.
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM t"), "2");

    // Another program is writing when a transaction that reads before it writes begins (a Save's check, a build's).
    {
        // This holder has a write under way: its row is inserted but commits only after 300 ms.
        LockHolder writing(db.DatabaseFile, LockHolder::Kind::Writing);
        writing.execute("INSERT INTO t VALUES ('other')");
        writing.commitAfter(std::chrono::milliseconds(300));
        SQLiteTransaction transaction(db);
        // The count sees the other program's row, so this transaction's read comes after that
        // commit rather than from the state before it.
        EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM t WHERE x = 'other'"), "1");
        db.ExecuteSQL("INSERT INTO t VALUES (1)");
        EXPECT_NO_THROW(transaction.commit());
    }
    // In rowid order: the two rows from the loop, the other program's row, then this
    // transaction's.
    EXPECT_EQ(scalar(db, "SELECT group_concat(x) FROM t"), "1,1,other,1");

    // A connection made after the wait drops to 20 ms meets a writer that does not let go in time,
    // and its insert fails.
    SQLiteDatabase::setBusyTimeout(20);
    SQLiteDatabase later(db.DatabaseFile);
    later.Connect();
    LockHolder writer(db.DatabaseFile, LockHolder::Kind::Writer);
    try {
        later.ExecuteSQL("INSERT INTO t VALUES (3)");
        ADD_FAILURE() << "no exception";
    } catch (const DatabaseException& e) {
        EXPECT_EQ(e.Message(), "database is locked");
    }
}
