/*
 * Tests that loading the program's record layouts leaves FileLayout holding exactly the rows of
 * utlData::fileLayoutRows, in order, and that each layout covers its record with no gaps or
 * overlaps. SetUp opens the app database and creates the tables, and each test then calls
 * loadFileDef itself. fields reads the rows of one or more layouts sorted by start position, and
 * expectContiguous walks them, checking that each field starts right after the previous one ends.
 * The failure tests check that a rejected load leaves the earlier rows in place and reports the
 * database's message through the prompt.
 */
#include "data/utlData.h"
#include "filing/engine/utlDataFiling.h"
#include "support/QStringPrinter.h"
#include "support/VoviTest.h"

#include <QMap>

namespace
{
// One FileLayout row: start and end are 1-based inclusive positions, so a well-formed field has
// end = start + size - 1.
struct Field
{
    QString name;
    qint64 start;
    qint64 end;
    qint64 size;
    QString type;
};

class FileLayoutTest : public VoviTest
{
protected:
    void SetUp() override
    {
        VoviTest::SetUp();
        m_db = &openAppDatabase();
        ASSERT_TRUE(utlData::createTables(m_db));
    }

    // Builds one "?" per name so that names are bound as values rather than pasted into the SQL.
    // Rows of several layouts are merged and sorted by FieldStart, so a payee layout and a form
    // part can be checked as one run.
    QList<Field> fields(const QStringList& names)
    {
        QStringList marks;
        QVariantList values;
        for (const QString& name : names) {
            marks << QStringLiteral("?");
            values << name;
        }
        QList<Field> out;
        auto rows = m_db->SelectSQL(QStringLiteral("SELECT FieldName, FieldStart, FieldEnd, FieldSize, FieldType FROM "
                                                   "FileLayout WHERE FileName IN(%1) ORDER BY FieldStart")
                                        .arg(marks.join(QLatin1Char(','))),
                                    values);
        for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
            out.append({rows->ColumnAt(0).StringValue(),
                        rows->ColumnAt(1).IntegerValue(),
                        rows->ColumnAt(2).IntegerValue(),
                        rows->ColumnAt(3).IntegerValue(),
                        rows->ColumnAt(4).StringValue()});
        }
        return out;
    }

    // Fields run from `first` to `last` one after the other, each end matching its start and size.
    void expectContiguous(const QStringList& names, qint64 first, qint64 last, int count)
    {
        const QList<Field> list = fields(names);
        EXPECT_EQ(list.size(), count) << names.join(',').toStdString();
        // Example: with first = 1, a field at 1..2 of size 2 moves next to 3, and after the last
        // W2 field next - 1 must equal 512.
        qint64 next = first;
        for (const Field& f : list) {
            EXPECT_EQ(f.start, next) << names.join(',').toStdString() << " " << f.name.toStdString();
            EXPECT_EQ(f.end, f.start + f.size - 1) << f.name.toStdString();
            next = f.end + 1;
        }
        EXPECT_EQ(next - 1, last) << names.join(',').toStdString();
    }

    SQLiteDatabase* m_db = nullptr;
};

TEST_F(FileLayoutTest, LoadsEveryLayoutWholeAndInOrder)
{
    // A stale row goes in first, so the count of 438 below shows that loading clears the table
    // rather than appending to it.
    m_db->ExecuteSQL(QStringLiteral("INSERT INTO FileLayout VALUES('Old','X',1,1,1,'s')"));
    ASSERT_TRUE(utlData::loadFileDef(*m_db));
    ASSERT_TRUE(utlData::loadFileDef(*m_db)); // twice: no duplicates

    // 438 = 246 W2 rows + 192 1099 rows, which matches the sums of the per-layout field counts in
    // the next test.
    EXPECT_EQ(scalar(*m_db, QStringLiteral("SELECT COUNT(*) FROM FileLayout")), QStringLiteral("438"));
    EXPECT_EQ(scalar(*m_db, QStringLiteral("SELECT COUNT(*) FROM FileLayout WHERE FileName LIKE 'W2-%'")),
              QStringLiteral("246"));
    EXPECT_EQ(scalar(*m_db, QStringLiteral("SELECT COUNT(*) FROM FileLayout WHERE FileName LIKE '%-1099%'")),
              QStringLiteral("192"));
    // No layout may have two fields starting at the same position.
    EXPECT_EQ(scalar(*m_db,
                     QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM FileLayout GROUP BY FileName, FieldStart "
                                    "HAVING COUNT(*) > 1)")),
              QStringLiteral("0"));

    // The table holds exactly the program's rows, in their order.
    auto rows = m_db->SelectSQL(QStringLiteral(
        "SELECT FileName, FieldName, FieldStart, FieldEnd, FieldSize, FieldType FROM FileLayout ORDER BY rowid"));
    // Walks the table in insertion order alongside the program's list. The ASSERT stops the walk
    // if the table runs out early, and the check after the loop catches extra rows.
    for (const utlData::LayoutRow& row : utlData::fileLayoutRows()) {
        ASSERT_FALSE(rows->AfterLastRow());
        EXPECT_EQ(rows->ColumnAt(0).StringValue(), QLatin1String(row.fileName));
        EXPECT_EQ(rows->ColumnAt(1).StringValue(), QLatin1String(row.fieldName));
        EXPECT_EQ(rows->ColumnAt(2).IntegerValue(), row.fieldStart);
        EXPECT_EQ(rows->ColumnAt(3).IntegerValue(), row.fieldEnd);
        EXPECT_EQ(rows->ColumnAt(4).IntegerValue(), row.fieldSize);
        EXPECT_EQ(rows->ColumnAt(5).StringValue(), QLatin1String(row.fieldType));
        rows->MoveToNextRow();
    }
    EXPECT_TRUE(rows->AfterLastRow());
}

