#include "platform/SQLiteDatabase.h"

#include "support/VoviTest.h"

#include <QDir>

class SQLiteDatabaseTest : public VoviTest
{
};

TEST_F(SQLiteDatabaseTest, ConcatTreatsNullAsEmptyText)
{
    SQLiteDatabase& db = openAppDatabase();
    EXPECT_EQ(scalar(db, "SELECT CONCAT('Doe', ', ', NULL, ' ', 'Q')"), "Doe,  Q");
    EXPECT_EQ(scalar(db, "SELECT concat(NULL, NULL)"), "");
}

TEST_F(SQLiteDatabaseTest, BindsValuesAndReadsColumnsByNameIgnoringCase)
{
    SQLiteDatabase& db = openAppDatabase();
    db.ExecuteSQL("CREATE TABLE t (a text, b real, c int)");
    db.ExecuteSQL("INSERT INTO t VALUES (?, ?, ?)", {QString("O'Brien; DROP TABLE t"), QString("1234.5"), QVariant()});
    auto rows = db.SelectSQL("SELECT rowid AS Id, a, b, c FROM t WHERE rowid = ?", {qint64(1)});
    ASSERT_FALSE(rows->AfterLastRow());
    EXPECT_EQ(rows->Column("ID").StringValue(), "1");
    EXPECT_EQ(rows->Column("A").StringValue(), "O'Brien; DROP TABLE t");
    EXPECT_EQ(rows->Column("b").StringValue(), "1234.5");
    EXPECT_EQ(rows->Column("b").NativeValue().typeId(), QMetaType::Double);
    EXPECT_TRUE(rows->Column("c").IsNull());
    EXPECT_EQ(rows->Column("c").StringValue(), "");
    EXPECT_EQ(rows->Column("c").IntegerValue(), 0);
    try {
        rows->Column("Missing");
        FAIL() << "no exception";
    } catch (const InvalidArgumentException& e) {
        EXPECT_EQ(e.Message(), "No column with name Missing");
    }
    rows->MoveToNextRow();
    EXPECT_TRUE(rows->AfterLastRow());
}

TEST_F(SQLiteDatabaseTest, AddRowQuotesNamesAndReportsTheNewRowid)
{
    SQLiteDatabase& db = openAppDatabase();
    db.ExecuteSQL("CREATE TABLE 'Company' ([State] text, \"Odd\"\"Name\" text)");
    DatabaseRow row;
    row.setColumn("State", "NY");
    row.setColumn("Odd\"Name", "x");
    db.AddRow("Company", row);
    db.AddRow("Company", row);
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
    EXPECT_THROW(db.ExecuteScript("CREATE TABLE a (x); INSERT INTO b VALUES (1);"), DatabaseException);
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'a'"), "1");
}

TEST_F(SQLiteDatabaseTest, TransactionRollsBackUnlessCommitted)
{
    SQLiteDatabase& db = openAppDatabase();
    db.ExecuteSQL("CREATE TABLE t (x)");
    {
        SQLiteTransaction outer(db);
        db.ExecuteSQL("INSERT INTO t VALUES (1)");
        {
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
    QDir(m_dir->path()).mkdir("folder.db");
    SQLiteDatabase folder(tempPath("folder.db"));
    EXPECT_THROW(folder.CreateDatabase(), DatabaseException);

    SQLiteDatabase missing(tempPath("missing.db"));
    EXPECT_THROW(missing.Connect(), DatabaseException);
}
