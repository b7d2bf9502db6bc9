/*
 * Drives build1099 against a fresh application database and checks the fixed-width 1099 records it
 * queues in FileOutWrk. The fixture seeds a payer (Company) and a transmitter (Preparer) row.
 * Helpers add a Params1099 row and Vendor payees from defaults that each test overrides. build()
 * runs the builder and captures its progress lines, and queued() reads the queue back in file
 * order so FilingFileChecker can split it, check it and read fields by position. The tests cover
 * the four return types against golden files, K records, payee numbering, exact cent totals,
 * amounts stored as text, telephone digits, and refused builds that must leave both work tables as
 * they were.
 */
#include "FilingFileChecker.h"
#include "PhoneCases.h"
#include "data/utlData.h"
#include "filing/engine/utlDataFiling.h"
#include "filing/window/FilingBuild.h"
#include "support/VoviTest.h"

#include <QDir>
#include <QFile>
#include <QVariantMap>

using FilingFileChecker::field;
using FilingFileChecker::number;

namespace
{

struct Payee
{
    QVariantMap columns;
};

// Fixture for every test in this file. The ASSERT_TRUE calls in SetUp stop the test if
// createTables or loadFileDef fails, so no rows are ever inserted into a half-built schema. Each
// test then adds its own Params1099 and Vendor rows before calling build().
class Build1099Test : public VoviTest
{
protected:
    void SetUp() override
    {
        VoviTest::SetUp();
        m_db = &openAppDatabase();
        ASSERT_TRUE(utlData::createTables(m_db));
        ASSERT_TRUE(utlData::loadFileDef(*m_db));
        // These are the payer and transmitter rows that every build reads; the NoCompany and
        // NoPreparer fault cases delete them to reach those refusals.
        insert(QStringLiteral("Company"),
               {{"CompanyName", "Acme Widgets, Inc."},
                {"Add1", "12 Main St."},
                {"City", "Springfield"},
                {"State", "IL"},
                {"Zip", "62701"},
                {"Phone", "(217) 555-0100"},
                {"FederalId", "12-3456789"}});
        insert(QStringLiteral("Preparer"),
               {{"Preparer", "Ledger & Co"},
                {"Add1", "9 Oak Ave"},
                {"City", "Peoria"},
                {"State", "IL"},
                {"Zip", "61602"}});
    }

    // Copies each key/value of the map into a DatabaseRow and appends it to table with AddRow;
    // columns not named in the map are not set on the row.
    void insert(const QString& table, const QVariantMap& values)
    {
        DatabaseRow row;
        for (auto it = values.begin(); it != values.end(); ++it) {
            row.setColumn(it.key(), it.value());
        }
        m_db->AddRow(table, row);
    }

    // Inserts one Params1099 row from fixed defaults with TestInd "T". Entries in more replace a
    // default or add a column, so a test names only what it varies. returnType is stored exactly
    // as given, so an empty, unknown, lower-case or megabyte code reaches the builder unchanged.
    void params(const QString& returnType, const QVariantMap& more = {})
    {
        QVariantMap values {{"PayYr", "2024"},
                            {"PriorYr", ""},
                            {"TransTIN", "987654321"},
                            {"TransCtrlCd", "5A123"},
                            {"ContactName", "Dana Reyes"},
                            {"ContactPhone", "217.555.0199 ext. 4"},
                            {"ContactEmail", "dana.reyes@ledger-co.com"},
                            {"FedState", ""},
                            {"ReturnType", returnType},
                            {"ForeignInd", ""},
                            {"TransAgentInd", ""},
                            {"LastFilingInd", ""},
                            {"TestInd", "T"}};
        for (auto it = more.begin(); it != more.end(); ++it) {
            values[it.key()] = it.value();
        }
        insert(QStringLiteral("Params1099"), values);
    }

    // Inserts one Vendor payee in the same way as params: a default TIN, TINType "2" and address,
    // plus whatever more adds. Amounts arrive only through more, so a payee given no Box column
    // has no amounts set.
    void payee(const QString& name, const QVariantMap& more = {})
    {
        QVariantMap values {{"Name1", name},
                            {"TINType", "2"},
                            {"TIN", "123-45-6789"},
                            {"Addr", "1 Elm St"},
                            {"City", "Decatur"},
                            {"State", "IL"},
                            {"Zip", "62521"}};
        for (auto it = more.begin(); it != more.end(); ++it) {
            values[it.key()] = it.value();
        }
        insert(QStringLiteral("Vendor"), values);
    }

    // Clears m_progress first so each build's progress lines can be compared on their own, even
    // when one test builds several times in a loop.
    FilingResult build()
    {
        m_progress.clear();
        return build1099(*m_db, [this](const QString& line) { m_progress << line; });
    }

    // The queued records in file order, one line each with CR LF, as the export writes them.
    QByteArray queued() const
    {
        QByteArray content;
        // rowid breaks ties between rows that share a SeqNo, so the order stays fixed.
        auto rows = m_db->SelectSQL(QStringLiteral("SELECT Record FROM FileOutWrk ORDER BY SeqNo, rowid"));
        for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
            // toLatin1 turns each stored record into bytes. The CR LF ending matches the exported
            // file, which CombinedFederalStateWithTwoStates compares byte for byte.
            content += rows->TextAt(0).toLatin1() + "\r\n";
        }
        return content;
    }