TEST_F(FileLayoutTest, EveryLayoutIsContiguousOverItsRecord)
{
    ASSERT_TRUE(utlData::loadFileDef(*m_db));
    // Field count per W2 record. Every W2 record spans 512 characters.
    const QMap<QString, int> w2 {{"W2-RA", 40},
                                 {"W2-RE", 29},
                                 {"W2-RW", 49},
                                 {"W2-RO", 27},
                                 {"W2-RS", 39},
                                 {"W2-RT", 30},
                                 {"W2-RU", 26},
                                 {"W2-RV", 2},
                                 {"W2-RF", 4}};
    for (auto it = w2.begin(); it != w2.end(); ++it) {
        expectContiguous({it.key()}, 1, 512, it.value());
    }
    // These 1099 records span 748 characters each.
    const QMap<QString, int> whole {{"T-1099", 35}, {"A-1099", 22}, {"C-1099", 24}, {"K-1099", 28}, {"F-1099", 8}};
    for (auto it = whole.begin(); it != whole.end(); ++it) {
        expectContiguous({it.key()}, 1, 748, it.value());
    }
    // The payee record B-1099 covers only 1..543. Each form part fills 544..748, so B-1099 plus
    // one part covers 1..748. For example, B-1099Int has 10 fields over 544..748, and together
    // with B-1099 it has 49 fields over 1..748.
    expectContiguous({"B-1099"}, 1, 543, 39);
    const QMap<QString, int> parts {{"B-1099Misc", 9}, {"B-1099Int", 10}, {"B-1099NEC", 8}, {"B-1099DIV", 9}};
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        expectContiguous({it.key()}, 544, 748, it.value());
        expectContiguous({"B-1099", it.key()}, 1, 748, 39 + it.value());
        const QList<Field> part = fields({it.key()});
        EXPECT_EQ(part.first().name, QStringLiteral("TIN2"));
        EXPECT_EQ(part.last().name, QStringLiteral("CombineFedStateCd"));
    }

    // Index 22 is the 23rd field of W2-RE by start position.
    const QList<Field> re = fields({"W2-RE"});
    EXPECT_EQ(re.at(22).name, QStringLiteral("SickPay"));
    EXPECT_EQ(re.at(22).start, 221);
    EXPECT_EQ(re.at(22).type, QStringLiteral("N"));
    // Every field named blank, in any letter case, must have type 's'.
    EXPECT_EQ(scalar(*m_db,
                     QStringLiteral("SELECT COUNT(*) FROM FileLayout WHERE lower(FieldName) = 'blank' AND "
                                    "FieldType <> 's'")),
              QStringLiteral("0"));
}

TEST_F(FileLayoutTest, AFailedLoadKeepsThePreviousLayoutsWhole)
{
    ASSERT_TRUE(utlData::loadFileDef(*m_db));
    // The trigger aborts the reload partway through, at the first K-1099 row.
    m_db->ExecuteSQL(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON FileLayout WHEN NEW.FileName = 'K-1099' "
                                    "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    EXPECT_FALSE(utlData::loadFileDef(*m_db));
    EXPECT_EQ(prompt().takeMessages(), QStringList {QStringLiteral("File Def Load Error: disk I/O error")});
    // The count is still 438, so the clearing of the old rows was undone along with the failed
    // inserts.
    EXPECT_EQ(scalar(*m_db, QStringLiteral("SELECT COUNT(*) FROM FileLayout")), QStringLiteral("438"));
}

TEST_F(FileLayoutTest, AMissingTableIsReported)
{
    // Without the table, the load fails on its first statement, and the reported text is SQLite's
    // own.
    m_db->ExecuteSQL(QStringLiteral("DROP TABLE FileLayout"));
    EXPECT_FALSE(utlData::loadFileDef(*m_db));
    EXPECT_EQ(prompt().takeMessages(), QStringList {QStringLiteral("File Def Load Error: no such table: FileLayout")});
}
} // namespace
