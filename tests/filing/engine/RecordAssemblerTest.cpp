/*
 * Tests addFileRec and addFileRecSQL. They turn a bar-separated value list (mode "Str") or a
 * query's rows (mode "SQL") into fixed-width records shaped by FileLayout and queue them in
 * FileOutWrk with a sequence number and an employee key. SetUp loads the program's layouts and
 * adds X-T, a 20-character layout made of a 2-character id, an 11-digit amount and a 7-character
 * name; queued reads FileOutWrk back in insertion order. A result carries ok, error, recordsQueued
 * and an optional rowCount that only the query mode sets. Failures other than an unknown mode are
 * also posted through prompt with an "addFileRec Error: " prefix.
 */
#include "data/utlData.h"
#include "filing/engine/utlDataFiling.h"
#include "support/QStringPrinter.h"
#include "support/VoviTest.h"

#include <optional>

namespace
{
// One FileOutWrk row. empKey is 0 when the source supplies no EmpKey column.
struct Queued
{
    qint64 seqNo;
    QString fileName;
    qint64 empKey;
    QString record;
};

class RecordAssemblerTest : public VoviTest
{
protected:
    void SetUp() override
    {
        VoviTest::SetUp();
        m_db = &openAppDatabase();
        ASSERT_TRUE(utlData::createTables(m_db));
        ASSERT_TRUE(utlData::loadFileDef(*m_db));
        // A small layout of our own: 2 + 11 + 7 = 20 characters.
        m_db->ExecuteScript(QStringLiteral("INSERT INTO FileLayout VALUES('X-T','RecId',1,2,2,'s');"
                                           "INSERT INTO FileLayout VALUES('X-T','Amt',3,13,11,'c');"
                                           "INSERT INTO FileLayout VALUES('X-T','Name',14,20,7,'s');"));
    }

    QList<Queued> queued()
    {
        QList<Queued> out;
        auto rows
            = m_db->SelectSQL(QStringLiteral("SELECT SeqNo, FileName, EmpKey, Record FROM FileOutWrk ORDER BY rowid"));
        for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
            out.append({rows->ColumnAt(0).IntegerValue(),
                        rows->ColumnAt(1).StringValue(),
                        rows->ColumnAt(2).IntegerValue(),
                        rows->ColumnAt(3).StringValue()});
        }
        return out;
    }

    SQLiteDatabase* m_db = nullptr;
};

TEST_F(RecordAssemblerTest, ValueListBuildsOneRecordInFieldOrder)
{
    // The mode word is matched without regard to letter case.
    for (const char* mode : {"Str", "STR", "str"}) {
        m_db->ExecuteSQL(QStringLiteral("DELETE FROM FileOutWrk"));
        // The data is split on bars into the four W2-RF fields: "RF", a 5-character blank, 12
        // right-aligned and zero-filled into 9 characters, and a blank that pads the record to
        // 512.
        const auto result = utlData::addFileRec(
            *m_db, QStringLiteral("RF| |12| |"), QStringLiteral("'W2-RF'"), QLatin1String(mode), 7, 1, "W2-RF");
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.recordsQueued, 1);
        // A value list runs no query, so no row count is reported.
        EXPECT_FALSE(result.rowCount.has_value());
        const QList<Queued> rows = queued();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].seqNo, 7);
        EXPECT_EQ(rows[0].fileName, QStringLiteral("W2-RF"));
        EXPECT_EQ(rows[0].empKey, 0);
        EXPECT_EQ(rows[0].record, QStringLiteral("RF     000000012") + QString(496, QLatin1Char(' ')));
    }
    // Items after the last field are ignored.
    EXPECT_TRUE(utlData::addFileRec(*m_db, QStringLiteral("T|5|ann|x|y|z"), "'X-T'", "Str", 1, 1, "X-T").ok);
    // T is padded to 2 characters, 5 becomes 500 cents zero-filled to 11, and ann is uppercased
    // and padded to 7.
    EXPECT_EQ(queued().last().record, QStringLiteral("T 00000000500ANN    "));
}