    // Index 0 of the list is the T record, 1 is the A record, then the B records follow in order.
    QList<QByteArray> records() const
    {
        return FilingFileChecker::records(queued());
    }

    // Returns the first value of a query as text through scalar; the tests use it for counts and
    // stored cells.
    QString column(const QString& sql) const
    {
        return scalar(*m_db, sql);
    }

    // Rebuilds Vendor with every column declared as type (text, or nothing at all), rows kept: a backup made by
    // another tool, whose amounts stay the text or the number they were given.
    void retypeVendor(const QString& type = QStringLiteral("text"))
    {
        const QString create = column(QStringLiteral("SELECT 'CREATE TABLE Vendor (' || group_concat(name || ' %1', "
                                                     "', ') || ')' FROM pragma_table_info('Vendor')")
                                          .arg(type));
        // Renaming first keeps the rows while the new Vendor is created. INSERT … SELECT * matches
        // columns by position, and the new table lists them in the old table's order because it
        // was built from that table's info.
        m_db->ExecuteSQL(QStringLiteral("ALTER TABLE Vendor RENAME TO VendorBefore"));
        m_db->ExecuteSQL(create);
        m_db->ExecuteSQL(QStringLiteral("INSERT INTO Vendor SELECT * FROM VendorBefore"));
        m_db->ExecuteSQL(QStringLiteral("DROP TABLE VendorBefore"));
    }

    // Set in SetUp; every helper dereferences it, so no helper may run before SetUp.
    SQLiteDatabase* m_db = nullptr;
    QStringList m_progress;
};

// A payee's amount in the B record, counted in cents.
qint64 amount(const QByteArray& b, int box)
{
    // Box 0 starts at position 55 and each box takes 12 digits. For example, box 1 starts at 67
    // and box 15 at 55 + 12 × 15 = 235.
    return number(b, 55 + 12 * box, 12);
}

// One return type's inputs and expectations. code is stored as ReturnType, bPart is the FileName
// its B records get in FileOutWrk, and amountCodes is what the A record must list at 28 to 45. The
// two maps feed the two payees.
struct ReturnTypeCase
{
    const char* code;
    const char* name; // golden file suffix
    const char* bPart;
    const char* amountCodes;
    QVariantMap firstAmounts;
    QVariantMap secondAmounts;
};

class Build1099ReturnTypeTest : public Build1099Test, public ::testing::WithParamInterface<ReturnTypeCase>
{
};

