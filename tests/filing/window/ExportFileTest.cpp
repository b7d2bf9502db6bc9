/*
 * Tests the export step that turns rows queued in FileOutWrk into the filing file. The records are
 * ordered, copied into FileOut and written as fixed-length lines that end in CR LF. The fixture
 * helpers queue rows either by sequence number or at a chosen row id, pad records with spaces, and
 * write a file beforehand for the export to replace. The cases check 1099 order by sequence
 * number, W2 order by employee key with unmatched RO records dropped, and row ids at both ends of
 * the 64-bit range. They also check that a longer file is replaced whole and that each failure
 * leaves the earlier file and FileOut as they were.
 */
#include "FilingFileChecker.h"
#include "W2Fixture.h"
#include "filing/window/FilingBuild.h"
#include "support/ChildRun.h"

#include <QFile>

#include <limits>

class ExportFileTest : public W2Fixture
{
protected:
    // Adds one row to the work table. The record goes in as Latin-1 text, so each byte of the
    // record becomes one character.
    void queueRecord(qint64 seqNo, const char* fileName, qint64 empKey, const QByteArray& record)
    {
        db->ExecuteSQL(QStringLiteral("INSERT INTO FileOutWrk (SeqNo, FileName, EmpKey, Record) VALUES (?, ?, ?, ?)"),
                       {seqNo, QLatin1String(fileName), empKey, QString::fromLatin1(record)});
    }
    // Places a W2 row at an explicit rowid with SeqNo 0, so only the rowid gives the order. Its
    // record is the file name padded to 512 characters, which lets the test tell the records apart
    // by their first five characters.
    void queueAt(qint64 rowid, const char* fileName, qint64 empKey)
    {
        db->ExecuteSQL(QStringLiteral("INSERT INTO FileOutWrk (rowid, SeqNo, FileName, EmpKey, Record) "
                                      "VALUES (?, 0, ?, ?, printf('%-512s', ?))"),
                       {rowid, QLatin1String(fileName), empKey, QLatin1String(fileName)});
    }
    // Pads with spaces up to length. leftJustified does not cut, so a longer text stays longer.
    // For example, rec("T", 748) is T followed by 747 spaces.
    static QByteArray rec(const char* text, int length)
    {
        return QByteArray(text).leftJustified(length, ' ');
    }
    // On failure, ASSERT_TRUE returns only from this helper, and the calling test carries on.
    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

// 1099 records keep the builder's numbers; records sharing a number stay in the order they were queued.
TEST_F(ExportFileTest, OrdersBySequenceNumberThenQueueOrder)
{
    // The sequence numbers are 3, 1, 2 and 3. The 1 and 2 come first, then the two records
    // numbered 3 in the order they were queued, C before B.
    queueRecord(3, "C-1099", 0, rec("C'S RECORD", 748));
    queueRecord(1, "T-1099", 0, rec("T", 748));
    queueRecord(2, "A-1099", 0, rec("A", 748));
    queueRecord(3, "B-1099Misc", 0, rec("B", 748));
    const QString path = tempPath("IRSTax.txt");
    const FilingResult result = exportFile(*db, QStringLiteral("1099"), path, {});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.records, 4);
    const QList<QByteArray> lines = FilingFileChecker::records(FilingFileChecker::readFile(path));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0).left(1), "T");
    EXPECT_EQ(lines.at(1).left(1), "A");
    EXPECT_EQ(lines.at(2).left(10), "C'S RECORD");
    EXPECT_EQ(lines.at(3).left(1), "B");
    // Every record, the last included, ends with CR LF.
    EXPECT_TRUE(FilingFileChecker::readFile(path).endsWith("\r\n"));
}

TEST_F(ExportFileTest, W2OrderSkipsAnRoWithoutItsRwAndLeavesNoGapForAMissingRu)
{
    queueRecord(1, "W2-RA", 0, rec("RA", 512));
    queueRecord(2, "W2-RE", 0, rec("RE", 512));
    queueRecord(3, "W2-RW", 9, rec("RW9", 512));
    queueRecord(4, "W2-RW", 10, rec("RW10", 512));
    // Employee 7 has an RO but no RW, so RO7 is left out. Employee 10 has both, so RO10 follows
    // RW10.
    queueRecord(5, "W2-RO", 7, rec("RO7", 512));
    queueRecord(6, "W2-RO", 10, rec("RO10", 512));
    queueRecord(7, "W2-RT", 0, rec("RT", 512));
    queueRecord(8, "W2-RF", 0, rec("RF", 512));
    const QString path = tempPath("W2REPORT.txt");
    ASSERT_TRUE(exportFile(*db, QStringLiteral("W2"), path, {}).ok);
    // RT takes 6 and RF takes 8, with 7 left to the RU that was never queued. The file holds the
    // seven records, each 512 characters plus CR LF, which is 514 bytes.
    EXPECT_EQ(
        queue(QStringLiteral("FileOut")),
        QStringList({"1 W2-RA 0", "2 W2-RE 0", "3 W2-RW 9", "4 W2-RW 10", "5 W2-RO 10", "6 W2-RT 0", "8 W2-RF 0"}));
    EXPECT_EQ(FilingFileChecker::readFile(path).size(), 7 * 514);
}

