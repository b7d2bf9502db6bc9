/*
 * Runs the W2 builder on the database that W2Fixture sets up, with saveParameters called in SetUp,
 * and checks the records it writes. Most tests add Employee rows and call buildChecked, which
 * builds, exports and runs FilingFileChecker::checkW2 on the exported file. They then pick a
 * record by its two-letter ID with recordOf and read fields by 1-based position. Other tests call
 * buildW2 alone to check the work queue and progress lines. They also check refusals that name
 * every bad value, totals too large for their field, and failures that must leave the queues as
 * the previous build left them.
 */
#include "FilingFileChecker.h"
#include "PhoneCases.h"
#include "W2Fixture.h"
#include "filing/window/FilingBuild.h"

#include <QFile>

namespace
{

using FilingFileChecker::field;
using FilingFileChecker::records;

// Returns the index-th record that starts with id, counting from 0. index only counts down on
// matching records, because && skips the decrement when startsWith fails. If fewer records match,
// it returns an empty array, which then shows up as an empty value in the caller's checks.
QByteArray recordOf(const QByteArray& content, const char* id, int index = 0)
{
    for (const QByteArray& record : records(content)) {
        if (record.startsWith(id) && index-- == 0) {
            return record;
        }
    }
    return {};
}

} // namespace

class BuildW2Test : public W2Fixture
{
protected:
    void SetUp() override
    {
        W2Fixture::SetUp();
        // Runs after the fixture's SetUp, so every test starts with the parameters saved.
        saveParameters();
    }

    // Builds, exports and checks the file; returns its content.
    QByteArray buildChecked()
    {
        // Each call writes the same temporary file again. buildAndExport returns an empty string
        // on success, so the EXPECT prints the message otherwise.
        const QString path = tempPath(QStringLiteral("W2REPORT.txt"));
        const QString error = buildAndExport(path);
        EXPECT_EQ(error.toStdString(), "");
        const QByteArray content = FilingFileChecker::readFile(path);
        // A failed check is reported but the content is still returned, so the caller's own checks
        // still run.
        EXPECT_EQ(FilingFileChecker::text(FilingFileChecker::checkW2(content)), "");
        return content;
    }

    // Declares every Employee column as text, as a backup made by another tool may: amounts stay the text they were
    // given.
    void storeAmountsAsText()
    {
        // The statement is built from the current columns before the table is dropped. The old
        // rows are not copied, so this must be called before any addEmployee.
        const QString create
            = scalar(*db,
                     QStringLiteral("SELECT 'CREATE TABLE Employee (' || group_concat(name || ' text', ', ') || ')' "
                                    "FROM pragma_table_info('Employee')"));
        db->ExecuteSQL(QStringLiteral("DROP TABLE Employee"));
        db->ExecuteSQL(create);
    }
};