TEST_P(Build1099ReturnTypeTest, BuildsTheFileOfEachReturnType)
{
    const ReturnTypeCase& c = GetParam();
    params(QString::fromLatin1(c.code));
    payee(QStringLiteral("Jane Q. O'Neil"), c.firstAmounts);
    QVariantMap second = c.secondAmounts;
    // The second payee also sets TIN2, ForeignInd, an account number and a corrected-return
    // indicator, so the golden file holds both the blank and the filled forms of these fields.
    second.insert({{"TIN2", "1"}, {"ForeignInd", "1"}, {"AccountNo", "ACCT-77"}, {"CorReturnInd", "G"}});
    payee(QStringLiteral("Brixton Supply LLC"), second);

    const FilingResult result = build();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Six records: T, A, one B for each of the two payees, C and F. There is no K record, because
    // FedState is blank in the params.
    EXPECT_EQ(result.records, 6);
    // Each stage is named once, not once per record: two B records give a single "Building B
    // record..." line.
    EXPECT_EQ(m_progress,
              QStringList({"Building T record...",
                           "Building A record...",
                           "Building B record...",
                           "Building C record...",
                           "Building F record..."}));

    const QByteArray content = queued();
    EXPECT_EQ(FilingFileChecker::check1099(content), QStringList());
    const QList<QByteArray> lines = FilingFileChecker::records(content);
    ASSERT_EQ(lines.size(), 6);
    // The A record holds the return type code at 26 to 27, padded with a blank, and the amount
    // codes at 28 to 45; trimmed() drops the padding.
    EXPECT_EQ(field(lines[1], 26, 2).trimmed(), QByteArray(c.code));
    EXPECT_EQ(field(lines[1], 28, 18).trimmed(), QByteArray(c.amountCodes));
    // Counting by FileName checks that both payees' B records were queued under this return type's
    // own B layout.
    EXPECT_EQ(column("SELECT COUNT(*) FROM FileOutWrk WHERE FileName = '" + QLatin1String(c.bPart) + "'"), "2");
    // A ticked second-TIN notice is "2" in the file and stays "1" in the database.
    EXPECT_EQ(field(lines[2], 544, 1), " ");
    EXPECT_EQ(field(lines[3], 544, 1), "2");
    EXPECT_EQ(column("SELECT TIN2 FROM Vendor WHERE Name1 = 'Brixton Supply LLC'"), "1");
    // The build fills only FileOutWrk; FileOut stays empty until an export.
    EXPECT_EQ(column("SELECT COUNT(*) FROM FileOut"), "0");

    const QString golden
        = QStringLiteral(VOVI_TEST_DATA_DIR "/filing/window/data/Build1099_%1.txt").arg(QLatin1String(c.name));
    // With VOVI_UPDATE_GOLDEN set, the queued content is first written over the golden file, so
    // the comparison below passes and the new file can be kept.
    if (qEnvironmentVariableIsSet("VOVI_UPDATE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    // Without that variable, any byte that differs from the stored golden file fails the test.
    EXPECT_EQ(FilingFileChecker::readFile(golden), content) << "golden file " << golden.toStdString();
}

// The last argument makes each case's test name end in its name field (DIV, INT, MISC, NEC), which
// is also its golden file suffix.
INSTANTIATE_TEST_SUITE_P(
    ReturnTypes,
    Build1099ReturnTypeTest,
    ::testing::Values(ReturnTypeCase {"1",
                                      "DIV",
                                      "B-1099DIV",
                                      "12356789ABCDEFGHJ",
                                      {{"Box1", 1234.56}, {"Box2", 0.07}, {"BoxJ", 10}},
                                      {{"Box1", 200}, {"ForeignCountry", "Canada"}, {"FATCA", "1"}}},
                      ReturnTypeCase {"6",
                                      "INT",
                                      "B-1099Int",
                                      "12345689ABDE",
                                      {{"Box1", 45.1}, {"Box3", 3}},
                                      {{"BoxE", 99.99}, {"CUSIP", "037833100"}, {"StateIncomeTax", 4.5}}},
                      ReturnTypeCase {"A",
                                      "MISC",
                                      "B-1099Misc",
                                      "1234568ABCDEF",
                                      {{"Box1", 2400}, {"Box6", 150.25}},
                                      {{"BoxA", 75}, {"DirectSales", "1"}, {"LocalIncomeTax", 1.25}}},
                      ReturnTypeCase {"NE",
                                      "NEC",
                                      "B-1099NEC",
                                      "14",
                                      {{"Box1", 600}},
                                      {{"Box1", 1500.5}, {"Box4", 360.12}, {"DirectSales", "1"}}}),
    [](const ::testing::TestParamInfo<ReturnTypeCase>& info) { return std::string(info.param.name); });

// With FedState "1", payees that carry a CombineFedStateCd get a K record per code. Alpha and
// Delta share 06, Bravo has 04 and Charlie has none. That gives T, A, four B, C, two K and F: ten
// records.
TEST_F(Build1099Test, CombinedFederalStateWithTwoStates)
{
    params(QStringLiteral("A"), {{"FedState", "1"}});
    payee(QStringLiteral("Alpha"), {{"Box1", 100.1}, {"StateIncomeTax", 5}, {"CombineFedStateCd", "06"}});
    payee(QStringLiteral("Bravo"), {{"Box1", 0.2}, {"CombineFedStateCd", "04"}});
    payee(QStringLiteral("Charlie"), {{"Box2", 7}, {"BoxB", 1}});
    payee(QStringLiteral("Delta"),
          {{"Box1", 0.1}, {"LocalIncomeTax", 2.5}, {"StateIncomeTax", 1.01}, {"CombineFedStateCd", "06"}});

    const FilingResult result = build();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.records, 4 + 2 + 4);
    EXPECT_TRUE(m_progress.contains("Building K record..."));
    EXPECT_EQ(FilingFileChecker::check1099(queued()), QStringList());

    const QList<QByteArray> lines = records();
    ASSERT_EQ(lines.size(), 10);
    // With FedState "1", the A record shows "1" at position 6.
    EXPECT_EQ(field(lines[1], 6, 1), "1");
    // K records in code order, numbered after C.
    EXPECT_EQ(lines[7].left(1), "K");
    // 04 sorts before 06, so Bravo's K record comes first at index 7 even though Alpha was added
    // first.
    EXPECT_EQ(field(lines[7], 747, 2), "04");
    EXPECT_EQ(field(lines[8], 747, 2), "06");
    // Position 500 holds each record's sequence number: the second K record is the ninth record.
    EXPECT_EQ(number(lines[8], 500, 8), 9);
    // The 06 K record sums Alpha and Delta. It counts two payees, Box1 is 100.10 + 0.10 = 100.20
    // (10020 cents), state tax at 707 is 5 + 1.01 = 601 cents, and Delta's local tax at 725 is 250
    // cents.
    EXPECT_EQ(number(lines[8], 2, 8), 2);
    EXPECT_EQ(number(lines[8], 16, 18), 10020);
    EXPECT_EQ(number(lines[8], 707, 18), 601);
    EXPECT_EQ(number(lines[8], 725, 18), 250);
    // Charlie has no code, so his B record (index 4) has blanks in the state code field.
    EXPECT_EQ(field(lines[4], 747, 2), "  ");
    // The C record totals Box1 over all four payees, whatever their state: 100.1 + 0.2 + 0.1 =
    // 100.40, which is 10040 cents.
    EXPECT_EQ(number(lines[6], 16, 18), 10040);
    // The F record's sequence number, 10, equals the number of records.
    EXPECT_EQ(number(lines[9], 500, 8), 10);

    // The export keeps the builder's order.
    const QString path = tempPath(QStringLiteral("IRSTax.txt"));
    // Exporting the queue as "1099" must give the same bytes as queued(), CR LF included.
    ASSERT_TRUE(exportFile(*m_db, QStringLiteral("1099"), path, {}).ok);
    EXPECT_EQ(FilingFileChecker::readFile(path), queued());
}

TEST_F(Build1099Test, IndicatorsAndPaddedStateCodes)
{
    // Every indicator of Params1099 is ticked at once, plus PriorYr "P", so the T and A records
    // show each filled form.
    params(QStringLiteral("6"),
           {{"FedState", "1"}, {"ForeignInd", "1"}, {"TransAgentInd", "1"}, {"LastFilingInd", "1"}, {"PriorYr", "P"}});
    // The same code typed with and without blanks (a tab or a no-break space from a pasted cell among them) is one
    // state: one K record for all its payees, "25" in each B.
    payee(QStringLiteral("Alpha"),
          {{"Box1", 1}, {"TINType", "1"}, {"CorReturnInd", "C"}, {"CombineFedStateCd", " 25"}});
    // Bravo's empty TINType leaves B position 11 blank, while Alpha's TINType 1 fills it.
    payee(QStringLiteral("Bravo"), {{"Box1", 2}, {"TINType", ""}, {"CombineFedStateCd", "25 "}});
    payee(QStringLiteral("Charlie"), {{"Box1", 4}, {"CombineFedStateCd", "\t25"}});
    payee(QStringLiteral("Delta"), {{"Box1", 8}, {"CombineFedStateCd", QStringLiteral("25\u00a0")}});
    const FilingResult result = build();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(FilingFileChecker::check1099(queued()), QStringList());

    const QList<QByteArray> lines = records();
    // T, A, four B, C, one K and F make nine records, because all four typed codes count as 25.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(field(lines[4], 747, 2), "25");
    EXPECT_EQ(field(lines[5], 747, 2), "25");
    EXPECT_EQ(lines[7].left(1), "K");
    // The single K record counts all four payees and totals 1 + 2 + 4 + 8 = 15.00, which is 1500
    // cents.
    EXPECT_EQ(number(lines[7], 2, 8), 4);
    EXPECT_EQ(number(lines[7], 16, 18), 1500);
    EXPECT_EQ(number(lines[8], 500, 8), 9);
    // PriorYr "P" appears at position 6 of the T record.
    EXPECT_EQ(field(lines[0], 6, 1), "P");
    EXPECT_EQ(field(lines[0], 29, 1), "1");
    const QByteArray& a = lines[1];
    // Each of these A record positions reads "1" once the indicators above are ticked.
    EXPECT_EQ(field(a, 6, 1) + field(a, 25, 1) + field(a, 52, 1) + field(a, 133, 1), "1111");
    // Alpha's B record carries CorReturnInd "C" at 6 and its TINType 1 at 11. Bravo's has neither,
    // so both positions are blank.
    EXPECT_EQ(field(lines[2], 6, 1) + field(lines[2], 11, 1), "C1");
    EXPECT_EQ(field(lines[3], 6, 1) + field(lines[3], 11, 1), "  ");
    EXPECT_EQ(field(lines[2], 747, 2), "25");
    EXPECT_EQ(field(lines[3], 747, 2), "25");
}

TEST_F(Build1099Test, StateRecordsOnlyInACombinedFiling)
{
    struct Case
    {
        const char* fedState;
        const char* code;
        bool kLine;
        int records;
    };
    // In the first case FedState is ticked but the payee has no code: the K stage still reports
    // progress but writes no K-1099 row. In the second case a code without FedState is ignored.
    // Both cases give T, A, B, C and F.
    for (const Case& c : {Case {"1", "", true, 5}, Case {"", "06", false, 5}}) {
        // The Params1099 and Vendor rows are replaced each round, so one case never sees the
        // other's data.
        m_db->ExecuteSQL(QStringLiteral("DELETE FROM Params1099"));
        m_db->ExecuteSQL(QStringLiteral("DELETE FROM Vendor"));
        params(QStringLiteral("A"), {{"FedState", c.fedState}});
        payee(QStringLiteral("Alpha"), {{"Box1", 5}, {"CombineFedStateCd", c.code}});
        const FilingResult result = build();
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(m_progress.contains("Building K record..."), c.kLine) << c.fedState;
        EXPECT_EQ(records().size(), c.records) << c.fedState;
        EXPECT_EQ(column("SELECT COUNT(*) FROM FileOutWrk WHERE FileName = 'K-1099'"), "0");
        // The last record, F, carries sequence number 5, the record count.
        EXPECT_EQ(number(records().last(), 500, 8), 5);
        EXPECT_EQ(FilingFileChecker::check1099(queued()), QStringList());
    }
}

// B records are numbered by their place in rowid order, whatever rowids the payees have.
TEST_F(Build1099Test, PayeeRecordsAreNumberedWithoutGapsAfterADeletion)
{
    params(QStringLiteral("A"));
    // Three setups on the same four payees. The first deletes Beta and leaves a gap, the second
    // moves Delta to rowid 0 ahead of the rest, and the third moves Alpha to rowid 9 behind the
    // rest.
    for (const char* setup : {"DELETE FROM Vendor WHERE Name1 = 'Beta'",
                              "UPDATE Vendor SET rowid = 0 WHERE Name1 = 'Delta'",
                              "UPDATE Vendor SET rowid = 9 WHERE Name1 = 'Alpha'"}) {
        // The Vendor rows are rebuilt each round, so every setup starts from rowids in insertion
        // order.
        m_db->ExecuteSQL(QStringLiteral("DELETE FROM Vendor"));
        for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) {
            payee(QLatin1String(name), {{"Box1", 5}});
        }
        m_db->ExecuteSQL(QLatin1String(setup));
        const FilingResult result = build();
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QList<QByteArray> lines = records();
        QStringList names;
        for (const QByteArray& line : lines) {
            if (line.startsWith('B')) {
                // Position 288, five characters wide, holds the start of the payee name as the B
                // record writes it, in upper case. All four names fit in five characters.
                names << QString::fromLatin1(field(line, 288, 5)).trimmed();
            }
        }
        // The expected order for each setup: without Beta, the other three keep their order; Delta
        // at rowid 0 comes first; Alpha at rowid 9 comes last.
        const QStringList expected = QLatin1String(setup).startsWith(QLatin1String("DELETE"))
            ? QStringList {"ALPHA", "GAMMA", "DELTA"}
            : QLatin1String(setup).contains(QLatin1String("'Delta'")) ? QStringList {"DELTA", "ALPHA", "BETA", "GAMMA"}
                                                                      : QStringList {"BETA", "GAMMA", "DELTA", "ALPHA"};
        EXPECT_EQ(names, expected) << setup;
        EXPECT_EQ(FilingFileChecker::check1099(queued()), QStringList()) << setup;
    }
}

