/*
 * Tests ImportRows against the application's tables. fieldList offers the destinations, matchField
 * picks one for a column name, and run writes a loaded Csv into a table under a list of
 * column-to-field matches, optionally removing the table's rows first. The tests check how
 * amounts, whole numbers, byte order marks, and long cells and rows are stored or refused. They
 * also check that every refusal or failure leaves the table as it was, including the rows a
 * removal would have deleted.
 */
#include "import/ImportRows.h"

#include "data/utlData.h"
#include "platform/Csv.h"
#include "support/VoviTest.h"

#include <QFile>

#include <sqlite3.h>

namespace
{

using Status = ImportRows::Result::Status;

class ImportRowsTest : public VoviTest
{
protected:
    void SetUp() override
    {
        VoviTest::SetUp();
        m_db = &openAppDatabase();
        // The import writes into the real Employee and Vendor schemas, so they must exist first.
        ASSERT_TRUE(utlData::createTables(m_db));
    }

    static Csv load(const QByteArray& text)
    {
        Csv csv;
        EXPECT_TRUE(csv.LoadBytes(text)) << csv.LastErrorText().toStdString();
        return csv;
    }

    // Matches every file column to the field of the same name.
    static QList<ImportMatch> byName(const Csv& csv)
    {
        QList<ImportMatch> matches;
        for (int i = 0; i < csv.NumColumns(); ++i) {
            // An ImportMatch pairs a file column's index and header with a destination field; here
            // the destination is the header itself.
            matches << ImportMatch {i, csv.GetColumnName(i), csv.GetColumnName(i)};
        }
        return matches;
    }