// Two employees, one with optional amounts: every byte as the SSA expects it.
TEST_F(BuildW2Test, MatchesGoldenFile)
{
    addEmployee({{"FirstName", "Ann"},
                 {"MI", "B"},
                 {"LastName", "O'Neil"},
                 {"SSN", "123-45-6789"},
                 {"Add1", "1 First St"},
                 {"Add2", "Apt 2"},
                 {"City", "Dover"},
                 {"State", "DE"},
                 {"Zip", "19901"},
                 {"FedWages", 52000.5},
                 {"FedTax", 6100.25},
                 {"SSWages", 52000.5},
                 {"SSTax", 3224.03},
                 {"McareWages", 52000.5},
                 {"McareTax", 754.01},
                 {"k401", 1500},
                 {"RetirePlan", 1},
                 {"AllocTips", 120.4},
                 {"PRTax", 0.07}});
    // Bo has no MI, no address, no optional amounts and an empty FedTax, and ticks Statutory and
    // ThirdParty, so the file holds both the filled and the blank forms.
    addEmployee({{"FirstName", "Bo"},
                 {"LastName", "Diaz"},
                 {"SSN", "987654321"},
                 {"FedWages", 1000},
                 {"FedTax", ""},
                 {"Statutory", 1},
                 {"ThirdParty", 1}});
    const QByteArray content = buildChecked();
    const QByteArray golden
        = FilingFileChecker::readFile(QStringLiteral(VOVI_TEST_DATA_DIR "/filing/window/data/W2Golden.txt"));
    // With VOVI_WRITE_GOLDEN set, the built content is written to the golden file; golden itself
    // was read above, before the write.
    if (qEnvironmentVariableIsSet("VOVI_WRITE_GOLDEN")) {
        QFile out(QStringLiteral(VOVI_TEST_DATA_DIR "/filing/window/data/W2Golden.txt"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    // Comparing as std::string makes a failure print both texts.
    EXPECT_EQ(content.toStdString(), golden.toStdString());
}

// The checker's counts, totals and order on the shapes a company's data takes.
TEST_F(BuildW2Test, FilesPassTheCheckerForEveryShapeOfData)
{
    struct Case
    {
        const char* what;
        // fill adds the employees for a case; rw and ro are the expected counts of RW and RO
        // records.
        std::function<void(W2Fixture&)> fill;
        int rw;
        int ro;
    };
    const Case cases[] = {
        {"without optional amounts",
         [](W2Fixture& f) {
             f.addEmployee({{"LastName", "A"}, {"FedWages", 10.01}});
             // AllocTips of 0 is no optional amount, so neither employee gets an RO.
             f.addEmployee({{"LastName", "B"}, {"FedWages", 20.02}, {"AllocTips", 0}});
         },
         2,
         0},
        {"imported rows with NULL and empty amounts",
         [](W2Fixture& f) {
             f.addEmployee({{"LastName", "A"}, {"MedSav", 3.5}});
             // B's empty and NULL values are no amounts, so only A's MedSav of 3.5 gives an RO.
             f.addEmployee({{"LastName", "B"}, {"FedWages", ""}, {"MedSav", ""}, {"ISTax", QVariant()}});
         },
         2,
         1},
        {"rowids 2, 9 and 10 in numeric order",
         [](W2Fixture& f) {
             // The rowids are given out of order. Only Ten and Two have an optional ISTax, so
             // there are two RO records.
             f.addEmployee(10, {{"LastName", "Ten"}, {"FedWages", 10}, {"ISTax", 1}});
             f.addEmployee(2, {{"LastName", "Two"}, {"FedWages", 2}, {"ISTax", 2}});
             f.addEmployee(9, {{"LastName", "Nine"}, {"FedWages", 9}});
         },
         3,
         2},
        {"many cents that a double sum would round",
         [](W2Fixture& f) {
             // Simple 0.01 is set for every third employee (i = 0, 3, …, 57), twenty in all, which
             // gives the twenty RO records. The other forty also have SSTax, but that alone gives
             // no RO.
             for (int i = 0; i < 60; ++i) {
                 f.addEmployee({{"LastName", QStringLiteral("E%1").arg(i)},
                                {"FedWages", 0.1 + i * 1000.07},
                                {"SSTax", 0.29},
                                {"Simple", i % 3 == 0 ? QVariant(0.01) : QVariant()}});
             }
         },
         60,
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->ExecuteSQL(QStringLiteral("DELETE FROM Employee"));
        c.fill(*this);
        const QByteArray content = buildChecked();
        int rw = 0;
        int ro = 0;
        for (const QByteArray& record : records(content)) {
            // Records are counted by their two-letter prefix; bool adds as 0 or 1.
            rw += record.startsWith("RW");
            ro += record.startsWith("RO");
        }
        EXPECT_EQ(rw, c.rw);
        EXPECT_EQ(ro, c.ro);
    }
}

TEST_F(BuildW2Test, RowidOrderPutsEachRoBehindItsRw)
{
    addEmployee(1, {{"LastName", "One"}});
    addEmployee(2, {{"LastName", "Two"}, {"AllocTips", 1}});
    addEmployee(5, {{"LastName", "Five"}, {"ISWages", 2}});
    buildChecked();
    // Each entry gives a sequence number, the layout and the employee's rowid, which is 0 for
    // records not tied to an employee. After export, FileOut runs from 1 to 10 without gaps, and
    // each RO comes right after its own RW. One has no optional amounts, so it has no RO.
    EXPECT_EQ(queue(QStringLiteral("FileOut")),
              QStringList({"1 W2-RA 0",
                           "2 W2-RE 0",
                           "3 W2-RW 1",
                           "4 W2-RW 2",
                           "5 W2-RO 2",
                           "6 W2-RW 5",
                           "7 W2-RO 5",
                           "8 W2-RT 0",
                           "9 W2-RU 0",
                           "10 W2-RF 0"}));
}

TEST_F(BuildW2Test, WorkQueueKeysFollowTheEmployeeCount)
{
    addEmployee({{"LastName", "A"}, {"AllocTips", 1}});
    addEmployee({{"LastName", "B"}});
    ASSERT_TRUE(buildW2(*db, {}).ok);
    // Before export, the work queue keeps the builder's own keys. For two employees these are RW
    // at 3 and 4, RO from 5, RT at 8, RU at 11 and RF at 14. The RO here comes after both RW
    // records.
    EXPECT_EQ(queue(),
              QStringList({"1 W2-RA 0",
                           "2 W2-RE 0",
                           "3 W2-RW 1",
                           "4 W2-RW 2",
                           "5 W2-RO 1",
                           "8 W2-RT 0",
                           "11 W2-RU 0",
                           "14 W2-RF 0"}));
    // buildW2 alone does not fill FileOut.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM FileOut")), "0");
}

TEST_F(BuildW2Test, ParameterTextsBecomeTheirCodes)
{
    addEmployee({{"LastName", "A"}});
    struct Case
    {
        const char* column;
        const char* text;
        int position;
        char code;
    };
    // Each text maps to a code at RE position 219, 220, 174 or 26. "Regular" and "regular (ALL
    // others)" give different codes. "Unknown" and empty texts give a blank, except
    // TerminatingBusiness, which gives "0".
    const Case cases[] = {
        {"EmploymentCode", "Regular", 219, 'F'},
        {"EmploymentCode", "regular (ALL others)", 219, 'R'},
        {"EmploymentCode", "Railroad", 219, 'X'},
        {"EmploymentCode", "Unknown", 219, ' '},
        {"TaxJurisdictionCode", "50 States", 220, ' '},
        {"TaxJurisdictionCode", "Puerto Rico", 220, 'P'},
        {"KindEmployer", "501c non-govt", 174, 'T'},
        {"KindEmployer", "", 174, ' '},
        {"TerminatingBusiness", "Yes", 26, '1'},
        {"TerminatingBusiness", "No", 26, '0'},
        {"TerminatingBusiness", "", 26, '0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.text);
        // The column name is inserted by arg, and the text is bound as a parameter.
        db->ExecuteSQL(QStringLiteral("UPDATE Params SET %1 = ?").arg(QLatin1String(c.column)),
                       {QString::fromUtf8(c.text)});
        const QByteArray re = recordOf(buildChecked(), "RE");
        // position is 1-based, so at() takes position - 1.
        EXPECT_EQ(re.at(c.position - 1), c.code);
    }
    const struct
    {
        const char* text;
        char code;
    } preparer[] = {{"Self-Prepared", 'L'}, {"Other", 'O'}, {"", ' '}};
    for (const auto& c : preparer) {
        db->ExecuteSQL(QStringLiteral("UPDATE Params SET PreparerCode = ?"), {QString::fromUtf8(c.text)});
        // at(499) reads RA position 500, where the preparer code goes.
        EXPECT_EQ(recordOf(buildChecked(), "RA").at(499), c.code) << c.text;
    }
}

TEST_F(BuildW2Test, FixedAndBlankPositions)
{
    addEmployee({{"LastName", "A"}, {"ThirdParty", 1}, {"FedWages", 5}});
    addEmployee({{"LastName", "B"}, {"ThirdParty", 1}});
    const QByteArray content = buildChecked();
    const QByteArray ra = recordOf(content, "RA");
    // These RA fields hold the same values whatever the employees.
    EXPECT_EQ(field(ra, 20, 4), "7306");
    EXPECT_EQ(field(ra, 29, 1), "0");
    EXPECT_EQ(field(ra, 36, 2), "99");
    // The preparer's name three times, address line 2 before line 1, the e-mail keeping its punctuation.
    EXPECT_EQ(field(ra, 38, 12), "LEDGER WORKS");
    EXPECT_EQ(field(ra, 217, 12), "LEDGER WORKS");
    EXPECT_EQ(field(ra, 396, 12), "LEDGER WORKS");
    EXPECT_EQ(field(ra, 95, 7), "FLOOR 2");
    EXPECT_EQ(field(ra, 117, 8), "9 ELM RD");
    // The phone is written as digits alone, padded with blanks on the right to 15.
    EXPECT_EQ(field(ra, 423, 15), "8565550199     ");
    // The e-mail is written in upper case and padded with blanks to the field's width.
    EXPECT_EQ(field(ra, 446, 26), "JO.ANN-LEE@LEDGER.EXAMPLE ");
    const QByteArray re = recordOf(content, "RE");
    EXPECT_EQ(field(re, 221, 1), "0");
    EXPECT_EQ(field(re, 97, 7), "SUITE 4");
    EXPECT_EQ(field(re, 279, 23), "PAY.ROLL@QUILL.EXAMPLE ");
    const QByteArray rw = recordOf(content, "RW");
    // RW fields these employees leave empty are written as blanks, not zeros.
    EXPECT_EQ(field(rw, 62, 4), "    ");
    EXPECT_EQ(field(rw, 139, 9), "         ");
    // A ticked ThirdParty is "1" at RW position 489.
    EXPECT_EQ(field(rw, 489, 1), "1");
    const QByteArray rt = recordOf(content, "RT");
    // Ticked sick-pay boxes are a flag, not an amount: the sick-pay tax total is zero.
    EXPECT_EQ(field(rt, 325, 15), QByteArray(15, '0'));
    // The field at 115 of RT is written as blanks, while the sick-pay tax total above is written
    // as zeros.
    EXPECT_EQ(field(rt, 115, 15), QByteArray(15, ' '));
    // With two employees, RF reads 000000002.
    EXPECT_EQ(field(recordOf(content, "RF"), 8, 9), "000000002");
    // With no optional amounts, so no RO records, RU's field at 3 is seven zeros.
    EXPECT_EQ(field(recordOf(content, "RU"), 3, 7), "0000000");
}

// Both agencies take digits alone in a telephone field; what is stored stays as it was typed.
TEST_F(BuildW2Test, TelephoneFieldsCarryTheDigitsAlone)
{
    addEmployee({{"LastName", "A"}});
    const int count = int(std::size(kPhoneCases));
    for (int i = 0; i < count; ++i) {
        // Each field gets another form, so that a field filled from the wrong column shows.
        const PhoneCase& preparer = kPhoneCases[i];
        // (i + 1) % count wraps around, so every case is used for both the preparer and the
        // employer field.
        const PhoneCase& employer = kPhoneCases[(i + 1) % count];
        SCOPED_TRACE(std::string(preparer.typed) + " / " + employer.typed);
        db->ExecuteSQL(QStringLiteral("UPDATE Preparer SET Phone = ?"), {QString::fromLatin1(preparer.typed)});
        db->ExecuteSQL(QStringLiteral("UPDATE Params SET EmpContactPhone = ?"), {QString::fromLatin1(employer.typed)});
        const QByteArray content = buildChecked();
        // RA at 423 and RE at 249 each carry the digits of their own column.
        EXPECT_EQ(field(recordOf(content, "RA"), 423, 15), preparer.field);
        EXPECT_EQ(field(recordOf(content, "RE"), 249, 15), employer.field);
        EXPECT_EQ(scalar(*db, QStringLiteral("SELECT Phone FROM Preparer")), QString::fromLatin1(preparer.typed));
    }
}

// A backup made by another tool may declare no numeric types: check boxes and amounts are then kept as text. The
// texts "0" and "1" are the check box's two states, and plain decimal amounts count as their numbers.
TEST_F(BuildW2Test, CheckBoxesAndAmountsStoredAsText)
{
    // This must come first, because storeAmountsAsText drops Employee along with any rows.
    storeAmountsAsText();
    addEmployee({{"LastName", "A"},
                 {"Statutory", "1"},
                 {"RetirePlan", "0"},
                 {"ThirdParty", "1"},
                 {"FedWages", "1000.10"},
                 {"AllocTips", "5."}});
    addEmployee({{"LastName", "B"},
                 {"Statutory", "0"},
                 {"RetirePlan", "1"},
                 {"ThirdParty", ""},
                 {"FedWages", "7.5"},
                 {"MedSav", "0.00"},
                 {"ISTax", "0"}});
    // Confirms the check boxes really are stored as text.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT group_concat(typeof(Statutory)) FROM Employee")), "text,text");

    const QByteArray content = buildChecked();
    const QByteArray a = recordOf(content, "RW", 0);
    const QByteArray b = recordOf(content, "RW", 1);
    // RW positions 486, 488 and 489 carry Statutory, RetirePlan and ThirdParty. For A they are 1,
    // 0 and 1. For B they are 0 and 1, and the empty ThirdParty is written as 0.
    EXPECT_EQ(field(a, 486, 1) + field(a, 488, 2), "101");
    EXPECT_EQ(field(b, 486, 1) + field(b, 488, 2), "010");
    // "1000.10" is 100010 cents, written in 11 digits.
    EXPECT_EQ(field(a, 188, 11), "00000100010");
    // The RT FedWages total is 1000.10 + 7.50 = 1007.60, which is 100760 cents.
    EXPECT_EQ(field(recordOf(content, "RT"), 10, 15), "000000000100760");
    // A's AllocTips "5." is 5.00, which is 500 cents in the RO record.
    EXPECT_EQ(field(recordOf(content, "RO"), 12, 11), "00000000500");
    // Zero written as text is no optional amount: B gets no RO.
    const QList<QByteArray> all = records(content);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const QByteArray& r) { return r.startsWith("RO"); }), 1);

    // "2" stored as text is refused, just as the number 2 is.
    db->ExecuteSQL(QStringLiteral("UPDATE Employee SET Statutory = '2' WHERE LastName = 'B'"));
    const FilingResult refused = buildW2(*db, {});
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("Employee \"B\": Statutory \"2\" is not 0 or 1")))
        << refused.error.toStdString();
    EXPECT_EQ(prompt().takeMessages(), QStringList({refused.error}));
}