TEST_F(Build1099Test, MiscPriorYearDeclaresBoxG)
{
    // Two rounds, first without and then with PriorYr "P". BoxG holds 0 in the first round, which
    // counts as no amount, so the build is not refused the way BoxGWithoutPriorYear is.
    for (const char* priorYr : {"", "P"}) {
        m_db->ExecuteSQL(QStringLiteral("DELETE FROM Params1099"));
        m_db->ExecuteSQL(QStringLiteral("DELETE FROM Vendor"));
        // A stored code in lower case is the same return type.
        params(QStringLiteral("a"), {{"PriorYr", priorYr}});
        payee(QStringLiteral("Alpha"), {{"Box1", 5}, {"BoxG", QString(priorYr).isEmpty() ? 0 : 12.5}});
        const FilingResult result = build();
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QList<QByteArray> lines = records();
        EXPECT_EQ(field(lines[0], 6, 1), QString(priorYr).isEmpty() ? " " : "P");
        EXPECT_EQ(field(lines[1], 26, 2), "A ");
        // Only the prior-year filing adds G to the amount codes.
        EXPECT_EQ(field(lines[1], 28, 18).trimmed(), QString(priorYr).isEmpty() ? "1234568ABCDEF" : "1234568ABCDEFG");
        // BoxG is amount slot 15 (position 235). The prior-year round gives 12.50, which is 1250
        // cents; the other round gives 0.
        EXPECT_EQ(amount(lines[2], 15), QString(priorYr).isEmpty() ? 0 : 1250);
    }
}