TEST_F(RecordAssemblerTest, EmailFieldsKeepTheirPunctuation)
{
    // One value for each of W2-RE's 29 fields. Only the id, the name at index 8 and the email at
    // index 27 are filled.
    QStringList values(29, QStringLiteral(" "));
    values[0] = QStringLiteral("RE");
    values[8] = QStringLiteral("O'Neil & Co.");
    values[27] = QStringLiteral("o-neil.j@example.com");
    ASSERT_TRUE(utlData::addFileRec(*m_db, values, {"W2-RE"}, 2, "W2-RE").ok);
    const QString record = queued().first().record;
    ASSERT_EQ(record.size(), 512);
    // In the name field (characters 40..96) the apostrophe, ampersand and period are dropped, the
    // spaces around the ampersand stay, and the text is uppercased.
    EXPECT_EQ(record.mid(39, 57).trimmed(), QStringLiteral("ONEIL  CO"));
    // The email field at 279..318 keeps its hyphen, dot and at-sign and is only uppercased and
    // padded to 40.
    EXPECT_EQ(record.mid(278, 40), QStringLiteral("O-NEIL.J@EXAMPLE.COM").leftJustified(40));
}

TEST_F(RecordAssemblerTest, ABarInsideAValueDoesNotShiftTheFields)
{
    // This overload takes the values as a list, so the bar in "A|B" is ordinary text in the Name
    // field rather than a separator.
    ASSERT_TRUE(utlData::addFileRec(*m_db, {"T", "1", "A|B", ""}, {"X-T"}, 1, "X-T").ok);
    EXPECT_EQ(queued().first().record, QStringLiteral("T 00000000100A|B    "));
}

TEST_F(RecordAssemblerTest, ValueListFailuresAreReportedAndQueueNothing)
{
    struct Case
    {
        const char* data;
        const char* fileNames;
        const char* reason;
    };
    // Checked cases: one value too few; non-numeric text; 12345678901234 cents, which needs 14
    // digits against the field's 11; an empty layout list, which names an empty layout; and a
    // quoted list that is looked up as a single literal name.
    const Case cases[] = {
        {"T|5", "'X-T'", "the layout X-T has 3 fields but only 2 values were given"},
        {"T|abc|x|", "'X-T'", "Amt: \"abc\" is not an amount"},
        {"T|123456789012.34|x|", "'X-T'", "Amt: the amount 123456789012.34 does not fit in 11 characters"},
        {"T|1|x|", "", "no record layout named "},
        // The list is data: a name that tries to reach the SQL stays a name.
        {"T|1|x|", "'X-T') OR (1=1", "no record layout named 'X-T') OR (1=1"},
    };
    for (const Case& c : cases) {
        const auto result = utlData::addFileRec(*m_db, c.data, c.fileNames, "Str", 1, 1, "X-T");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, QString::fromUtf8(c.reason));
        // Each failure shows up both in result.error and, prefixed, in the prompt.
        EXPECT_EQ(prompt().takeMessages(), QStringList {QStringLiteral("addFileRec Error: ") + c.reason});
    }
    // None of the refused calls leaves a record behind.
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(RecordAssemblerTest, AnUnknownModeDoesNothing)
{
    // An empty mode, an unrelated word and "SQL " with a trailing space all fail. Apart from
    // letter case the mode must match exactly, and a mismatch posts no message.
    for (const char* mode : {"", "Text", "SQL "}) {
        const auto result = utlData::addFileRec(*m_db, "T|1|x|", "'X-T'", QLatin1String(mode), 1, 1, "X-T");
        EXPECT_FALSE(result.ok);
    }
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(RecordAssemblerTest, QueryRowsGetSequenceNumbersAndEmployeeKeys)
{
    // The rows test rounding, accent removal and NULLs: 1.005 becomes 101 cents, 0.285 becomes 29,
    // the accented name becomes ZOE, and NULL gives zeros and blanks.
    m_db->ExecuteScript(QStringLiteral("CREATE TABLE src(name text, amt real);"
                                       "INSERT INTO src VALUES('ann', 1.005);"
                                       "INSERT INTO src VALUES('Zo\u00eb', 0.285);"
                                       "INSERT INTO src VALUES(NULL, NULL);"));
    // A first column named EmpKey becomes the row's key rather than a field, so 'T' fills RecId.
    // Sequence numbers start at the given 3 and rise by one per row, giving 3, 4 and 5.
    const auto keyed = utlData::addFileRec(
        *m_db, "SELECT rowid * 10 AS EmpKey, 'T', amt, name FROM src ORDER BY rowid", "'X-T'", "sql", 3, 1, "X-T");
    EXPECT_TRUE(keyed.ok);
    EXPECT_EQ(keyed.rowCount, 3);
    EXPECT_EQ(keyed.recordsQueued, 3);
    QList<Queued> rows = queued();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].seqNo, 3);
    EXPECT_EQ(rows[1].seqNo, 4);
    EXPECT_EQ(rows[2].seqNo, 5);
    EXPECT_EQ(rows[0].empKey, 10);
    EXPECT_EQ(rows[2].empKey, 30);
    EXPECT_EQ(rows[0].record, QStringLiteral("T 00000000101ANN    "));
    EXPECT_EQ(rows[1].record, QStringLiteral("T 00000000029ZOE    "));
    EXPECT_EQ(rows[2].record, QStringLiteral("T 00000000000       "));

    // Without an EmpKey column the fields start at the first column and the key is 0; values can be bound.
    m_db->ExecuteSQL(QStringLiteral("DELETE FROM FileOutWrk"));
    // The bound 12.5 becomes 1250 cents, "00000001250", and "bo" becomes "BO".
    const auto plain
        = utlData::addFileRec(*m_db, "SELECT 'T', ? AS a, ? AS b", "'X-T'", "SQL", 9, 2, "X-T", {12.5, "bo"});
    EXPECT_TRUE(plain.ok);
    rows = queued();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].seqNo, 9);
    EXPECT_EQ(rows[0].empKey, 0);
    EXPECT_EQ(rows[0].record, QStringLiteral("T 00000001250BO     "));
}