// RT and RU carry the data check's sums; RW and RO the formatter's reading of each amount. For every form of amount
// the check lets through, stored as a number or kept as text, both read the same cents.
TEST_F(BuildW2Test, TotalsReadEveryAcceptedAmountAsTheRecordsDo)
{
    // 0.1 + 0.2 and 1.1 × 3 are doubles just off 0.30 and 3.30. buildChecked has the checker
    // compare the totals with the records for these reals.
    const QVariant reals[] = {0.1 + 0.2, 1.1 * 3, 1234567.89, 999999999.99, 0.07, 100, 500000000.01, 0};
    for (const QVariant& amount : reals) {
        addEmployee({{"LastName", "Real"}, {"FedWages", amount}, {"AllocTips", amount}});
    }
    buildChecked();

    // This drops the real rows, so the totals checked below come from the fourteen text rows
    // alone.
    storeAmountsAsText();
    // Text as the import reads a cell: commas and the blanks around go, an exponent is a number's.
    const char* texts[] = {"007.50",
                           "5.",
                           "0",
                           "12",
                           "1000.1",
                           "000",
                           "999999999.99",
                           "0.07",
                           "",
                           "00000000000.01",
                           " 12.50",
                           "1,234.50",
                           "1e2",
                           "\u00a07"};
    for (const char* amount : texts) {
        addEmployee(
            {{"LastName", "Text"}, {"FedWages", QString::fromUtf8(amount)}, {"AllocTips", QString::fromUtf8(amount)}});
    }
    // Every FedWages value is stored as text.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM Employee WHERE typeof(FedWages) <> 'text'")), "0");
    const QByteArray content = buildChecked();
    // The total is 7.50 + 5 + 12 + 1000.10 + 999,999,999.99 + 0.07 + 0.01 + 12.50 + 1,234.50 + 100
    // + 7 = 1,000,002,378.67; the zeros and "" add nothing. That is 100000237867 cents. RU carries
    // the same total because AllocTips holds the same texts.
    EXPECT_EQ(field(recordOf(content, "RT"), 10, 15), "000100000237867");
    EXPECT_EQ(field(recordOf(content, "RU"), 10, 15), "000100000237867");
}