TEST_F(Build1099Test, TotalsAreExactSumsOfTheWrittenAmounts)
{
    // FedState is ticked and every payee has code 25, so K totals are built too.
    params(QStringLiteral("A"), {{"FedState", "1"}});
    // Binary doubles do not add 0.1 steps exactly, and the largest amounts exceed what a double sums exactly.
    for (int i = 0; i < 30; ++i) {
        // Box1 runs from 0.1 to 3.0 in steps of 0.1, and Box2 is 9,999,999,999.99 for all 30
        // payees.
        payee(QStringLiteral("P%1").arg(i),
              {{"Box1", 0.1 * (i + 1)}, {"Box2", 9999999999.99}, {"CombineFedStateCd", "25"}});
    }
    // The 31st payee's empty and blank cells count as no amount, not as faults.
    payee(QStringLiteral("Blank amounts"), {{"Box1", ""}, {"Box3", " "}});
    const FilingResult result = build();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(FilingFileChecker::check1099(queued()), QStringList());
    // The records are T, A and 31 B records, so C is at index 33.
    const QByteArray c = records().at(2 + 31);
    ASSERT_EQ(c.left(1), "C");
    // The Box1 total is 0.1 × (1 + … + 30) = 0.1 × 465 = 46.50, which is 4650 cents. The Box2
    // total is 30 × 9,999,999,999.99 = 299,999,999,999.70, which is 29999999999970 cents in the
    // 18-digit field.
    EXPECT_EQ(number(c, 16, 18), 4650);
    EXPECT_EQ(number(c, 34, 18), 29999999999970LL);
}

