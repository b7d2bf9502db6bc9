/*
 * Tests utlData::backupDb, which asks the prompt for a target file, copies the open application
 * database there and reports the outcome in one message. SetUp creates the tables in a fresh
 * Quenby.db holding two employees. Each test queues the file-dialog answer, then checks the
 * message, the target's rows through a separate connection, and that the folder holds no leftover
 * files. Cases cover success, copied permissions, cancelling, replacing an existing file, refusing
 * the open file itself, a locked source and targets that cannot be written.
 */
#include "app/VellumcordLite.h"
#include "data/utlData.h"
#include "platform/SQLiteDatabase.h"
#include "support/LockHolder.h"
#include "support/VoviTest.h"

#include <QDir>
#include <QFile>

class utlDataBackupTest : public VoviTest
{
protected:
    void SetUp() override
    {
        VoviTest::SetUp();
        SQLiteDatabase& db = openAppDatabase("Quenby.db");
        ASSERT_TRUE(utlData::createTables(&db));
        db.ExecuteSQL("INSERT INTO Employee (LastName, FedWages) VALUES ('Doe', 1234.5)");
        db.ExecuteSQL("INSERT INTO Employee (LastName, FedWages) VALUES ('Roe', 99)");
    }

    static QString employeesIn(const QString& path)
    {
        // A separate connection reads the copy, so the result reflects the file on disk rather
        // than the open database.
        SQLiteDatabase copy(path);
        copy.Connect();
        // Joins each employee as LastName:FedWages with spaces, for example "Doe:1234.5 Roe:99.0".
        return scalar(copy, "SELECT group_concat(LastName || ':' || FedWages, ' ') FROM Employee");
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // ASSERT in a void helper returns only from the helper on failure; the calling test
        // carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Files of the test folder other than the database itself: a failed backup must leave no temporary file.
    QStringList strayFiles() const
    {
        // QDir::Files lists files only, so the test folder passed as a target does not show up
        // here.
        QStringList names = QDir(m_dir->path()).entryList(QDir::Files);
        names.removeAll("Quenby.db");
        return names;
    }
};

TEST_F(utlDataBackupTest, CopiesTheOpenDatabaseToTheChosenFile)
{
    const QString target = tempPath("backup.db");
    prompt().queueFile(target);
    EXPECT_TRUE(utlData::backupDb(App().gDB.get()));
    // The dialog's suggested name is checked to be "backup.db".
    EXPECT_EQ(prompt().lastDefaultName, "backup.db");
    EXPECT_EQ(prompt().takeMessages(), QStringList("Backup finished!"));
    EXPECT_EQ(employeesIn(target), "Doe:1234.5 Roe:99.0");
    EXPECT_EQ(strayFiles(), QStringList("backup.db"));
    // The open database carries on as before.
    App().gDB->ExecuteSQL("INSERT INTO Employee (LastName) VALUES ('Poe')");
    EXPECT_EQ(scalar(*App().gDB, "SELECT COUNT(*) FROM Employee"), "3");
}

// The copy is as readable as the database it copies, whether it is new or replaces an earlier one.
TEST_F(utlDataBackupTest, CopyTakesTheDatabaseFilesPermissions)
{
    const QString database = App().gDB->DatabaseFile;
    const QString target = tempPath("backup.db");
    using P = QFileDevice;
    // The two modes differ in group write and other read. The second pass replaces the backup made
    // by the first, covering both a new and a replaced target.
    const QFileDevice::Permissions modes[] = {
        P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther,
        P::ReadOwner | P::WriteOwner | P::ReadGroup | P::WriteGroup,
    };
    for (const QFileDevice::Permissions mode : modes) {
        SCOPED_TRACE(int(mode));
        ASSERT_TRUE(QFile::setPermissions(database, mode));
        prompt().queueFile(target);
        EXPECT_TRUE(utlData::backupDb(App().gDB.get()));
        EXPECT_EQ(prompt().takeMessages(), QStringList("Backup finished!"));
        EXPECT_EQ(QFile::permissions(target), QFile::permissions(database));
    }
}

TEST_F(utlDataBackupTest, CancellingWritesAndShowsNothing)
{
    // nullopt answers the file dialog as cancelled.
    prompt().queueFile(std::nullopt);
    EXPECT_FALSE(utlData::backupDb(App().gDB.get()));
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
    EXPECT_TRUE(strayFiles().isEmpty());
}

TEST_F(utlDataBackupTest, AnExistingTargetIsReplacedByTheWholeCopy)
{
    const QString target = tempPath("backup.db");
    // A 100000-byte target is far larger than the copy, so a smaller size afterwards shows it was
    // replaced whole rather than overwritten in place.
    writeFile(target, QByteArray(100000, 'z'));
    prompt().queueFile(target);
    EXPECT_TRUE(utlData::backupDb(App().gDB.get()));
    EXPECT_EQ(prompt().takeMessages(), QStringList("Backup finished!"));
    EXPECT_EQ(employeesIn(target), "Doe:1234.5 Roe:99.0");
    EXPECT_LT(QFileInfo(target).size(), 100000);
}

TEST_F(utlDataBackupTest, TheOpenFileItselfIsRefused)
{
    // Bytes of the open database before the attempt, to prove the refusal left it untouched.
    const QByteArray before = [] {
        QFile file(App().gDB->DatabaseFile);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // Also through another spelling of the same path.
    prompt().queueFile(tempPath("./Quenby.db"));
    EXPECT_FALSE(utlData::backupDb(App().gDB.get()));
    EXPECT_EQ(prompt().takeMessages(),
              QStringList("Failed to create backup database. Error: the backup cannot replace the open database file"));
    QFile file(App().gDB->DatabaseFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(scalar(*App().gDB, "SELECT COUNT(*) FROM Employee"), "2");
    EXPECT_TRUE(strayFiles().isEmpty());
}

TEST_F(utlDataBackupTest, AFailedCopyLeavesTheOldTargetAndNoTemporaryFile)
{
    const QString target = tempPath("backup.db");
    writeFile(target, "the previous backup");
    // Another program holds the file: the snapshot cannot be read.
    SQLiteDatabase::setBusyTimeout(20);
    LockHolder other(App().gDB->DatabaseFile, LockHolder::Kind::Writer);
    // The other connection deletes rows while holding a writer lock on the database file, so the
    // backup cannot read a consistent snapshot.
    other.execute("DELETE FROM Employee");
    prompt().queueFile(target);
    EXPECT_FALSE(utlData::backupDb(App().gDB.get()));
    // Releasing the lock lets the fixture use the database again during teardown.
    other.release();

    const QStringList messages = prompt().takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Failed to create backup database. Error: "))
        << messages.first().toStdString();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "the previous backup");
    // Only the old target remains, with its old contents, so the copy left no temporary file
    // behind.
    EXPECT_EQ(strayFiles(), QStringList("backup.db"));
}

TEST_F(utlDataBackupTest, ATargetThatCannotBeWrittenIsReported)
{
    // One target lies in a folder that does not exist; the other is the test folder itself, a
    // directory that cannot be written as a file.
    for (const QString& target : {tempPath("missing/backup.db"), m_dir->path()}) {
        prompt().queueFile(target);
        EXPECT_FALSE(utlData::backupDb(App().gDB.get()));
        const QStringList messages = prompt().takeMessages();
        ASSERT_EQ(messages.size(), 1) << target.toStdString();
        EXPECT_TRUE(messages.first().startsWith("Failed to create backup database. Error: "));
    }
    EXPECT_TRUE(strayFiles().isEmpty());
    // A failed backup leaves the open database's two rows as they were.
    EXPECT_EQ(scalar(*App().gDB, "SELECT COUNT(*) FROM Employee"), "2");
}