// Text with more digits than an exponent of its length moves: read at its value in RW and in the totals, or refused.
TEST_F(BuildW2Test, LongStoredTextsAreFiledAtTheirValue)
{
    storeAmountsAsText();
    // million is a string of 1,000,000 zeros.
    const std::string million(1000000, '0');
    // The first text is 1 followed by 1,000,001 zeros, which is 10^1000001, and times 10^-1000001
    // it is 1.00 (100 cents). The second is "0." then 999,999 zeros and 1, which is 10^-1000000,
    // and times 10^1000001 it is 10.00. The third uses the same digits times 10^1000011, which
    // needs more than 11 digits of cents and is refused.
    const struct
    {
        const char* what;
        std::string text;
        const char* cents; // FedWages in RW, or nullptr where the check refuses it
    } cases[] = {
        {"one with a million and one zeros", "1" + million + "0e-1000001", "00000000100"},
        {"ten as a millionth-millionth part", "0." + million.substr(1) + "1e1000001", "00000001000"},
        {"ten billion the same way", "0." + million.substr(1) + "1e1000011", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db->ExecuteSQL(QStringLiteral("DELETE FROM Employee"));
        addEmployee({{"LastName", "Long"}, {"FedWages", QString::fromStdString(c.text)}});
        // A null cents marks the refused case, and the file checks are skipped for it.
        if (!c.cents) {
            const FilingResult refused = buildW2(*db, {});
            EXPECT_FALSE(refused.ok);
            EXPECT_TRUE(refused.error.contains(QStringLiteral("does not fit its field of 11 digits")))
                << refused.error.left(1000).toStdString();
            prompt().takeMessages();
            continue;
        }
        const QByteArray content = buildChecked();
        EXPECT_EQ(field(recordOf(content, "RW"), 188, 11).toStdString(), c.cents);
        // With one employee, RT's 15-digit total is the RW value with four leading zeros.
        EXPECT_EQ(field(recordOf(content, "RT"), 10, 15).toStdString(), std::string("0000") + c.cents);
    }
}

TEST_F(BuildW2Test, ProgressLinesComeInRecordOrder)
{
    addEmployee({{"LastName", "A"}});
    QStringList lines;
    ASSERT_TRUE(buildW2(*db, [&lines](const QString& line) { lines << line; }).ok);
    // Every stage reports its line, RO included, even though A has no optional amounts.
    EXPECT_EQ(lines,
              QStringList({"Building RA record...",
                           "Building RE record...",
                           "Building RW record...",
                           "Building RO record...",
                           "Building RT record...",
                           "Building RU record...",
                           "Building RF record..."}));
}

// Nothing is built from data the file would misstate; the one message names every employee and field at fault.
TEST_F(BuildW2Test, BadValuesStopTheBuildAndAreNamed)
{
    // A good build runs first, so each refusal below can be checked to leave its queue unchanged.
    addEmployee({{"LastName", "Good"}, {"FedWages", 100}});
    ASSERT_TRUE(buildW2(*db, {}).ok);
    const QStringList before = queue();

    struct Case
    {
        const char* column;
        QVariant value;
        const char* expected;
    };
    // Reals are quoted in their stored form, such as -5.0 and 1.0e-05. 1e9 dollars is 10^11 cents,
    // which is twelve digits, one more than the field's eleven.
    const Case cases[] = {
        {"FedWages", "abc", "FedWages \"abc\" is not a number"},
        {"FedWages", "1 234", "FedWages \"1 234\" is not a number"},
        {"SSTips", "$5", "SSTips \"$5\" is not a number"},
        {"FedTax", -5, "FedTax -5.0 is negative"},
        {"AllocTips", 1.005, "AllocTips 1.005 has more than two decimals"},
        {"ISTax", 0.00001, "ISTax 1.0e-05 has more than two decimals"},
        {"McareTax", 1e9, "McareTax 1000000000.0 does not fit its field of 11 digits"},
        {"Statutory", 2, "Statutory \"2\" is not 0 or 1"},
        {"RetirePlan", "yes", "RetirePlan \"yes\" is not 0 or 1"},
        // The SSN field keeps its rightmost nine characters: these would be written as another number.
        {"SSN", "123 45 6789", "SSN \"123 45 6789\" is not nine digits"},
        {"SSN", "123-45-67890", "SSN \"123-45-67890\" is not nine digits"},
        {"SSN", "12345678", "SSN \"12345678\" is not nine digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // addEmployee returns the rowid, which is used to delete this employee afterwards so each
        // case has exactly one bad row.
        const qint64 id = addEmployee({{"FirstName", "Kim"}, {"LastName", "Bad"}, {c.column, c.value}});
        const FilingResult result = buildW2(*db, {});
        EXPECT_FALSE(result.ok);
        // Only the heading is matched at the start; the fault line may appear anywhere after it.
        EXPECT_TRUE(result.error.startsWith("The W2 file cannot be created"));
        EXPECT_TRUE(result.error.contains(QStringLiteral("Employee \"Bad, Kim\": ") + QLatin1String(c.expected)))
            << result.error.toStdString();
        EXPECT_EQ(prompt().takeMessages(), QStringList({result.error}));
        EXPECT_EQ(queue(), before);
        db->ExecuteSQL(QStringLiteral("DELETE FROM Employee WHERE rowid = ?"), {id});
    }

    // Every fault at once, not only the first.
    addEmployee({{"LastName", "X"}, {"FedWages", -1}, {"MedSav", "n/a"}});
    addEmployee({{"LastName", "Y"}, {"FedTax", 0.125}});
    const QString error = buildW2(*db, {}).error;
    // X has two faults and Y one, and all three appear in the one message.
    EXPECT_TRUE(error.contains("\"X\": FedWages") && error.contains("\"X\": MedSav") && error.contains("\"Y\": FedTax"))
        << error.toStdString();
    prompt().takeMessages();
}

// A refused cell of a megabyte is quoted cut short, as the import quotes one: the window shows a line, not a page.
TEST_F(BuildW2Test, RefusedMegabyteCellsAreQuotedCutShort)
{
    const QString megabyte(1 << 20, QLatin1Char('x'));
    // Each of the three cells is quoted as 255 x's and an ellipsis.
    addEmployee({{"LastName", "Big"}, {"FedWages", megabyte}, {"Statutory", megabyte}, {"SSN", megabyte}});
    const FilingResult result = buildW2(*db, {});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(prompt().takeMessages() == QStringList({result.error}));
    ASSERT_LT(result.error.size(), 2000) << result.error.left(2000).toStdString();
    const QString quoted = QLatin1Char('"') + QString(255, QLatin1Char('x')) + QChar(0x2026) + QLatin1Char('"');
    EXPECT_EQ(result.error.split(QLatin1Char('\n')).mid(1),
              QStringList({"Employee \"Big\": FedWages " + quoted + " is not a number",
                           "Employee \"Big\": Statutory " + quoted + " is not 0 or 1",
                           "Employee \"Big\": SSN " + quoted + " is not nine digits"}));
}

// An employee's name is cut as a whole as the message shows it, "Last, First", like any refused value.
TEST_F(BuildW2Test, MegabyteNamesAreQuotedCutShort)
{
    const QString megabyte(1 << 20, QLatin1Char('x'));
    addEmployee({{"FirstName", "Kim"}, {"LastName", megabyte}, {"FedWages", -5}});
    // The name is cut as "Last, First", so the five characters of "Bad, " count toward the 255,
    // leaving 250 x's before the ellipsis.
    addEmployee({{"FirstName", megabyte}, {"LastName", "Bad"}, {"FedTax", 1.005}});
    const FilingResult result = buildW2(*db, {});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(prompt().takeMessages() == QStringList({result.error}));
    ASSERT_LT(result.error.size(), 2000) << result.error.left(2000).toStdString();
    const QChar ellipsis(0x2026);
    EXPECT_EQ(result.error.split(QLatin1Char('\n')).mid(1),
              QStringList({"Employee \"" + QString(255, QLatin1Char('x')) + ellipsis + "\": FedWages -5.0 is negative",
                           "Employee \"Bad, " + QString(250, QLatin1Char('x')) + ellipsis
                               + "\": FedTax 1.005 has more than two decimals"}));
}

TEST_F(BuildW2Test, TotalsThatOverflowTheirFieldAreRefused)
{
    // Fifteen digits of cents hold 9,999,999,999,999.99; ten thousand employees at the largest wage come to
    // 9,999,999,999,900.00, and 100.00 more does not fit.
    db->ExecuteSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                                  "INSERT INTO Employee (LastName, SSTips) SELECT 'Rich', 999999999.99 FROM n"));
    addEmployee({{"LastName", "More"}, {"SSTips", 100}});
    const FilingResult result = buildW2(*db, {});
    EXPECT_FALSE(result.ok);
    // This refusal names the column, not a single employee.
    EXPECT_TRUE(result.error.contains("Employee: the total of SSTips over all employees does not fit"))
        << result.error.toStdString();
    prompt().takeMessages();
}