// Every stored form of an amount is read as the same number in the B record and in the C and K totals.
TEST_F(Build1099Test, AmountsStoredAsTextAreReadAsNumbers)
{
    params(QStringLiteral("A"), {{"FedState", "1"}});
    struct Case
    {
        const char* type;
        const char* kinds; // what Box1, Box2, StateIncomeTax and BoxB hold for the first and third payee
    };
    // With "text", every column is declared text, so the integer 7 and the real 12.34 are stored
    // as text too. With "", no column has a type, so 7 stays an integer and 12.34 a real, while
    // the text values stay text.
    for (const Case& c : {Case {"text", "text,text,text,null,text,null,null,text"},
                          Case {"", "text,text,integer,null,real,null,null,text"}}) {
        SCOPED_TRACE(c.type);
        // Dropping Vendor and calling createTables gives it back its normal schema before it is
        // retyped, so each round starts with no payees.
        m_db->ExecuteSQL(QStringLiteral("DROP TABLE Vendor"));
        ASSERT_TRUE(utlData::createTables(m_db));
        retypeVendor(QLatin1String(c.type));
        payee(QStringLiteral("Alpha"),
              {{"Box1", "1,000.10"}, {"Box2", " 25.5 "}, {"StateIncomeTax", 7}, {"CombineFedStateCd", "06"}});
        payee(QStringLiteral("Bravo"),
              {{"Box1", "1.5e2"},
               {"Box2", QStringLiteral("\u00a0.07")},
               {"LocalIncomeTax", "0.10"},
               {"CombineFedStateCd", "06"}});
        payee(QStringLiteral("Charlie"), {{"Box1", 12.34}, {"Box3", ""}, {"BoxB", "+3"}, {"CombineFedStateCd", "04"}});
        // Checks the setup itself: if the stored kinds were not the ones named, the test would not
        // cover amounts kept as text.
        ASSERT_EQ(column("SELECT group_concat(typeof(Box1) || ',' || typeof(Box2) || ',' || typeof(StateIncomeTax) "
                         "|| ',' || typeof(BoxB)) FROM Vendor WHERE Name1 <> 'Bravo'"),
                  c.kinds);

        const FilingResult result = build();
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(FilingFileChecker::text(FilingFileChecker::check1099(queued())), "");
        const QList<QByteArray> lines = records();
        // T, A, three B, C, K for 04, K for 06 and F make nine records.
        ASSERT_EQ(lines.size(), 9);
        // For Alpha, "1,000.10" reads as 1000.10 (100010 cents) and " 25.5 " as 25.50. Its
        // StateIncomeTax of 7 is 700 at position 723.
        EXPECT_EQ(amount(lines[2], 0), 100010);
        EXPECT_EQ(amount(lines[2], 1), 2550);
        EXPECT_EQ(number(lines[2], 723, 12), 700);
        // For Bravo, "1.5e2" is 150.00 (15000 cents) and the no-break space before .07 is dropped,
        // giving 7 cents. Its LocalIncomeTax "0.10" is 10 at position 735.
        EXPECT_EQ(amount(lines[3], 0), 15000);
        EXPECT_EQ(amount(lines[3], 1), 7);
        EXPECT_EQ(number(lines[3], 735, 12), 10);
        // For Charlie, 12.34 is 1234 cents, and BoxB "+3" reads as 3.00 in amount slot 10.
        EXPECT_EQ(amount(lines[4], 0), 1234);
        EXPECT_EQ(amount(lines[4], 10), 300);
        const QByteArray& c = lines[5];
        ASSERT_EQ(c.left(1), "C");
        // The C totals are: Box1 1000.10 + 150 + 12.34 = 1162.44 (116244 cents); Box2 25.50 + 0.07
        // = 25.57 (2557 cents); and the field at 196 holds Charlie's 300.
        EXPECT_EQ(number(c, 16, 18), 116244);
        EXPECT_EQ(number(c, 34, 18), 2557);
        EXPECT_EQ(number(c, 196, 18), 300);
        const QByteArray& k06 = lines[7];
        ASSERT_EQ(field(k06, 747, 2), "06");
        // The 06 K record holds Alpha and Bravo only. Box1 is 1000.10 + 150 = 1150.10 (115010
        // cents), with Alpha's 7.00 state tax and Bravo's 0.10 local tax.
        EXPECT_EQ(number(k06, 16, 18), 115010);
        EXPECT_EQ(number(k06, 707, 18), 700);
        EXPECT_EQ(number(k06, 725, 18), 10);
    }
}

// Both agencies take digits alone in a telephone field; what is stored stays as it was typed.
TEST_F(Build1099Test, TelephoneFieldsCarryTheDigitsAlone)
{
    params(QStringLiteral("NE"));
    payee(QStringLiteral("Alpha"), {{"Box1", 1}});
    const int count = int(std::size(kPhoneCases));
    for (int i = 0; i < count; ++i) {
        // Each field gets another form, so that a field filled from the wrong column shows.
        const PhoneCase& contact = kPhoneCases[i];
        // (i + 1) % count wraps around, so the last contact form pairs with the first payer form
        // and every case is used for both fields.
        const PhoneCase& payer = kPhoneCases[(i + 1) % count];
        SCOPED_TRACE(std::string(contact.typed) + " / " + payer.typed);
        // The phone is bound as a parameter, so forms with quotes or other marks are stored
        // exactly as typed.
        m_db->ExecuteSQL(QStringLiteral("UPDATE Params1099 SET ContactPhone = ?"),
                         {QString::fromLatin1(contact.typed)});
        m_db->ExecuteSQL(QStringLiteral("UPDATE Company SET Phone = ?"), {QString::fromLatin1(payer.typed)});
        ASSERT_TRUE(build().ok);
        EXPECT_EQ(FilingFileChecker::text(FilingFileChecker::check1099(queued())), "");
        // The T record at 344 and the A record at 225, each 15 wide, must hold each case's
        // expected field form.
        EXPECT_EQ(field(records().at(0), 344, 15), contact.field);
        EXPECT_EQ(field(records().at(1), 225, 15), payer.field);
        // The build leaves the stored Company phone as typed; it does not write the digits back.
        EXPECT_EQ(column("SELECT Phone FROM Company"), QString::fromLatin1(payer.typed));
    }
}

TEST_F(Build1099Test, PaymentYearWithAQuoteIsBound)
{
    // PayYr contains a quote. The build must still succeed, and the B record must repeat the year
    // that the T record carries at 2 to 5.
    params(QStringLiteral("NE"), {{"PayYr", "2'24"}});
    payee(QStringLiteral("Alpha"), {{"Box1", 1}});
    const FilingResult result = build();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(field(records().at(2), 2, 4), field(records().at(0), 2, 4));
}

