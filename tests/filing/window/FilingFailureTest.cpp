#include "FilingFileChecker.h"
#include "filing/window/FilingBuild.h"
#include "frmFileFixture.h"
#include "support/ChildRun.h"
#include "support/LockHolder.h"
#include "support/OutsideWriter.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <sys/resource.h>

namespace
{
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Builds through the filing window when the outside world says no: another program holding the database, a disk
// that fills up, a target that cannot be replaced. The earlier file must survive every failure, and the window
// must never say the file was written when it was not.
class FilingFailureTest : public frmFileFixture
{
protected:
    void SetUp() override
    {
        frmFileFixture::SetUp();
        m_path = tempPath("W2REPORT.txt");
        browse(m_path);
        window->btnBuild->Press();
        ASSERT_EQ(prompt().takeMessages(), QStringList());
        m_written = FilingFileChecker::readFile(m_path);
        m_work = queue();
        m_out = queue(QStringLiteral("FileOut"));
        // The next build has more to write than the last.
        SQLiteTransaction transaction(*db);
        for (int i = 0; i < 300; ++i) {
            addEmployee({{"LastName", QStringLiteral("Extra%1").arg(i)}, {"FedWages", 10 + i}});
        }
        transaction.commit();
        window->taMsg->clear();
    }

    // Nothing of the failed build is left: the earlier file byte for byte, the work tables, no temporary file,
    // and the connection outside any transaction.
    void expectNothingChanged()
    {
        EXPECT_EQ(FilingFileChecker::readFile(m_path), m_written);
        EXPECT_EQ(queue(), m_work);
        EXPECT_EQ(queue(QStringLiteral("FileOut")), m_out);
        EXPECT_EQ(filesIn(m_dir->path()), QStringList({"W2REPORT.txt", "test.db"}));
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(scalar(*db, "PRAGMA integrity_check"), "ok");
    }

    QString m_path;
    QByteArray m_written;
    QStringList m_work;
    QStringList m_out;
};

// Another program reads the database while the build commits: the commit is refused, so the file must not be
// replaced either. Once the reader has gone, the same Build writes it.
TEST_F(FilingFailureTest, RefusedCommitLeavesTheEarlierFile)
{
    SQLiteDatabase::setBusyTimeout(20);
    {
        LockHolder reader(db->DatabaseFile, LockHolder::Kind::Reader);
        window->btnBuild->Press();
        EXPECT_EQ(prompt().takeMessages(), QStringList({"Export Error: database is locked"}));
        EXPECT_EQ(progressLines(), buildLines + QStringList({"The file was not written."}));
    }
    expectNothingChanged();

    window->btnBuild->Press();
    EXPECT_EQ(prompt().takeMessages(), QStringList());
    // RA, RE, 301 RW, the first employee's RO, RT, RU and RF.
    EXPECT_EQ(FilingFileChecker::records(FilingFileChecker::readFile(m_path)).size(), 307);
}

// Another program writes for longer than the wait: the build says so as it says its own failures, and writes nothing.
TEST_F(FilingFailureTest, WriteHeldLongerThanTheWaitIsReported)
{
    SQLiteDatabase::setBusyTimeout(20);
    {
        LockHolder writing(db->DatabaseFile, LockHolder::Kind::Writing);
        writing.execute("CREATE TABLE OtherTool (x)");
        window->btnBuild->Press();
    }
    EXPECT_EQ(prompt().takeMessages(), QStringList({"Create W2 Error: database is locked"}));
    EXPECT_EQ(progressLines(), QStringList({"The file was not written."}));
    expectNothingChanged();
}

// A database file that cannot grow: the builder reports it and rolls back, and nothing is written.
TEST_F(FilingFailureTest, FullDatabaseIsReportedAndWritesNothing)
{
    const qint64 pages = scalar(*db, "PRAGMA page_count").toLongLong();
    scalar(*db, QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2));
    window->btnBuild->Press();
    scalar(*db, "PRAGMA max_page_count = 1073741823");
    EXPECT_EQ(prompt().takeMessages(), QStringList({"addFileRec Error: database or disk is full"}));
    EXPECT_EQ(progressLines().last(), "The file was not written.");
    expectNothingChanged();
}