// The file follows the employee keys, whatever order the work table holds the records in, also when a queue that
// starts like the builder's turns out otherwise part-way.
TEST_F(ExportFileTest, W2OrderFollowsTheEmployeeKeysNotTheQueue)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, qint64>> queue; // FileName, EmpKey
        QStringList out;
    };
    // For each employee key, in ascending order, an RW is followed by its RO. The numbers 2, 7 and
    // 8 stay free for the RE, RT and RU that were not queued, and the X record does not reach
    // FileOut.
    const QStringList keyed = {"1 W2-RA 0", "3 W2-RW 9", "4 W2-RO 9", "5 W2-RW 10", "6 W2-RO 10", "9 W2-RF 0"};
    const Case cases[] = {
        {"closing record first",
         {{"W2-RF", 0}, {"W2-RW", 10}, {"W2-RO", 9}, {"W2-RW", 9}, {"W2-RO", 10}, {"W2-RA", 0}},
         keyed},
        {"RW records out of order",
         {{"W2-RA", 0}, {"W2-RW", 10}, {"W2-RW", 9}, {"W2-RO", 9}, {"W2-RO", 10}, {"W2-RF", 0}},
         keyed},
        {"RO records out of order",
         {{"W2-RA", 0}, {"W2-RW", 9}, {"W2-RW", 10}, {"W2-RO", 10}, {"W2-RO", 9}, {"W2-RF", 0}},
         keyed},
        {"a record of another name among them",
         {{"W2-RA", 0}, {"W2-RW", 9}, {"X", 9}, {"W2-RW", 10}, {"W2-RO", 9}, {"W2-RO", 10}, {"W2-RF", 0}},
         keyed},
        {"the builder's queue",
         {{"W2-RA", 0}, {"W2-RW", 9}, {"W2-RW", 10}, {"W2-RO", 9}, {"W2-RO", 10}, {"W2-RF", 0}},
         keyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->ExecuteSQL(QStringLiteral("DELETE FROM FileOutWrk"));
        qint64 seqNo = 0;
        for (const auto& [name, empKey] : c.queue) {
            // The record text is the name after its first three characters plus the key. For
            // example, W2-RW with key 10 gives RW10, and X with key 9 gives 9.
            queueRecord(++seqNo,
                        name,
                        empKey,
                        rec(QStringLiteral("%1%2").arg(QLatin1String(name).mid(3)).arg(empKey).toLatin1(), 512));
        }
        const QString path = tempPath("W2REPORT.txt");
        ASSERT_TRUE(exportFile(*db, QStringLiteral("W2"), path, {}).ok);
        EXPECT_EQ(queue(QStringLiteral("FileOut")), c.out);
        QStringList starts;
        for (const QByteArray& line : FilingFileChecker::records(FilingFileChecker::readFile(path))) {
            // Four characters cover the longest label, RW10 or RO10, and trimming drops the
            // padding of shorter ones such as RA0.
            starts << QString::fromLatin1(line.left(4)).trimmed();
        }
        EXPECT_EQ(starts, QStringList({"RA0", "RW9", "RO9", "RW10", "RO10", "RF0"}));
    }
}

