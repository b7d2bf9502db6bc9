#include "app/VellumcordLite.h"
#include "data/utlData.h"
#include "platform/SQLiteDatabase.h"
#include "support/LockHolder.h"
#include "support/VoviTest.h"

#include <QFile>

class utlDataSchemaTest : public VoviTest
{
protected:
    static QStringList columnsOf(SQLiteDatabase& db, const QString& table)
    {
        QStringList names;
        for (auto rows = db.SelectSQL("SELECT name FROM PRAGMA_TABLE_INFO(?)", {table}); !rows->AfterLastRow();
             rows->MoveToNextRow()) {
            names << rows->ColumnAt(0).StringValue();
        }
        return names;
    }
    static QString count(SQLiteDatabase& db, const QString& table)
    {
        // The name is pasted into the statement, so it is quoted first.
        return scalar(db, "SELECT COUNT(*) FROM " + SQLiteDatabase::quoteIdentifier(table));
    }
};

TEST_F(utlDataSchemaTest, CreatesTheNineTablesWithTheirColumnsAndDefaults)
{
    SQLiteDatabase& db = openAppDatabase();
    ASSERT_TRUE(utlData::createTables(&db));
    // sqlite_master holds exactly these nine names, so createTables makes no indexes or views
    // beside them.
    EXPECT_EQ(scalar(db, "SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master ORDER BY name)"),
              "Company Employee FileLayout FileOut FileOutWrk Params Params1099 Preparer Vendor");

    const QStringList employee = columnsOf(db, "Employee");
    // Employee has 60 columns, with RetirePlan at index 31.
    ASSERT_EQ(employee.size(), 60);
    EXPECT_EQ(employee.first(), "FirstName");
    EXPECT_EQ(employee.mid(31, 3), QStringList({"RetirePlan", "Statutory", "ThirdParty"}));
    EXPECT_EQ(employee.last(), "ISTax");
    const QStringList vendor = columnsOf(db, "Vendor");
    ASSERT_EQ(vendor.size(), 37);
    EXPECT_EQ(vendor.at(1), "TINType");
    EXPECT_EQ(vendor.last(), "CombineFedStateCd");
    EXPECT_EQ(columnsOf(db, "Company").at(4), "State");
    EXPECT_EQ(columnsOf(db, "Preparer").first(), "Preparer");

    // Across all tables, only these three columns declare a default.
    EXPECT_EQ(scalar(db,
                     "SELECT group_concat(m.name || '.' || p.name, ' ') FROM sqlite_master m, "
                     "PRAGMA_TABLE_INFO(m.name) p WHERE p.dflt_value IS NOT NULL"),
              "Employee.RetirePlan Employee.Statutory Employee.ThirdParty");
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(utlDataSchemaTest, RunningAgainKeepsTablesColumnsAndRows)
{
    SQLiteDatabase& db = openAppDatabase();
    // An older file whose Company table has other columns: there is no migration.
    db.ExecuteSQL("CREATE TABLE Company (CompanyName text, Legacy text)");
    db.ExecuteSQL("INSERT INTO Company VALUES ('Acme', 'x')");
    // createTables leaves the existing Company untouched and adds the missing tables; the second
    // run keeps the Employee row.
    ASSERT_TRUE(utlData::createTables(&db));
    db.ExecuteSQL("INSERT INTO Employee (LastName) VALUES ('Doe')");
    ASSERT_TRUE(utlData::createTables(&db));

    EXPECT_EQ(columnsOf(db, "Company"), QStringList({"CompanyName", "Legacy"}));
    EXPECT_EQ(scalar(db, "SELECT Legacy FROM Company"), "x");
    // "Doe0" shows RetirePlan's default of 0 filled in.
    EXPECT_EQ(scalar(db, "SELECT LastName || RetirePlan FROM Employee"), "Doe0");
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(utlDataSchemaTest, AFileThatIsNotADatabaseGivesOneMessage)
{
    const QString path = tempPath("notes.db");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file without a SQLite header.
    file.write(QByteArray(4096, 'x'));
    file.close();
    SQLiteDatabase db(path);
    db.Connect();

    // The error appears at createTables as one "Table Create Error: " message.
    EXPECT_FALSE(utlData::createTables(&db));
    EXPECT_EQ(prompt().takeMessages(), QStringList("Table Create Error: file is not a database"));
}

TEST_F(utlDataSchemaTest, EveryRoutineRefusesANullHandleWithTheGuardsMessageAlone)
{
    EXPECT_FALSE(utlData::IsDbOpen(nullptr));
    EXPECT_FALSE(utlData::createTables(nullptr));
    EXPECT_FALSE(utlData::clearDb(nullptr));
    EXPECT_FALSE(utlData::backupDb(nullptr));
    // Four calls, four copies of the guard's message and nothing else.
    EXPECT_EQ(prompt().takeMessages(), QStringList(4, "You are not connected to the database!"));

    SQLiteDatabase db;
    EXPECT_TRUE(utlData::IsDbOpen(&db)); // a handle is enough; the guard does not ask for a connection
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

class utlDataClearDbTest : public utlDataSchemaTest
{
protected:
    void SetUp() override
    {
        utlDataSchemaTest::SetUp();
        SQLiteDatabase& db = openAppDatabase();
        ASSERT_TRUE(utlData::createTables(&db));
        for (const char* table : {"Company",
                                  "Employee",
                                  "FileOut",
                                  "Params",
                                  "Params1099",
                                  "Vendor",
                                  "Preparer",
                                  "FileLayout",
                                  "FileOutWrk"}) {
            // Two default rows in each of the nine tables, so every count starts at 2.
            for (int i = 0; i < 2; ++i) {
                db.ExecuteSQL(QString("INSERT INTO %1 DEFAULT VALUES").arg(table));
            }
        }
    }
    // clearDb must empty these six and leave the other three.
    const QStringList cleared {"Company", "Employee", "FileOut", "Params", "Params1099", "Vendor"};
    const QStringList kept {"Preparer", "FileLayout", "FileOutWrk"};
};

TEST_F(utlDataClearDbTest, EmptiesOneCompanysTablesAndKeepsTheRest)
{
    // The rows inserted in SetUp are visible through App().gDB, so this is the connection SetUp
    // filled.
    SQLiteDatabase& db = *App().gDB;
    ASSERT_TRUE(utlData::clearDb(&db));
    for (const QString& table : cleared) {
        EXPECT_EQ(count(db, table), "0") << table.toStdString();
    }
    for (const QString& table : kept) {
        EXPECT_EQ(count(db, table), "2") << table.toStdString();
    }
    // No key is declared, so an emptied table numbers its rows from 1 again.
    db.ExecuteSQL("INSERT INTO Employee (LastName) VALUES ('Doe')");
    EXPECT_EQ(db.LastRowID(), 1);

    // A second clear on emptied tables still succeeds.
    EXPECT_TRUE(utlData::clearDb(&db));
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(utlDataClearDbTest, AFailureEmptiesNothing)
{
    SQLiteDatabase& db = *App().gDB;
    // Params comes after Company, Employee and FileOut in the script: those must come back.
    db.ExecuteSQL("DROP TABLE Params");
    EXPECT_FALSE(utlData::clearDb(&db));
    // The failure gives one "DBError: " message with SQLite's text.
    EXPECT_EQ(prompt().takeMessages(), QStringList("DBError: no such table: Params"));
    for (const QString& table : QStringList {"Company", "Employee", "FileOut", "Params1099", "Vendor"}) {
        EXPECT_EQ(count(db, table), "2") << table.toStdString();
    }
    // The connection is left usable, outside any transaction.
    db.ExecuteSQL("INSERT INTO Company DEFAULT VALUES");
    EXPECT_EQ(count(db, "Company"), "3");
}

TEST_F(utlDataClearDbTest, ALockedFileIsReportedAndLeftWhole)
{
    // A 20 ms busy timeout makes the wait for the lock fail quickly.
    SQLiteDatabase::setBusyTimeout(20);
    // Holding a writer lock on the same file from outside makes clearDb fail with "database is
    // locked".
    LockHolder other(App().gDB->DatabaseFile, LockHolder::Kind::Writer);
    EXPECT_FALSE(utlData::clearDb(App().gDB.get()));
    EXPECT_EQ(prompt().takeMessages(), QStringList("DBError: database is locked"));
    // Released before counting, so the count can read the file.
    other.release();
    EXPECT_EQ(count(*App().gDB, "Company"), "2");
}