// One refused input. returnType is stored in Params1099, and sql changes the fixture's payee Alpha
// (Box1 10) or the other tables.
struct FaultCase
{
    const char* what;
    const char* returnType;
    const char* sql; // applied after the fixture's rows
    const char* expected; // a line the message must hold
    bool textColumns = false; // Vendor declares every column text, as another tool's backup may
};

class Build1099FaultTest : public Build1099Test, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(Build1099FaultTest, BadDataBuildsNothing)
{
    const FaultCase& c = GetParam();
    params(QString::fromLatin1(c.returnType));
    payee(QStringLiteral("Alpha"), {{"Box1", 10}});
    if (c.textColumns) {
        // Retyping before sql runs keeps the UPDATE's value as text, not as the number a numeric
        // column would make of it.
        retypeVendor();
    }
    m_db->ExecuteScript(QString::fromLatin1(c.sql));
    // Rows of an earlier build must survive a refused one.
    m_db->ExecuteSQL(QStringLiteral("INSERT INTO FileOutWrk VALUES (1, 'old', 0, 'OLD')"));
    m_db->ExecuteSQL(QStringLiteral("INSERT INTO FileOut VALUES (1, 'old', 0, 'OLD')"));

    const FilingResult result = build();
    EXPECT_FALSE(result.ok);
    // The check uses contains, not equality, because the full message starts with a heading line
    // before the fault lines.
    EXPECT_TRUE(result.error.contains(QLatin1String(c.expected))) << result.error.toStdString();
    // The refusal is shown to the user once, with the same text the result returns.
    EXPECT_EQ(prompt().takeMessages(), QStringList {result.error});
    // No progress line means the data was refused before any record stage began.
    EXPECT_TRUE(m_progress.isEmpty());
    EXPECT_EQ(column("SELECT group_concat(Record) FROM FileOutWrk"), "OLD");
    EXPECT_EQ(column("SELECT group_concat(Record) FROM FileOut"), "OLD");
}