// The builder's queue at row ids far apart, down to the lowest and up to near the highest: finding where its parts
// begin must neither overflow nor go round for ever. Run in a child that is stopped if it hangs.
TEST_F(ExportFileTest, W2QueueAtRowIdsFarApart)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    struct Case
    {
        const char* what;
        std::vector<qint64> rowids; // of RA, RE, RW 5, RW 9, RO 9, RT, RU, RF
    };
    // The row ids rise through each list, so row id order is the builder's order. In the first
    // case, the span from lowest to highest - 1 is larger than a qint64 can hold.
    const Case cases[] = {
        {"from the lowest to near the highest", {lowest, lowest + 1, -1, 0, 1, 2, highest - 2, highest - 1}},
        {"negative and positive",
         {-(highest / 2) - 7, -3, -2, 5, highest / 2, highest / 2 + 1, highest / 2 + 9, highest - 1}},
        {"from 1 to near the highest", {1, 2, 3, 4, 5, highest - 4, highest - 3, highest - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = tempPath("W2REPORT.txt");
        QFile::remove(path);
        const ChildRun child = runInChild([&] {
            const std::unique_ptr<SQLiteDatabase> memory = memoryDatabase();
            // Points the fixture's db at the in-memory database, so queue() below reads the
            // child's FileOut.
            db = memory.get();
            const std::pair<const char*, qint64> records[]
                = {{"RA", 0}, {"RE", 0}, {"RW", 5}, {"RW", 9}, {"RO", 9}, {"RT", 0}, {"RU", 0}, {"RF", 0}};
            for (size_t i = 0; i < c.rowids.size(); ++i) {
                queueAt(c.rowids[i], QByteArray("W2-").append(records[i].first).constData(), records[i].second);
            }
            const FilingResult result = exportFile(*db, QStringLiteral("W2"), path, {});
            // The child's output is either the FileOut list joined by | or the error text, so a
            // failure shows its message in the comparison.
            return result.ok ? queue(QStringLiteral("FileOut")).join(QLatin1Char('|')).toUtf8() : result.error.toUtf8();
        });
        EXPECT_EQ(child.failure.toStdString(), "");
        // Employee 5's RW, which has no RO, is kept and numbered 3. All eight records are numbered
        // 1 to 8 in row id order.
        EXPECT_EQ(child.output.toStdString(),
                  "1 W2-RA 0|2 W2-RE 0|3 W2-RW 5|4 W2-RW 9|5 W2-RO 9|6 W2-RT 0|7 W2-RU 0|8 W2-RF 0");
        QStringList starts;
        for (const QByteArray& line : FilingFileChecker::records(FilingFileChecker::readFile(path))) {
            starts << QString::fromLatin1(line.left(5));
        }
        EXPECT_EQ(starts, QStringList({"W2-RA", "W2-RE", "W2-RW", "W2-RW", "W2-RO", "W2-RT", "W2-RU", "W2-RF"}));
    }
}

TEST_F(ExportFileTest, ReplacesALongerFileWhole)
{
    queueRecord(1, "T-1099", 0, rec("T", 748));
    const QString path = tempPath("IRSTax.txt");
    writeFile(path, QByteArray(5000, 'x'));
    ASSERT_TRUE(exportFile(*db, QStringLiteral("1099"), path, {}).ok);
    // The file is exactly the new record, with none of the earlier 5000 bytes left after it.
    EXPECT_EQ(FilingFileChecker::readFile(path), rec("T", 748) + "\r\n");

    // Nothing queued: the file is still replaced, and left empty.
    db->ExecuteSQL(QStringLiteral("DELETE FROM FileOutWrk"));
    // A second export with nothing queued still replaces the file, leaving it empty.
    ASSERT_TRUE(exportFile(*db, QStringLiteral("1099"), path, {}).ok);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(FilingFileChecker::readFile(path), QByteArray());
}

// A failed export neither leaves a half-written file nor touches the file written before, nor FileOut.
TEST_F(ExportFileTest, FailureKeepsThePreviousFileAndFileOut)
{
    queueRecord(1, "W2-RA", 0, rec("RA", 512));
    const QString path = tempPath("W2REPORT.txt");
    ASSERT_TRUE(exportFile(*db, QStringLiteral("W2"), path, {}).ok);
    const QByteArray written = FilingFileChecker::readFile(path);
    const QStringList out = queue(QStringLiteral("FileOut"));

    // At 511 characters instead of 512, this record is the one the error names, by its position,
    // 2.
    queueRecord(2, "W2-RE", 0, rec("RE", 511));
    const FilingResult shortRecord = exportFile(*db, QStringLiteral("W2"), path, {});
    EXPECT_FALSE(shortRecord.ok);
    EXPECT_EQ(shortRecord.error.toStdString(), "Export Error: record 2 is 511 characters long instead of 512");

    // The parent folder does not exist, so the error text after the prefix comes from the system.
    const FilingResult noFolder = exportFile(*db, QStringLiteral("W2"), tempPath("missing/W2REPORT.txt"), {});
    EXPECT_FALSE(noFolder.ok);
    EXPECT_TRUE(noFolder.error.startsWith("Export Error: "));

    const FilingResult noPath = exportFile(*db, QStringLiteral("W2"), QString(), {});
    EXPECT_EQ(noPath.error.toStdString(), "Export Error: no output file was chosen");

    // The link points to itself, so opening it fails with the system's loop error, and the link
    // must be left as it was.
    ASSERT_TRUE(QFile::link(tempPath("loop.txt"), tempPath("loop.txt")));
    const FilingResult loop = exportFile(*db, QStringLiteral("W2"), tempPath("loop.txt"), {});
    EXPECT_EQ(loop.error.toStdString(), "Export Error: Too many levels of symbolic links");
    EXPECT_EQ(QFile::symLinkTarget(tempPath("loop.txt")), tempPath("loop.txt"));
    ASSERT_TRUE(QFile::remove(tempPath("loop.txt")));

    // Each of the four failures was shown to the user once, in the order they happened.
    EXPECT_EQ(prompt().takeMessages(), QStringList({shortRecord.error, noFolder.error, noPath.error, loop.error}));
    EXPECT_EQ(FilingFileChecker::readFile(path), written);
    EXPECT_EQ(queue(QStringLiteral("FileOut")), out);
    // The failed export into the missing folder did not create that folder.
    EXPECT_FALSE(QFile::exists(tempPath("missing")));
}
