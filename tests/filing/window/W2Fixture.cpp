/*
 * Gives W-2 tests a database with the application tables and file definitions, plus helpers that
 * insert company, preparer, parameter and employee rows, run the build and export, and list queue
 * tables. saveParameters and addEmployee fill the tables that buildAndExport reads.
 */
#include "W2Fixture.h"

#include "data/utlData.h"
#include "filing/engine/utlDataFiling.h"
#include "filing/window/FilingBuild.h"

void W2Fixture::SetUp()
{
    VoviTest::SetUp();
    // A failed ASSERT in SetUp ends the test before its body runs.
    db = &openAppDatabase();
    ASSERT_TRUE(utlData::createTables(db));
    ASSERT_TRUE(utlData::loadFileDef(*db));
}

std::unique_ptr<SQLiteDatabase> W2Fixture::memoryDatabase()
{
    // The in-memory database gets tables but not file definitions, and the result of createTables
    // is not checked here.
    auto memory = std::make_unique<SQLiteDatabase>(QStringLiteral(":memory:"));
    memory->CreateDatabase();
    utlData::createTables(memory.get());
    return memory;
}

void W2Fixture::saveParameters()
{
    // Phone numbers are stored typed with hyphens, brackets, dots and an extension, forms the
    // file's telephone fields must not carry as they are.
    db->ExecuteSQL(QStringLiteral("INSERT INTO Company (CompanyName, Add1, Add2, City, State, Zip, Phone, FederalId) "
                                  "VALUES ('Quill & Sons, Inc.', '12 Main St.', 'Suite 4', 'Dover', 'DE', '19901', "
                                  "'302-555-0100', '12-3456789')"));
    db->ExecuteSQL(QStringLiteral("INSERT INTO Preparer (Preparer, Add1, Add2, City, State, Zip, Phone, EIN, PIN, "
                                  "Email) VALUES ('Ledger Works', '9 Elm Rd', 'Floor 2', 'Camden', 'NJ', '08101', "
                                  "'(856) 555-0199', '98-7654321', 'AB12CD34', 'jo.ann-lee@ledger.example')"));
    db->ExecuteSQL(QStringLiteral(
        "INSERT INTO Params (SubContactName, SubContactPhone, SubContactEmail, EmpContactName, EmpContactPhone, "
        "EmpContactEmail, TerminatingBusiness, EmploymentCode, TaxJurisdictionCode, KindEmployer, PreparerCode, "
        "OtherEIN, TaxYear) VALUES ('Sub Person', '555-0101', 'sub@x.example', 'Emp Person', '302.555.0102 x7', "
        "'pay.roll@quill.example', 'No', 'Regular (all others)', '50 States', 'None Apply', 'Accounting Firm', '', "
        "'2024')"));
}

qint64 W2Fixture::addEmployee(const QVariantMap& values)
{
    return addEmployee(0, values);
}

qint64 W2Fixture::addEmployee(qint64 rowid, const QVariantMap& values)
{
    QStringList columns;
    QStringList marks;
    QVariantList bound;
    // Only a positive rowid is inserted explicitly. Zero lets SQLite choose one, and LastRowID
    // returns whichever was used.
    if (rowid > 0) {
        columns << QStringLiteral("rowid");
        marks << QStringLiteral("?");
        bound << rowid;
    }
    // Column names come from the map keys and go into the SQL text. Only the values are bound, in
    // QVariantMap's sorted key order.
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << it.key();
        marks << QStringLiteral("?");
        bound << it.value();
    }
    db->ExecuteSQL(QStringLiteral("INSERT INTO Employee (%1) VALUES (%2)")
                       .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   bound);
    return db->LastRowID();
}

QString W2Fixture::buildAndExport(const QString& path)
{
    FilingResult result = buildW2(*db, {});
    // Export runs only after a successful build. The error returned comes from whichever step ran
    // last.
    if (result.ok) {
        result = exportFile(*db, QStringLiteral("W2"), path, {});
    }
    return result.error;
}

QStringList W2Fixture::queue(const QString& table)
{
    QStringList lines;
    // The table name is placed into the SQL text. Rows come back in insertion order as "SeqNo
    // FileName EmpKey".
    for (auto rows = db->SelectSQL(QStringLiteral("SELECT SeqNo, FileName, EmpKey FROM %1 ORDER BY rowid").arg(table));
         !rows->AfterLastRow();
         rows->MoveToNextRow()) {
        lines << QStringLiteral("%1 %2 %3").arg(rows->TextAt(0), rows->TextAt(1), rows->TextAt(2));
    }
    return lines;
}