TEST_F(RecordAssemblerTest, ARepeatedColumnNameTakesNoPosition)
{
    // The second State replaces the first under one position, so 4.5 still lands in the amount field.
    ASSERT_TRUE(utlData::addFileRec(
                    *m_db, "SELECT 'T' AS RecId, 'x' AS State, 4.5 AS State, 'zip' AS Zip", "'X-T'", "SQL", 1, 1, "X-T")
                    .ok);
    // 4.5 becomes 450 cents, and zip fills Name as ZIP.
    EXPECT_EQ(queued().first().record, QStringLiteral("T 00000000450ZIP    "));
}

TEST_F(RecordAssemblerTest, AnEmptyQueryCountsZeroAndQueuesNothing)
{
    // WHERE 0 returns no rows. That is a success with rowCount 0, not an error.
    const auto result = utlData::addFileRec(*m_db, "SELECT 'T', 1, 'a' WHERE 0", "'X-T'", "SQL", 1, 1, "X-T");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.rowCount, 0);
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(RecordAssemblerTest, QueryFailuresAreReported)
{
    struct Case
    {
        const char* sql;
        std::optional<qint64> rowCount;
        const char* reason;
    };
    // rowCount is set whenever the query ran, even if formatting then failed; it stays empty when
    // the query could not be prepared or was refused as not a SELECT. The first case gives 2 rows,
    // but once EmpKey is taken only 2 columns remain for 3 fields.
    const Case cases[] = {
        {"SELECT rowid AS EmpKey, 'T', 1 FROM FileLayout LIMIT 2",
         2,
         "the layout X-T has 3 fields but the query gives only 2 columns"},
        {"SELECT 'T', 'abc', 'x'", 1, "row 1: Amt: \"abc\" is not an amount"},
        {"SELECT 'T', 1, 'x' FROM NoSuchTable", std::nullopt, "no such table: NoSuchTable"},
        {"DELETE FROM FileLayout", std::nullopt, "not a query: DELETE FROM FileLayout"},
    };
    for (const Case& c : cases) {
        const auto result = utlData::addFileRec(*m_db, c.sql, "'X-T'", "SQL", 1, 1, "X-T");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.rowCount, c.rowCount) << c.sql;
        EXPECT_EQ(prompt().takeMessages(), QStringList {QStringLiteral("addFileRec Error: ") + c.reason});
    }
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(RecordAssemblerTest, AFailedInsertKeepsTheRecordsBeforeIt)
{
    // The trigger lets two rows in and aborts the third insert.
    m_db->ExecuteSQL(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON FileOutWrk WHEN (SELECT COUNT(*) FROM "
                                    "FileOutWrk) = 2 BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    // The query returns one row for each of W2-RF's 4 layout rows.
    const auto result = utlData::addFileRec(*m_db,
                                            "SELECT rowid AS EmpKey, 'T', FieldSize, FieldName FROM FileLayout "
                                            "WHERE FileName = 'W2-RF' ORDER BY rowid",
                                            "'X-T'",
                                            "SQL",
                                            1,
                                            1,
                                            "X-T");
    EXPECT_FALSE(result.ok);
    // rowCount counts all 4 rows of the query even though queueing stopped at the third.
    EXPECT_EQ(result.rowCount, 4);
    EXPECT_EQ(result.recordsQueued, 2);
    EXPECT_EQ(queued().size(), 2);
    EXPECT_EQ(prompt().takeMessages(), QStringList {QStringLiteral("addFileRec Error: database or disk is full")});
}

// A file that cannot grow: SQLite answers "database or disk is full" and undoes the whole transaction itself. On
// its own the routine keeps the records queued before the failure; inside a caller's transaction the caller's
// rollback decides. Either way the message is the database's own and no transaction is left open.
TEST_F(RecordAssemblerTest, AFullDatabaseKeepsTheRecordsBeforeItOrLeavesThemToTheCaller)
{
    // 3000 rows whose amount i is queued as i * 100 cents.
    const QString query = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "SELECT 'T', i, 'NAME' FROM n";
    for (const bool insideCaller : {false, true}) {
        SCOPED_TRACE(insideCaller ? "inside the caller's transaction" : "on its own");
        m_db->ExecuteSQL(QStringLiteral("DELETE FROM FileOutWrk"));
        const qint64 pages = scalar(*m_db, "PRAGMA page_count").toLongLong();
        // Allows the file only 3 more pages, so the inserts run out of room partway through.
        scalar(*m_db, QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 3));
        utlData::FileRecResult result;
        {
            // In the caller case a transaction is already open when addFileRec runs. It ends with
            // the enclosing block, before the checks.
            std::optional<SQLiteTransaction> caller;
            if (insideCaller) {
                caller.emplace(*m_db);
            }
            result = utlData::addFileRec(*m_db, query, "'X-T'", "SQL", 1, 1, "X-T");
        }
        // Lifts the cap again so that the checks and the next pass can write.
        scalar(*m_db, "PRAGMA max_page_count = 1073741823");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(prompt().takeMessages(), QStringList {"addFileRec Error: database or disk is full"});
        EXPECT_FALSE(m_db->InTransaction());
        EXPECT_EQ(scalar(*m_db, "PRAGMA integrity_check"), "ok");
        const QList<Queued> rows = queued();
        if (insideCaller) {
            EXPECT_TRUE(rows.isEmpty());
            continue;
        }
        EXPECT_GT(result.recordsQueued, 0);
        ASSERT_EQ(rows.size(), result.recordsQueued);
        EXPECT_EQ(rows.first().seqNo, 1);
        EXPECT_EQ(rows.last().seqNo, result.recordsQueued);
        // The last record's amount is its sequence number in cents. For example, 250 queued
        // records put "00000025000" in the amount field.
        EXPECT_EQ(rows.last().record,
                  QStringLiteral("T %1NAME   ").arg(result.recordsQueued * 100, 11, 10, QChar('0')));
    }
}

TEST_F(RecordAssemblerTest, ALayoutThatDoesNotFillItsRecordIsRefused)
{
    // X-Gap leaves position 3 uncovered between A (1..2) and B (4..5). X-Odd uses the type code
    // 'z'.
    m_db->ExecuteScript(QStringLiteral("INSERT INTO FileLayout VALUES('X-Gap','A',1,2,2,'s');"
                                       "INSERT INTO FileLayout VALUES('X-Gap','B',4,5,2,'s');"
                                       "INSERT INTO FileLayout VALUES('X-Odd','A',1,4,4,'z');"));
    EXPECT_FALSE(utlData::addFileRec(*m_db, "a|b|", "'X-Gap'", "Str", 1, 1, "X").ok);
    // Two form parts of the payee record overlap: never one record.
    EXPECT_FALSE(utlData::addFileRec(*m_db, "SELECT 1", "'B-1099Misc','B-1099Int'", "SQL", 1, 1, "X").ok);
    // A type code the formatter does not know leaves the field short.
    EXPECT_FALSE(utlData::addFileRec(*m_db, "ab|", "'X-Odd'", "Str", 1, 1, "X").ok);
    const QStringList messages = prompt().takeMessages();
    // The overlap message is counted but its wording is not checked.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], QStringLiteral("addFileRec Error: the layout X-Gap does not run on at position 3 (B)"));
    EXPECT_EQ(messages[2], QStringLiteral("addFileRec Error: a record of X-Odd is 2 characters long instead of 4"));
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(RecordAssemblerTest, EmployeeWageRecordPutsEveryValueInItsPlace)
{
    m_db->ExecuteSQL(QStringLiteral("INSERT INTO Employee(FirstName, LastName, Add1, City, State, Zip, SSN, FedWages, "
                                    "FedTax, SmallEmpHealth, Statutory, RetirePlan, ThirdParty) VALUES('J\u00fcrgen', "
                                    "'M\u00fcller-Stra\u00dfe', '1 Main St.', 'Austin', 'TX', '78701', '123-45-6789', "
                                    "52000.5, '', 1.005, 0, 1, 0)"));
    // Columns are listed in W2-RW field order. Each filler column gets its own alias because a
    // repeated column name collapses into a single position.
    QStringList columns {"rowid AS EmpKey",
                         "'RW'",
                         "SSN",
                         "FirstName",
                         "MI",
                         "LastName",
                         "' ' AS B1",
                         "Add2",
                         "Add1",
                         "City",
                         "State",
                         "Zip",
                         "' ' AS B2",
                         "' ' AS B3",
                         "ForeignState",
                         "ForeignPostCode",
                         "Country"};
    const QStringList amounts {
        "FedWages",  "FedTax",    "SSWages",       "SSTax",      "McareWages",     "McareTax",       "SSTips",
        "' ' AS B4", "DepCare",   "k401",          "b403",       "k408",           "b457",           "c501",
        "' ' AS B5", "Sec457",    "HealthSavings", "NQPD",       "NonTaxCombat",   "' ' AS B6",      "TermLife",
        "Stock",     "a409",      "Roth401k",      "Roth403b",   "HealthCoverage", "SmallEmpHealth", "' ' AS B7",
        "Statutory", "' ' AS B8", "RetirePlan",    "ThirdParty", "' ' AS B9"};
    columns << amounts;
    const auto result = utlData::addFileRecSQL(
        *m_db, "SELECT " + columns.join(',') + " FROM Employee ORDER BY rowid", {}, {"W2-RW"}, 3, 1, "W2-RW");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const Queued row = queued().first();
    EXPECT_EQ(row.empKey, 1);
    const QString& r = row.record;
    ASSERT_EQ(r.size(), 512);
    auto at = [&r](int start, int size) {
        return r.mid(start - 1, size);
    };
    EXPECT_EQ(at(1, 2), QStringLiteral("RW"));
    // The hyphens are removed from the SSN.
    EXPECT_EQ(at(3, 9), QStringLiteral("123456789"));
    EXPECT_EQ(at(12, 15), QStringLiteral("JURGEN         "));
    // The hyphen is dropped and the umlaut loses its mark, while the sharp s becomes a space.
    EXPECT_EQ(at(42, 20), QStringLiteral("MULLERSTRA E        "));
    EXPECT_EQ(at(88, 22), QStringLiteral("1 MAIN ST             "));
    EXPECT_EQ(at(134, 5), QStringLiteral("78701"));
    // 52000.5 becomes 5200050 cents. The empty FedTax string below gives all zeros.
    EXPECT_EQ(at(188, 11), QStringLiteral("00005200050"));
    EXPECT_EQ(at(199, 11), QStringLiteral("00000000000"));
    // SmallEmpHealth 1.005 is rounded to 101 cents.
    EXPECT_EQ(at(474, 11), QStringLiteral("00000000101"));
    // Four one-character fields from 486: Statutory 0, a blank, RetirePlan 1, ThirdParty 0.
    EXPECT_EQ(at(486, 4), QStringLiteral("0 10"));
}
} // namespace