// The records are written and committed, but the rename is refused (the chosen path is a folder): the window
// says so with the system's reason and leaves no temporary file. The work tables keep the new build.
TEST_F(FilingFailureTest, RefusedRenameIsReported)
{
    ASSERT_TRUE(QDir(m_dir->path()).mkdir("Folder"));
    browse(tempPath("Folder"));
    window->btnBuild->Press();
    EXPECT_EQ(prompt().takeMessages(), QStringList({"Export Error: Is a directory"}));
    EXPECT_EQ(progressLines(), buildLines + QStringList({"The file was not written."}));
    EXPECT_EQ(filesIn(m_dir->path()), QStringList({"Folder", "W2REPORT.txt", "test.db"}));
    EXPECT_TRUE(filesIn(tempPath("Folder")).isEmpty());
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(queue(QStringLiteral("FileOut")).size(), 307);
}

// A build that fails and the box that says why. Another program that writes without waiting, on every box shown
// (OutsideWriter), must not be refused: a box that waited for the user while the build still held the company file
// would shut that program out until answered.
struct FailureBox
{
    const char* name;
    const char* type;
    // Run on the company file after the earlier build, to make this one fail; none for the export's case.
    const char* sql;
    // The file is chosen in a folder that does not exist.
    bool missingFolder;
    const char* message;
    // Shown before "The file was not written.".
    QStringList lines;
};

void PrintTo(const FailureBox& c, std::ostream* os)
{
    *os << c.name;
}

class FailureBoxTest : public frmFileFixture, public ::testing::WithParamInterface<FailureBox>
{
};