// Rows count payees from 1 in table order, so the inserted payee after Alpha is row 2. Reals are
// quoted in their stored form: -5 as "-5.0" and 1e15 as "1.0e+15". 10000000000 dollars is 10^12
// cents, which needs thirteen digits, one more than the field's 12. The NEC amount codes are only
// "14", so Box7 is refused.
INSTANTIATE_TEST_SUITE_P(
    Faults,
    Build1099FaultTest,
    ::testing::Values(
        FaultCase {"Name1Null", "A", "INSERT INTO Vendor (Box1) VALUES (5)", "Payee in row 2: Name1 is missing."},
        FaultCase {"Name1Blank", "A", "UPDATE Vendor SET Name1 = '   '", "Payee in row 1: Name1 is missing."},
        FaultCase {"NotANumber",
                   "A",
                   "UPDATE Vendor SET Box2 = 'abc'",
                   "Payee \"Alpha\" (row 1): Box2 \"abc\" is not a number."},
        FaultCase {"BlankInside", "A", "UPDATE Vendor SET Box1 = '1 234'", "Box1 \"1 234\" is not a number."},
        FaultCase {
            "CurrencySign", "A", "UPDATE Vendor SET StateIncomeTax = '$5'", "StateIncomeTax \"$5\" is not a number."},
        FaultCase {"BracketedText",
                   "A",
                   "UPDATE Vendor SET Box1 = '(1,234.50)'",
                   "Payee \"Alpha\" (row 1): Box1 \"(1,234.50)\" is not a number.",
                   true},
        FaultCase {"WordText", "A", "UPDATE Vendor SET BoxB = 'abc'", "BoxB \"abc\" is not a number.", true},
        FaultCase {"ThreeDecimalsText",
                   "A",
                   "UPDATE Vendor SET LocalIncomeTax = '0.125'",
                   "LocalIncomeTax \"0.125\" has more than two decimals.",
                   true},
        FaultCase {"Negative", "A", "UPDATE Vendor SET Box1 = -5", "Box1 \"-5.0\" is negative."},
        FaultCase {"ThreeDecimals",
                   "A",
                   "UPDATE Vendor SET LocalIncomeTax = 1.005",
                   "LocalIncomeTax \"1.005\" has more than two decimals."},
        FaultCase {"TooLarge",
                   "A",
                   "UPDATE Vendor SET Box1 = 10000000000",
                   "Box1 \"10000000000.0\" does not fit its field of 12 digits."},
        FaultCase {"Exponent", "A", "UPDATE Vendor SET Box1 = 1e15", "Box1 \"1.0e+15\" does not fit"},
        FaultCase {"UndeclaredNecBox",
                   "NE",
                   "UPDATE Vendor SET Box7 = 12",
                   "Box7 holds an amount, but a 1099-NEC return has no amount code 7."},
        FaultCase {"BoxGWithoutPriorYear",
                   "A",
                   "UPDATE Vendor SET BoxG = 1",
                   "BoxG holds an amount, but a 1099-MISC return has no amount code G."},
        FaultCase {"StateCode",
                   "A",
                   "UPDATE Vendor SET CombineFedStateCd = '6'",
                   "CombineFedStateCd \"6\" is not a two-digit code."},
        FaultCase {"UnknownReturnType", "X", "", "The saved return type \"X\" is not one of"},
        FaultCase {"NoReturnType", "", "", "No return type has been saved"},
        FaultCase {"NoCompany", "A", "DELETE FROM Company", "The company (the payer) has not been saved."},
        FaultCase {"NoPreparer", "A", "DELETE FROM Preparer", "The preparer (the transmitter) has not been saved."},
        FaultCase {"NoParams", "A", "DELETE FROM Params1099", "The 1099 parameters have not been saved."},
        FaultCase {"NoPayees", "A", "DELETE FROM Vendor", "There are no payees to file."}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

TEST_F(Build1099Test, FaultMessageNamesEveryPayeeAndField)
{
    params(QStringLiteral("NE"));
    // Alpha has two faults and Bravo one. All three are reported, in payee then field order, under
    // one heading.
    payee(QStringLiteral("Alpha"), {{"Box1", "x"}, {"Box2", 3}});
    payee(QStringLiteral("Bravo"), {{"Box4", -1}});
    const FilingResult result = build();
    ASSERT_FALSE(result.ok);
    // Drains the shown message; the lines are checked from result.error instead.
    prompt().takeMessages();
    const QStringList lines = result.error.split(QLatin1Char('\n'));
    EXPECT_EQ(lines,
              QStringList({"The 1099 file cannot be created until these are corrected:",
                           "Payee \"Alpha\" (row 1): Box1 \"x\" is not a number.",
                           "Payee \"Alpha\" (row 1): Box2 holds an amount, but a 1099-NEC return has no amount code 2.",
                           "Payee \"Bravo\" (row 2): Box4 \"-1.0\" is negative."}));
}

// A refused cell of a megabyte is quoted cut short, as the import quotes one: the window shows a line, not a page.
TEST_F(Build1099Test, RefusedMegabyteCellsAreQuotedCutShort)
{
    const QString megabyte(1 << 20, QLatin1Char('x'));
    // The return type itself is a megabyte long, so its fault line also quotes a cut value.
    params(megabyte);
    payee(QStringLiteral("Alpha"), {{"Box1", megabyte}, {"CombineFedStateCd", megabyte}});
    const FilingResult result = build();
    ASSERT_FALSE(result.ok);
    EXPECT_TRUE(prompt().takeMessages() == QStringList({result.error}));
    // The message stays under 2000 characters although the three refused cells add up to three
    // megabytes.
    ASSERT_LT(result.error.size(), 2000) << result.error.left(2000).toStdString();
    // A quoted value keeps its first 255 characters, followed by a single "…" (U+2026).
    const QString cut = QString(255, QLatin1Char('x')) + QChar(0x2026);
    EXPECT_EQ(
        result.error.split(QLatin1Char('\n')).mid(1),
        QStringList({"The saved return type \"" + cut + "\" is not one of 1099-DIV, 1099-INT, 1099-MISC and 1099-NEC.",
                     "Payee \"Alpha\" (row 1): Box1 \"" + cut + "\" is not a number.",
                     "Payee \"Alpha\" (row 1): CombineFedStateCd \"" + cut + "\" is not a two-digit code."}));
}

TEST_F(Build1099Test, MegabyteNamesAreQuotedCutShort)
{
    params(QStringLiteral("A"));
    // The amount -5 is short, so only the name is cut.
    payee(QString(1 << 20, QLatin1Char('x')), {{"Box1", -5}});
    const FilingResult result = build();
    ASSERT_FALSE(result.ok);
    EXPECT_TRUE(prompt().takeMessages() == QStringList({result.error}));
    ASSERT_LT(result.error.size(), 2000) << result.error.left(2000).toStdString();
    EXPECT_EQ(result.error.split(QLatin1Char('\n')).mid(1),
              QStringList({"Payee \"" + QString(255, QLatin1Char('x')) + QChar(0x2026)
                           + "\" (row 1): Box1 \"-5.0\" is negative."}));
}

TEST_F(Build1099Test, FailedStepLeavesWorkTablesAsBefore)
{
    params(QStringLiteral("A"), {{"FedState", "1"}});
    payee(QStringLiteral("Alpha"), {{"Box1", 10}, {"CombineFedStateCd", "06"}});
    // A first good build queues T, A, B, C, K and F (six records), which are then copied into
    // FileOut.
    ASSERT_TRUE(build().ok);
    const QByteArray before = queued();
    m_db->ExecuteSQL(QStringLiteral("INSERT INTO FileOut SELECT * FROM FileOutWrk"));
    // The K layout is gone, so the build fails after T, A, B and C were queued.
    m_db->ExecuteSQL(QStringLiteral("DELETE FROM FileLayout WHERE FileName = 'K-1099'"));

    const FilingResult result = build();
    EXPECT_FALSE(result.ok);
    // The message comes from the failed record step, not from the data check.
    EXPECT_TRUE(result.error.startsWith("addFileRec Error: ")) << result.error.toStdString();
    EXPECT_EQ(prompt().takeMessages(), QStringList {result.error});
    // Both tables keep the first build's rows: FileOutWrk the same bytes, and FileOut its six
    // rows.
    EXPECT_EQ(queued(), before);
    EXPECT_EQ(column("SELECT COUNT(*) FROM FileOut"), "6");
}

} // namespace
