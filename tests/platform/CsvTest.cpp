/*
 * Checks the Csv loader through its public calls. A parameterized table of byte inputs, each with
 * a separator and a header flag, is read back as column names and every cell. A second table of
 * malformed inputs must fail, name the offending line and leave the previous load in place. Large
 * files are also loaded. The memory and speed checks load inside a forked child through
 * runInChild, so a memory limit or a hang ends only that child. Each Csv gets its separator and
 * header flag before LoadBytes or LoadFile, since both settings shape how the bytes are split.
 */
#include "platform/Csv.h"

#include "support/ChildRun.h"
#include "support/MemoryLimit.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <string>

namespace
{

// One parse case: the raw file bytes, the separator and header flag to set before loading, and the
// names and cells expected back.
struct CsvCase
{
    const char* name;
    QByteArray bytes;
    // UTF-8 text handed to SetDelimiter; it may be the two characters backslash and t, or a
    // character outside ASCII.
    const char* delimiter;
    bool header;
    // Expected names in column order; without a header they come back as Column 1, Column 2 and so
    // on.
    QStringList columns;
    QList<QStringList> rows; // every row read back over all columns
};

// Lets GoogleTest show a failing case by its name instead of dumping its fields.
void PrintTo(const CsvCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvParse : public ::testing::TestWithParam<CsvCase>
{
};

TEST_P(CsvParse, ReadsColumnsAndRows)
{
    const CsvCase& c = GetParam();
    Csv csv;
    // The separator and header flag are set before the load, since they decide how the bytes are
    // split.
    csv.SetDelimiter(QString::fromUtf8(c.delimiter));
    csv.SetHasColumnNames(c.header);
    // A failed load stops this case at once and shows the loader's own error text.
    ASSERT_TRUE(csv.LoadBytes(c.bytes)) << csv.LastErrorText().toStdString();

    QStringList columns;
    for (int i = 0; i < csv.NumColumns(); ++i) {
        columns << csv.GetColumnName(i);
    }
    EXPECT_EQ(columns, c.columns);
    // Asserted rather than expected, so the loop below never indexes past the end of c.rows.
    ASSERT_EQ(csv.NumRows(), c.rows.size());
    for (int r = 0; r < csv.NumRows(); ++r) {
        QStringList cells;
        // Every row is read over the full column count, so a short row's missing cells must come
        // back as empty strings to match.
        for (int col = 0; col < csv.NumColumns(); ++col) {
            cells << csv.GetCell(r, col);
        }
        EXPECT_EQ(cells, c.rows[r]) << "row " << r;
    }
}

const QStringList AB {QStringLiteral("A"), QStringLiteral("B")};

// Each test is named after its case, so a name must be a valid test identifier. The cases fix the
// rules: LF, CRLF and a lone CR all end a line; a doubled quote inside quotes is one quote; bytes
// that are not UTF-8 anywhere in the file, even a lone last byte or text after a byte-order mark,
// make the whole file read as Windows-1252; short rows pad with empty cells; empty cells past the
// header width are dropped; a line holding only a space is a row; an empty file loads with no
// columns and no rows.
INSTANTIATE_TEST_SUITE_P(
    Rules,
    CsvParse,
    ::testing::Values(CsvCase {"plain_lf", "A,B\n1,2\n3,4\n", ",", true, AB, {{"1", "2"}, {"3", "4"}}},
                      CsvCase {"crlf_and_no_final_break", "A,B\r\n1,2\r\n3,4", ",", true, AB, {{"1", "2"}, {"3", "4"}}},
                      CsvCase {"cr_only", "A,B\r1,2\r3,4\r", ",", true, AB, {{"1", "2"}, {"3", "4"}}},
                      CsvCase {"quotes_doubled_and_separator_inside",
                               "A,B\n\"O'Brien, \"\"Pat\"\"\",\"1,234.56\"\n",
                               ",",
                               true,
                               AB,
                               {{"O'Brien, \"Pat\"", "1,234.56"}}},
                      CsvCase {"line_breaks_inside_quotes",
                               "A,B\n\"12 Main St\r\nApt 4\",x\n\"a\nb\",y\n",
                               ",",
                               true,
                               AB,
                               {{"12 Main St\r\nApt 4", "x"}, {"a\nb", "y"}}},
                      CsvCase {"utf8_bom_skipped",
                               "\xEF\xBB\xBF"
                               "A,B\nJos\xC3\xA9,2\n",
                               ",",
                               true,
                               AB,
                               {{"Jos\u00E9", "2"}}},
                      CsvCase {"windows1252_fallback",
                               "A,B\nJos\xE9,\x80"
                               "5 \x93q\x94\n",
                               ",",
                               true,
                               AB,
                               {{"Jos\u00E9", "\u20AC5 \u201Cq\u201D"}}},
                      CsvCase {"windows1252_after_a_bom",
                               "\xEF\xBB\xBF"
                               "A,B\nJos\xE9,2\n",
                               ",",
                               true,
                               AB,
                               {{"Jos\u00E9", "2"}}},
                      CsvCase {"windows1252_last_byte", "A,B\n1,Jos\xC3", ",", true, AB, {{"1", "Jos\u00C3"}}},
                      CsvCase {"empty_cells_and_short_rows",
                               "A,B,C\n,,\n1\n\"\",2,\n",
                               ",",
                               true,
                               {"A", "B", "C"},
                               {{"", "", ""}, {"1", "", ""}, {"", "2", ""}}},
                      CsvCase {"blank_lines_are_not_rows", "A,B\n\n1,2\n\n", ",", true, AB, {{"1", "2"}}},
                      // Only a line with nothing on it is blank: a quoted empty cell is a row, even alone.
                      CsvCase {"one_column_quoted_empty_cell_is_a_row",
                               "A\r\nx\r\n\"\"\r\n\r\n\"\"\n \n",
                               ",",
                               true,
                               {"A"},
                               {{"x"}, {""}, {""}, {" "}}},
                      CsvCase {"trailing_empty_cells_past_width", "A,B\n1,2,,\n", ",", true, AB, {{"1", "2"}}},
                      CsvCase {"header_only", "A,B\r\n", ",", true, AB, {}},
                      CsvCase {"no_header_counts_first_line",
                               "1,2\n3,4\n",
                               ",",
                               false,
                               {"Column 1", "Column 2"},
                               {{"1", "2"}, {"3", "4"}}},
                      CsvCase {"semicolon", "A;B\n1,5;2\n", ";", true, AB, {{"1,5", "2"}}},
                      CsvCase {"tab_written_as_backslash_t", "A\tB\n1\t2,3\n", "\\t", true, AB, {{"1", "2,3"}}},
                      CsvCase {"separator_beyond_ascii",
                               "A\xC2\xA7"
                               "B\n1\xC2\xA7\"2\xC2\xA7\"\xC2\xA7\n",
                               "\u00A7",
                               true,
                               AB,
                               {{"1", "2\u00A7"}}},
                      CsvCase {"separator_beyond_ascii_in_windows1252",
                               "A\xA7"
                               "B\n\xE9\xA7\x80\n",
                               "\u00A7",
                               true,
                               AB,
                               {{"\u00E9", "\u20AC"}}},
                      CsvCase {"empty_file", "", ",", true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file the loader must refuse, with a fragment that the error text must contain.
struct BadCase
{
    const char* name;
    QByteArray bytes;
    const char* delimiter;
    // Matched case-sensitively, so it follows each message's own wording: some say line, others
    // Line.
    const char* expectedText;
};

void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvRefuse : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(CsvRefuse, FailsNamingTheLineAndKeepsEarlierContent)
{
    const BadCase& c = GetParam();
    Csv csv;
    // A good load comes first, with the default separator, so the test can check that the failed
    // load below changes nothing.
    ASSERT_TRUE(csv.LoadBytes("A,B\n1,2\n"));
    // Set only after the good load, so an invalid separator is reported by the next LoadBytes.
    csv.SetDelimiter(QString::fromUtf8(c.delimiter));
    EXPECT_FALSE(csv.LoadBytes(c.bytes));
    EXPECT_TRUE(csv.LastErrorText().contains(QString::fromUtf8(c.expectedText))) << csv.LastErrorText().toStdString();
    // The earlier load's single row is still there after the failure.
    EXPECT_EQ(csv.NumRows(), 1);
    EXPECT_EQ(csv.GetCell(0, 1), QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(Errors,
                         CsvRefuse,
                         ::testing::Values(BadCase {"unterminated_quote", "A,B\n1,2\n3,\"open\n4,5\n", ",", "line 3"},
                                           BadCase {"too_many_cells", "A,B\n1,2\r\n1,2,3\r\n", ",", "Line 3"},
                                           BadCase {
                                               "row_after_quoted_break", "A,B\n\"x\ny\",2\n1,2,3\n", ",", "Line 4"},
                                           BadCase {"text_after_closing_quote", "A,B\n\"1\"x,2\n", ",", "line 2"},
                                           BadCase {"separator_of_two_characters", "A,B\n", ";;", "one character"},
                                           BadCase {"empty_separator", "A,B\n", "", "one character"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvLarge, ThousandsOfRowsOfEveryWidthKeepEveryCell)
{
    // Every seventh row is a single quoted cell holding a comma, and the rest have three cells,
    // the last with doubled quotes. A blank line follows every eleventh row, 455 in all for r = 0,
    // 11, ..., 4994, and none of them may become a row.
    QByteArray bytes = "Name,Amount,Note\r\n";
    for (int r = 0; r < 5000; ++r) {
        const QByteArray n = QByteArray::number(r);
        bytes += r % 7 == 0 ? "\"N, " + n + "\"\r\n" : "N" + n + "," + n + ".5,\"say \"\"" + n + "\"\"\"\r\n";
        if (r % 11 == 0) {
            bytes += "\r\n";
        }
    }
    Csv csv;
    ASSERT_TRUE(csv.LoadBytes(bytes)) << csv.LastErrorText().toStdString();
    ASSERT_EQ(csv.NumRows(), 5000);
    for (int r = 0; r < 5000; ++r) {
        const QString n = QString::number(r);
        if (r % 7 == 0) {
            // Row 0 falls here: its file line is "N, 0", a single cell.
            ASSERT_EQ(csv.GetCell(r, 0), "N, " + n);
            // The short row has no second cell, which reads back as an empty QString.
            ASSERT_EQ(csv.GetCell(r, 1), QString());
        } else {
            ASSERT_EQ(csv.GetCell(r, 0), "N" + n);
            // Compared as raw UTF-8 bytes through cellUtf8; row 1, for example, gives 1.5.
            ASSERT_EQ(csv.cellUtf8(r, 1), (n + ".5").toUtf8());
            ASSERT_EQ(csv.GetCell(r, 2), "say \"" + n + "\"");
        }
    }
}

// What a load of the file gives: its rows and the size of the last cell, or the load's error.
QByteArray describeLoad(const QString& path)
{
    Csv csv;
    if (!csv.LoadFile(path)) {
        return csv.LastErrorText().toUtf8();
    }
    const int last = csv.NumRows() - 1;
    return QByteArray::number(csv.NumRows()) + " rows, last cell " + QByteArray::number(csv.cellUtf8(last, 0).size())
        + " bytes";
}

// Loads a file in a child process whose writable memory may grow by at most `allowance` bytes past what it holds
// before the load. Returns what the child saw: describeLoad's text, or the allocation failure.
std::string loadWithin(const QString& path, qint64 allowance)
{
    const ChildRun child = runInChild([&]() -> QByteArray {
        // Without the limit the child returns a text that can never match the expected
        // description, so the test fails rather than passing unchecked.
        if (!limitMemory(allowance)) {
            return "no limit";
        }
        try {
            return describeLoad(path);
        } catch (const std::bad_alloc&) {
            return "std::bad_alloc";
        }
    });
    // An empty failure means the child's body returned and the child exited normally within its
    // time limit.
    EXPECT_EQ(child.failure, QString());
    return child.output.toStdString();
}

// Short rows first and one long cell after them: the first rows say nothing of how many rows the rest holds, and the
// load must still fit in three times the file, the import's goal.
TEST(CsvLarge, ShortRowsThenOneLongCellLoadWithinThreeTimesTheFile)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer maps more memory than any limit would let through";
#endif
    // 20 MiB, that is 20971520 bytes, far more than the thousand short rows before it.
    constexpr qsizetype kCell = 20 * 1024 * 1024;
    const struct
    {
        const char* name;
        // The long cell is filled either with letters or with line breaks; breaks inside quotes
        // must not count as rows.
        char filler;
    } cases[] = {{"a cell of letters", 'x'}, {"a cell of line breaks", '\n'}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = "A\n";
        // The header plus 1000 rows of a, then the long quoted cell as row 1001.
        for (int r = 0; r < 1000; ++r) {
            bytes += "a\n";
        }
        bytes += '"';
        bytes.append(kCell, c.filler);
        bytes += "\"\n";
        const QString path = dir.filePath(QStringLiteral("long.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        // The file is 2 + 2000 + 1 + 20971520 + 2 = 20973525 bytes, so the child may grow by
        // 62920575 bytes.
        EXPECT_EQ(loadWithin(path, 3 * bytes.size()), "1001 rows, last cell " + std::to_string(kCell) + " bytes");
    }
}

// The tables are sized from the first thousand rows; blank lines right after them add no row, and a million of them
// load in well under a second. The child stops a load that takes far longer.
TEST(CsvLarge, AMillionBlankLinesAfterTheFirstThousandRowsLoadAtOnce)
{
    QByteArray bytes = "A,B\r\n";
    // Rows N1 to N1200 follow the header, and right after row 999's line break come a million bare
    // line breaks, which must add no rows.
    for (int r = 1; r <= 1200; ++r) {
        bytes += "N" + QByteArray::number(r) + "," + QByteArray::number(r) + "\r\n";
        if (r == 999) {
            bytes.append(1000000, '\n');
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blank.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    // The child's default 20 s alarm turns a load that stalls on the blank lines into a failure
    // instead of a hung suite.
    const ChildRun child = runInChild([&] { return describeLoad(path); });
    EXPECT_EQ(child.failure.toStdString(), "");
    // N1200 is the last row, and its first cell, N1200, is 5 bytes.
    EXPECT_EQ(child.output.toStdString(), "1200 rows, last cell 5 bytes");
}

TEST(CsvFile, LoadsFromDiskAndReportsAMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("people.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name,Zip\r\nAnn,12345\r\n");
    file.close();

    Csv csv;
    ASSERT_TRUE(csv.LoadFile(path));
    EXPECT_EQ(csv.GetColumnName(1), QStringLiteral("Zip"));
    EXPECT_EQ(csv.GetCell(0, 0), QStringLiteral("Ann"));
    // Reading past the last column or the last row gives an empty QString rather than failing.
    EXPECT_EQ(csv.GetCell(0, 9), QString());
    EXPECT_EQ(csv.GetCell(5, 0), QString());

    // Loading a missing file fails, names the file in the error and keeps the row from the earlier
    // load.
    EXPECT_FALSE(csv.LoadFile(dir.filePath(QStringLiteral("missing.csv"))));
    EXPECT_TRUE(csv.LastErrorText().contains(QStringLiteral("missing.csv")));
    EXPECT_EQ(csv.NumRows(), 1);
}

} // namespace