TEST_P(FailureBoxTest, AnotherProgramWritesWhileTheBoxShows)
{
    const FailureBox& c = GetParam();
    const bool w2 = QLatin1String(c.type) == QLatin1String("W2");
    const QString file = w2 ? QStringLiteral("W2REPORT.txt") : QStringLiteral("IRSTax.txt");
    if (!w2) {
        save1099Parameters();
        reopen(QLatin1String(c.type));
        window->setParameterPanels(nullptr, nullptr);
    }
    const QString path = tempPath(file);
    const auto [written, work, out] = buildOnce(path);
    ASSERT_FALSE(HasFailure());

    if (c.sql) {
        db->ExecuteSQL(QLatin1String(c.sql));
    }
    if (c.missingFolder) {
        browse(tempPath(QStringLiteral("missing/") + file));
    }
    window->taMsg->clear();
    {
        OutsideWriter otherProgram(db->DatabaseFile);
        window->btnBuild->Press();
        EXPECT_EQ(otherProgram.refused(), QStringList());
        EXPECT_EQ(otherProgram.boxes(), 1);
    }
    EXPECT_EQ(prompt().takeMessages(), QStringList({QString::fromUtf8(c.message)}));
    EXPECT_EQ(progressLines(), c.lines + QStringList({"The file was not written."}));
    EXPECT_EQ(FilingFileChecker::readFile(path), written);
    EXPECT_EQ(filesIn(m_dir->path()), QStringList({file, "test.db"}));
    EXPECT_EQ(queue(), work);
    EXPECT_EQ(queue(QStringLiteral("FileOut")), out);
    EXPECT_FALSE(db->InTransaction());

    // The other program's row is in the file for anyone who opens it.
    SQLiteDatabase reader(db->DatabaseFile);
    reader.Connect();
    EXPECT_EQ(scalar(reader, "SELECT COUNT(*) FROM OutsideNotes"), "1");
    EXPECT_EQ(scalar(reader, "SELECT Note FROM OutsideNotes"), QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Build,
    FailureBoxTest,
    ::testing::Values(
        FailureBox {"W2CheckRefuses",
                    "W2",
                    "DELETE FROM Company",
                    false,
                    "The W2 file cannot be created until these values are corrected:\n"
                    "Company: the employer has not been saved (General tab)",
                    {}},
        FailureBox {"CheckRefuses1099",
                    "1099",
                    "INSERT INTO Vendor (Name1, TIN, TINType, Box1) VALUES ('', '222334444', 2, 10)",
                    false,
                    "The 1099 file cannot be created until these are corrected:\nPayee in row 2: Name1 is missing.",
                    {}},
        // A company file from a version of the program without a column the builder reads.
        FailureBox {"W2DatabaseError",
                    "W2",
                    "ALTER TABLE Company DROP COLUMN StateTaxId",
                    false,
                    "Create W2 Error: no such column: StateTaxId",
                    {}},
        FailureBox {"DatabaseError1099",
                    "1099",
                    "ALTER TABLE Params1099 DROP COLUMN PriorYr",
                    false,
                    "Create 1099 Error: no such column: PriorYr",
                    {}},
        FailureBox {"RecordStepFails",
                    "W2",
                    "DELETE FROM FileLayout WHERE FileName = 'W2-RE'",
                    false,
                    "addFileRec Error: no record layout named W2-RE",
                    {"Building RA record...", "Building RE record..."}},
        FailureBox {"ExportFails", "W2", nullptr, true, "Export Error: No such file or directory", buildLines}),
    [](const auto& info) { return std::string(info.param.name); });

// Counted in the export's child process: the records copied into FileOut so far (each is formatted into the file
// as it is copied), and how many there were when the file limit was met (-1 while it was not). Read in a signal
// handler, so lock-free.
std::atomic<int> g_recordsMade {0};
std::atomic<int> g_recordsMadeAtLimit {-1};
static_assert(std::atomic<int>::is_always_lock_free);

void countRecordMade(void*, int operation, const char*, const char* table, sqlite3_int64)
{
    if (operation == SQLITE_INSERT && std::strcmp(table, "FileOut") == 0) {
        ++g_recordsMade;
    }
}

void noteLimitMet(int)
{
    int none = -1;
    g_recordsMadeAtLimit.compare_exchange_strong(none, g_recordsMade.load());
}

// A write that really fails: in a child process whose files may not grow past a limit, the export must fail with
// the system's reason and leave the earlier file as it was, FileOut too, and no temporary file. The records are
// written in blocks of about a megabyte, so a file of a few records fails only when the last of them is flushed;
// a file of 8,000 (4 MB) under a 2 MB limit fails part-way, with one block already written and thousands of
// records still to come. The same message comes either way: what tells them apart is how many records had been
// made when the system refused the write (SIGXFSZ, then EFBIG). The child's database lives in memory, out of the
// limit's reach.
class ExportWriteFailureTest : public VoviTest
{
};

TEST_F(ExportWriteFailureTest, FailedWriteLeavesTheEarlierFile)
{
    struct Case
    {
        const char* what;
        int records;
        rlim_t limit;
        bool partWay;
    };
    const Case cases[] = {
        {"at the final flush", 3, 1000, false},
        {"while the records are written", 8000, 2 << 20, true},
    };
    const QString path = tempPath("W2REPORT.txt");
    const QByteArray earlier = QByteArray("the earlier filing\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();
        const ChildRun child = runInChild([&] {
            const std::unique_ptr<SQLiteDatabase> memory = W2Fixture::memoryDatabase();
            memory->ExecuteSQL(QStringLiteral("INSERT INTO FileOut VALUES (1, 'earlier', 0, 'x')"));
            memory->ExecuteSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                                              "< ?) INSERT INTO FileOutWrk SELECT i, 'W2-RW', i, printf('%-512s', "
                                              "'RW' || i) FROM n"),
                               {c.records});
            sqlite3_update_hook(memory->handle(), countRecordMade, nullptr);
            std::signal(SIGXFSZ, noteLimitMet);
            const rlimit limit {c.limit, c.limit};
            setrlimit(RLIMIT_FSIZE, &limit);
            const FilingResult result = exportFile(*memory, QStringLiteral("W2"), path, {});
            sqlite3_update_hook(memory->handle(), nullptr, nullptr);
            return ((result.ok ? QStringLiteral("ok") : result.error) + QStringLiteral(" | FileOut: ")
                    + scalar(*memory, QStringLiteral("SELECT group_concat(FileName) FROM FileOut"))
                    + QStringLiteral("\n%1").arg(g_recordsMadeAtLimit.load()))
                .toUtf8();
        });
        EXPECT_EQ(child.failure.toStdString(), "");
        const QByteArrayList lines = child.output.split('\n');
        ASSERT_EQ(lines.size(), 2) << child.output.toStdString();
        EXPECT_EQ(lines[0].toStdString(), "Export Error: File too large | FileOut: earlier");
        // Each record is 512 characters and CR LF: the limit was met once more than its worth had been made, and
        // before the last record only when the write failed part-way.
        const int madeAtLimit = lines[1].toInt();
        EXPECT_GE(qint64(madeAtLimit) * 514, qint64(c.limit));
        if (c.partWay) {
            EXPECT_LT(madeAtLimit, c.records) << "the write failed only once every record was made";
        } else {
            EXPECT_EQ(madeAtLimit, c.records);
        }
        EXPECT_EQ(FilingFileChecker::readFile(path), earlier);
        EXPECT_EQ(filesIn(m_dir->path()), QStringList({"W2REPORT.txt"}));
    }
}
} // namespace