    QString count(const QString& table = QStringLiteral("Employee"))
    {
        return scalar(*m_db, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    }

    QString names()
    {
        // Rows are joined in rowid order, so the result shows both which rows exist and the order
        // they were inserted in.
        auto rows = m_db->SelectSQL(QStringLiteral("SELECT group_concat(FirstName, '|') FROM (SELECT FirstName FROM "
                                                   "Employee ORDER BY rowid)"));
        return rows->TextAt(0);
    }

    void seedTwoEmployees()
    {
        m_db->ExecuteSQL(
            QStringLiteral("INSERT INTO Employee (FirstName, FedWages) VALUES ('Old1', 10), ('Old2', 20)"));
    }

    SQLiteDatabase* m_db = nullptr;
};

TEST_F(ImportRowsTest, FieldListIsEmptyChoiceThenColumnsInSQLiteTextOrder)
{
    const QStringList employee = ImportRows::fieldList(*m_db, QStringLiteral("Employee"));
    // 61 entries: the empty choice, then 60 columns in byte order, which puts Zip before the
    // lowercase a409 and CUSIP before City.
    ASSERT_EQ(employee.size(), 61);
    EXPECT_EQ(employee.mid(0, 4), (QStringList {"", "Add1", "Add2", "Adoption"}));
    EXPECT_EQ(employee.mid(54), (QStringList {"Zip", "a409", "b403", "b457", "c501", "k401", "k408"}));

    const QStringList vendor = ImportRows::fieldList(*m_db, QStringLiteral("Vendor"));
    ASSERT_EQ(vendor.size(), 38);
    EXPECT_EQ(vendor.mid(0, 4), (QStringList {"", "AccountNo", "Addr", "Box1"}));
    EXPECT_EQ(vendor.mid(36), (QStringList {"TINType", "Zip"}));
    EXPECT_LT(vendor.indexOf("CUSIP"), vendor.indexOf("City"));
}

TEST_F(ImportRowsTest, AutomaticMatchTakesTheLastContainedFieldIgnoringCase)
{
    const QStringList employee = ImportRows::fieldList(*m_db, QStringLiteral("Employee"));
    const QStringList vendor = ImportRows::fieldList(*m_db, QStringLiteral("Vendor"));
    const struct
    {
        const QStringList& choices;
        const char* source;
        const char* field;
    } cases[] = {
        {employee, "ForeignState", "State"},
        {employee, "ForeignCountry", "Country"},
        {employee, "ssn", "SSN"},
        {employee, "Middle Initial", "MI"},
        {employee, "Premium", "MI"},
        {employee, "PRTaxWages", "PRTaxWages"},
        {employee, "Last Name", ""},
        {employee, "zip code", "Zip"},
        {employee, "", ""},
        {vendor, "Address", "Addr"},
        {vendor, "Box10", "Box1"},
        {vendor, "Box1Amount", "Box1"},
        {vendor, "PayeeTIN", "TIN"},
        {vendor, "Name", ""},
    };
    for (const auto& c : cases) {
        // The field matched is the last one in list order that the column name contains, ignoring
        // case. Middle Initial and Premium both contain mi and get MI, Box10 contains Box1, and
        // Last Name contains no field once its space is kept.
        EXPECT_EQ(ImportRows::matchField(QString::fromUtf8(c.source), c.choices), QString::fromUtf8(c.field))
            << c.source;
    }
}

TEST_F(ImportRowsTest, ImportsTextAsReadAndCleansAmounts)
{
    const Csv csv = load("FirstName,LastName,FedWages,RetirePlan,Add1\n"
                         "Pat,O'Brien,\"1,234.56\",1,\"12 Main St, Apt 4\"\n"
                         "Lee,,, ,\n"
                         "Kim,Ng,1234.5,0,x\n");
    const ImportRows::Result result
        = ImportRows::run(*m_db, QStringLiteral("Employee"), csv, byName(csv), /*removeExisting=*/false);
    // The message is printed on failure so a refusal's reason shows in the test output.
    ASSERT_EQ(result.status, Status::Imported) << result.message.toStdString();
    EXPECT_EQ(result.rows, 3);

    auto rows = m_db->SelectSQL(QStringLiteral("SELECT LastName, typeof(LastName), FedWages, typeof(FedWages), "
                                               "RetirePlan, Add1, MI IS NULL, Statutory FROM Employee ORDER BY rowid"));
    EXPECT_EQ(rows->TextAt(0), QStringLiteral("O'Brien"));
    // The quoted 1,234.56 loses its thousands comma and is stored as the real 1234.56.
    EXPECT_EQ(rows->ColumnAt(2).NativeValue().toDouble(), 1234.56);
    EXPECT_EQ(rows->TextAt(3), QStringLiteral("real"));
    // The comma inside the quoted address stays part of the text.
    EXPECT_EQ(rows->TextAt(5), QStringLiteral("12 Main St, Apt 4"));
    // Columns with no match keep their default: MI is still NULL and Statutory reads 0.
    EXPECT_EQ(rows->TextAt(6), QStringLiteral("1"));
    EXPECT_EQ(rows->TextAt(7), QStringLiteral("0"));
    rows->MoveToNextRow();
    // Empty cells are the empty text, not NULL, in every kind of column.
    EXPECT_EQ(rows->TextAt(1), QStringLiteral("text"));
    EXPECT_EQ(rows->TextAt(3), QStringLiteral("text"));
    // A whole-number cell of a single space reads back empty.
    EXPECT_EQ(rows->TextAt(4), QString());
}

TEST_F(ImportRowsTest, AByteOrderMarkOpeningATextCellIsDropped)
{
    const Csv csv = load("FirstName,LastName\nAnn,\xEF\xBB\xBFLee\n\xEF\xBB\xBF\xEF\xBB\xBF"
                         "Ben,x\xEF\xBB\xBFy\n");
    ASSERT_EQ(ImportRows::run(*m_db, QStringLiteral("Employee"), csv, byName(csv), false).status, Status::Imported);
    // Hex is compared so that any kept mark shows. Ann's LastName loses its leading mark, only one
    // of Ben's two leading marks is dropped, and a mark in the middle of a cell stays.
    EXPECT_EQ(
        scalar(*m_db, QStringLiteral("SELECT group_concat(hex(FirstName) || ':' || hex(LastName), '|') FROM Employee")),
        QStringLiteral("416E6E:4C6565|EFBBBF42656E:78EFBBBF79"));
}

// Two exports pasted into one file: the second one's mark opens an amount cell and, here, a whole-number cell too.
TEST_F(ImportRowsTest, AByteOrderMarkOpeningANumberCellIsDropped)
{
    const QString path = tempPath(QStringLiteral("joined.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file opens with a mark, and the second export's mark starts the next row's FedWages
    // cell; another mark opens the RetirePlan cell.
    file.write("\xEF\xBB\xBF"
               "FedWages,RetirePlan,FirstName\r\n12.50,1,Ann\r\n"
               "\xEF\xBB\xBF"
               "13,\xEF\xBB\xBF"
               "0,Ben\r\n");
    file.close();
    Csv csv;
    ASSERT_TRUE(csv.LoadFile(path)) << csv.LastErrorText().toStdString();
    const ImportRows::Result result = ImportRows::run(*m_db, QStringLiteral("Employee"), csv, byName(csv), false);
    ASSERT_EQ(result.status, Status::Imported) << result.message.toStdString();
    // Both marks are dropped before the cells are read as numbers: 13 is stored as the real 13.0
    // and 0 as an integer.
    EXPECT_EQ(
        scalar(*m_db,
               QStringLiteral("SELECT group_concat(FirstName || ':' || typeof(FedWages) || ':' || FedWages || ':' "
                              "|| typeof(RetirePlan) || ':' || RetirePlan, '|') FROM Employee")),
        QStringLiteral("Ann:real:12.5:integer:1|Ben:real:13.0:integer:0"));
}

TEST_F(ImportRowsTest, FailingLastRowLeavesTheTableAsItWasAndRetryImportsEachRowOnce)
{
    seedTwoEmployees();
    // The trigger aborts the insert of the third row, after Ann and Ben were already inserted.
    m_db->ExecuteSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Employee WHEN NEW.FirstName = 'Bad' "
                                    "BEGIN SELECT RAISE(ABORT, 'refused by test'); END"));
    const Csv csv = load("FirstName\nAnn\nBen\nBad\n");

    // With removeExisting the two old rows would be deleted first, so the check below shows that
    // the removal and both inserts were undone.
    const ImportRows::Result failed = ImportRows::run(*m_db, QStringLiteral("Employee"), csv, byName(csv), true);
    EXPECT_EQ(failed.status, Status::Failed);
    EXPECT_EQ(failed.message, QStringLiteral("File Open Error: refused by test"));
    EXPECT_EQ(names(), QStringLiteral("Old1|Old2"));

    m_db->ExecuteSQL(QStringLiteral("DROP TRIGGER refuse"));
    const ImportRows::Result retried = ImportRows::run(*m_db, QStringLiteral("Employee"), csv, byName(csv), false);
    ASSERT_EQ(retried.status, Status::Imported);
    // The retry adds each of the three rows once, after the old ones.
    EXPECT_EQ(names(), QStringLiteral("Old1|Old2|Ann|Ben|Bad"));
}

TEST_F(ImportRowsTest, RefusalsTouchNothingEvenWithRemoval)
{
    seedTwoEmployees();
    // Each file below holds one cell that must be refused before anything is written, even though
    // each case removes existing rows.
    const Csv twoStates = load("ForeignState,State\nON,NY\n");
    const Csv badAmount = load("FirstName,Wages\nAnn,100\nBen,\"1,2x\"\n");
    const Csv badWhole = load("FirstName,RetirePlan\nAnn,1.5\n");
    const Csv hugeAmount = load("FirstName,Wages\nAnn,1e999\n");
    const Csv hugeWhole = load("FirstName,RetirePlan\nAnn," + QByteArray(400, '9') + "\n");
    // A megabyte-long amount cell, whose quote in the message must be cut short.
    const Csv megabyteAmount = load("FirstName,Wages\nAnn," + QByteArray(1 << 20, 'x') + "\n");
    const struct
    {
        const char* name;
        const Csv& csv;
        QList<ImportMatch> matches;
        QStringList expectedParts;
    } cases[] = {
        {"duplicate destination",
         twoStates,
         {{0, "ForeignState", "State"}, {1, "State", "State"}},
         {"State", "ForeignState", "Nothing was imported"}},
        {"amount not a number",
         badAmount,
         {{0, "FirstName", "FirstName"}, {1, "Wages", "FedWages"}},
         {"Data row 2", "\"Wages\"", "FedWages", "1,2x", "not a number"}},
        {"amount beyond a double",
         hugeAmount,
         {{0, "FirstName", "FirstName"}, {1, "Wages", "FedWages"}},
         {"Data row 1, column \"Wages\" (FedWages): \"1e999\" is not a number. Nothing was imported."}},
        {"whole number with a fraction",
         badWhole,
         {{0, "FirstName", "FirstName"}, {1, "RetirePlan", "RetirePlan"}},
         {"Data row 1", "RetirePlan", "whole number"}},
        {"whole number beyond a double",
         hugeWhole,
         {{0, "FirstName", "FirstName"}, {1, "RetirePlan", "RetirePlan"}},
         {"Data row 1", "RetirePlan", "is not a whole number"}},
        {"amount cell of a megabyte, quoted cut short",
         megabyteAmount,
         {{0, "FirstName", "FirstName"}, {1, "Wages", "FedWages"}},
         {"Data row 1, column \"Wages\" (FedWages): \"xxx", "x\u2026\" is not a number. Nothing was imported."}},
        {"destination outside the field list",
         twoStates,
         {{0, "ForeignState", "State\" ) ; DROP TABLE Employee; --"}},
         {"is not a field of Employee"}},
        {"no destination at all", twoStates, {}, {"No column has a Destination"}},
    };
    for (const auto& c : cases) {
        // removeExisting is true in every case, so any change would empty the table.
        const ImportRows::Result result = ImportRows::run(*m_db, QStringLiteral("Employee"), c.csv, c.matches, true);
        EXPECT_EQ(result.status, Status::Refused) << c.name;
        // A message box of megabytes would freeze the window.
        EXPECT_LT(result.message.size(), 1000) << c.name;
        for (const QString& part : c.expectedParts) {
            EXPECT_TRUE(result.message.contains(part)) << c.name << ": " << result.message.toStdString();
        }
        EXPECT_EQ(names(), QStringLiteral("Old1|Old2")) << c.name;
    }
}

// A cell longer than the database takes (2 GiB at the very most) is refused before anything is touched, naming where
// it is; the database's limit is lowered here so that the cell need not be gigabytes long.
TEST_F(ImportRowsTest, ACellLongerThanTheDatabaseTakesIsRefusedByRowAndColumn)
{
    seedTwoEmployees();
    // Lowers this connection's length limit to 4096 bytes so the limit can be reached with short
    // cells.
    sqlite3_limit(m_db->handle(), SQLITE_LIMIT_LENGTH, 4096);
    // 4097 bytes, one more than the 4096 limit allows.
    const QByteArray longText(4097, 'a');
    const QByteArray longNumber(4097, '1');
    const struct
    {
        const char* name;
        QByteArray secondRow;
        const char* expected;
    } cases[] = {
        {"text",
         "Ben," + longText + ",2\n",
         "Data row 2, column \"Street\" (Add1): the cell holds 4097 bytes, more than the 4096 a field can take. "
         "Nothing "
         "was imported."},
        {"amount",
         "Ben,x," + longNumber + "\n",
         "Data row 2, column \"Wages\" (FedWages): the cell holds 4097 bytes, more than the 4096 a field can take. "
         "Nothing was imported."},
    };
    for (const auto& c : cases) {
        const Csv csv = load("FirstName,Street,Wages\nAnn,1 Main St,1\n" + c.secondRow);
        // Ann's row fits, so the message must name the second data row and the failing column with
        // its field.
        const ImportRows::Result result
            = ImportRows::run(*m_db,
                              QStringLiteral("Employee"),
                              csv,
                              {{0, "FirstName", "FirstName"}, {1, "Street", "Add1"}, {2, "Wages", "FedWages"}},
                              /*removeExisting=*/true);
        EXPECT_EQ(result.status, Status::Refused) << c.name;
        EXPECT_EQ(result.message.toStdString(), c.expected);
        EXPECT_EQ(names(), QStringLiteral("Old1|Old2")) << c.name;
    }
}

TEST_F(ImportRowsTest, AmountCellsAreCleanedLikeThePanelsSave)
{
    const struct
    {
        const char* cell;
        bool accepted;
        // An accepted empty cell reads back as empty text.
        const char* stored; // as SQLite gives it back as text
    } cases[] = {
        {"1,234.56", true, "1234.56"},
        {" 12 ", true, "12.0"},
        {"\xC2\xA0"
         "12\xC2\xA0",
         true,
         "12.0"},
        {"-5", true, "-5.0"},
        {".5", true, "0.5"},
        {"1e3", true, "1000.0"},
        {"1e-999", true, "0.0"},
        {"1.7976931348623157e308", true, "1.79769313486232e+308"},
        {"", true, ""},
        {"$5", false, nullptr},
        {"abc", false, nullptr},
        {"1.2.3", false, nullptr},
        {"(12)", false, nullptr},
        {"-", false, nullptr},
        {".", false, nullptr},
        // Too large for a double: SQLite would store Inf.
        {"1e999", false, nullptr},
        {"-1e309", false, nullptr},
        {"1.7976931348623159e308", false, nullptr},
    };
    for (const auto& c : cases) {
        m_db->ExecuteSQL(QStringLiteral("DELETE FROM Vendor"));
        Csv csv;
        // The cell is quoted so that commas and spaces reach the cleaner as written.
        ASSERT_TRUE(csv.LoadBytes(QByteArray("Box1\n\"") + c.cell + "\"\n"));
        const ImportRows::Result result
            = ImportRows::run(*m_db, QStringLiteral("Vendor"), csv, {{0, "Box1", "Box1"}}, false);
        // Refused cells give a status other than Imported, and the table must stay empty.
        EXPECT_EQ(result.status == Status::Imported, c.accepted) << c.cell;
        if (c.accepted) {
            EXPECT_EQ(scalar(*m_db, QStringLiteral("SELECT Box1 FROM Vendor")), QString::fromUtf8(c.stored)) << c.cell;
        } else {
            EXPECT_EQ(count(QStringLiteral("Vendor")), QStringLiteral("0")) << c.cell;
        }
    }
}

TEST_F(ImportRowsTest, RemovalWithAnEmptyFileEmptiesTheTable)
{
    // Two rows exist before the import, so the empty count afterwards comes from the removal.
    seedTwoEmployees();
    const Csv csv = load("FirstName\n");
    // No matches and no data rows: unlike the no-destination refusal, which has a row to import,
    // this run imports nothing and still removes the old rows.
    const ImportRows::Result result = ImportRows::run(*m_db, QStringLiteral("Employee"), csv, {}, true);
    EXPECT_EQ(result.status, Status::Imported);
    EXPECT_EQ(result.rows, 0);
    EXPECT_EQ(count(), QStringLiteral("0"));
}

// SQLite holds a whole row to the same limit as a cell: the stored row, a header byte or two for each of the table's
// columns included. Here the row below takes 73 bytes besides its street: the 57 columns left out (a byte each), a
// byte for each short cell, two for the long street, one for the header's size, then "Ben" and 12.5 as eight bytes.
TEST_F(ImportRowsTest, ARowLongerThanTheDatabaseTakesIsRefusedByRow)
{
    seedTwoEmployees();
    sqlite3_limit(m_db->handle(), SQLITE_LIMIT_LENGTH, 4096);
    // Imports a second row whose street has the given number of bytes; the other cells stay the
    // same.
    const auto import = [&](int streetBytes) {
        const Csv csv
            = load("FirstName,Street,Wages\nAnn,1 Main St,1\nBen," + QByteArray(streetBytes, 'a') + ",12.5\n");
        return ImportRows::run(*m_db,
                               QStringLiteral("Employee"),
                               csv,
                               {{0, "FirstName", "FirstName"}, {1, "Street", "Add1"}, {2, "Wages", "FedWages"}},
                               /*removeExisting=*/true);
    };

    // 4024 street bytes plus the 73 others make 4097, one over the 4096 limit.
    const ImportRows::Result over = import(4024);
    EXPECT_EQ(over.status, Status::Refused);
    EXPECT_EQ(over.message.toStdString(),
              "Data row 2: its cells together take more than the 4096 bytes a row can take. Nothing was imported.");
    EXPECT_EQ(names(), QStringLiteral("Old1|Old2"));

    // 4023 plus 73 is exactly 4096, which fits.
    const ImportRows::Result fits = import(4023);
    ASSERT_EQ(fits.status, Status::Imported) << fits.message.toStdString();
    EXPECT_EQ(scalar(*m_db, QStringLiteral("SELECT group_concat(FirstName || ':' || length(Add1), '|') FROM Employee"))
                  .toStdString(),
              "Ann:9|Ben:4023");
}

// A number cell of a hundred thousand digits is stored as the number it spells, as nearly as a REAL holds it, or
// refused where none holds it; read back from the file through a second connection.
TEST_F(ImportRowsTest, LongNumberCellsAreStoredAsTheNumberTheySpell)
{
    // Cells of over a hundred thousand characters, far longer than any double's text.
    const QByteArray zeros(100000, '0');
    const struct
    {
        const char* what;
        const char* field;
        QByteArray cell;
        QVariant stored; // invalid where the file is refused
    } cases[] = {
        {"one", "Box1", "1" + zeros + "e-100000", 1.0},
        {"one as a far decimal", "Box1", "0." + zeros + "1e100001", 1.0},
        {"ten", "Box1", "0." + zeros.chopped(1) + "1e100001", 10.0},
        {"minus one and a half, with a comma", "Box1", "-1,5" + zeros + "e-100001", -1.5},
        {"the largest double", "Box1", "0." + zeros + "17976931348623157e100309", 1.7976931348623157e308},
        {"beyond the largest double", "Box1", "0." + zeros + "2e100309", QVariant()},
        {"a whole number behind many zeros", "TINType", zeros + "9007199254740993", qint64(9007199254740993)},
        {"a whole number with a long point", "TINType", "1." + zeros, QVariant()},
    };
    SQLiteDatabase file(tempPath(QStringLiteral("test.db")));
    file.Connect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_db->ExecuteSQL(QStringLiteral("DELETE FROM Vendor"));
        const Csv csv = load("Cell\n\"" + c.cell + "\"\n");
        const ImportRows::Result result
            = ImportRows::run(*m_db, QStringLiteral("Vendor"), csv, {{0, "Cell", c.field}}, false);
        EXPECT_EQ(result.status, c.stored.isValid() ? Status::Imported : Status::Refused)
            << result.message.left(1000).toStdString();
        if (!c.stored.isValid()) {
            EXPECT_EQ(count(QStringLiteral("Vendor")), QStringLiteral("0"));
            continue;
        }
        auto rows = file.SelectSQL(QStringLiteral("SELECT typeof(%1), %1 FROM Vendor").arg(c.field));
        // The storage class is checked as well as the value: a double expects real, a qint64
        // expects integer.
        EXPECT_EQ(rows->TextAt(0), c.stored.typeId() == QMetaType::Double ? "real" : "integer");
        EXPECT_EQ(rows->ColumnAt(1).NativeValue(), c.stored) << rows->TextAt(1).toStdString();
    }
}

} // namespace