TEST_F(BuildW2Test, MissingParameterRowsStopTheBuild)
{
    db->ExecuteSQL(QStringLiteral("DELETE FROM Company"));
    db->ExecuteSQL(QStringLiteral("DELETE FROM Params"));
    const FilingResult result = buildW2(*db, {});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains("Company: the employer has not been saved"));
    EXPECT_TRUE(result.error.contains("Params: the W2 parameters have not been saved"));
    // Both missing rows are named in one message, and the saved Preparer is not.
    EXPECT_FALSE(result.error.contains("Preparer:"));
    prompt().takeMessages();
}

// A text holding "|" stays in its own field instead of moving every field after it.
TEST_F(BuildW2Test, BarInAStoredTextStaysInItsField)
{
    addEmployee({{"LastName", "A"}});
    db->ExecuteSQL(QStringLiteral("UPDATE Company SET CompanyName = 'A|B Corp'"));
    const QByteArray re = recordOf(buildChecked(), "RE");
    // The fields after the company name sit where they would be without the bar.
    EXPECT_EQ(field(re, 97, 7), "SUITE 4");
    EXPECT_EQ(field(re, 165, 5), "19901");
}

// A failure part-way leaves the work tables exactly as the previous build left them.
TEST_F(BuildW2Test, FailedStepRollsTheWholeBuildBack)
{
    addEmployee({{"LastName", "A"}, {"AllocTips", 1}});
    // A first good build and export gives the queues the failed build must leave as they are.
    ASSERT_EQ(buildAndExport(tempPath("first.txt")).toStdString(), "");
    const QStringList work = queue();
    const QStringList out = queue(QStringLiteral("FileOut"));
    // Removing the RU layout makes the build fail at RU, after RA to RT have been queued.
    db->ExecuteSQL(QStringLiteral("DELETE FROM FileLayout WHERE FileName = 'W2-RU'"));
    QStringList lines;
    const FilingResult result = buildW2(*db, [&lines](const QString& line) { lines << line; });
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith("addFileRec Error: ")) << result.error.toStdString();
    EXPECT_EQ(prompt().takeMessages(), QStringList({result.error}));
    // RU's line is the last progress line, because the build stopped there.
    EXPECT_EQ(lines.last(), "Building RU record...");
    // Both queues equal those of the first build.
    EXPECT_EQ(queue(), work);
    EXPECT_EQ(queue(QStringLiteral("FileOut")), out);
}
