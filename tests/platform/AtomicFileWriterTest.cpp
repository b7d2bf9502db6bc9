#include "platform/AtomicFileWriter.h"

#include "platform/IOException.h"
#include "support/VoviTest.h"

#include <QDir>
#include <QFile>

namespace
{
class AtomicFileWriterTest : public VoviTest
{
protected:
    QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList files()
    {
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::System, QDir::Name);
    }
};

// The earlier file stays whole until the new one is finished and put in place; the new one keeps its permissions,
// and a link keeps pointing at the file that gets the new contents.
TEST_F(AtomicFileWriterTest, ReplacesTheEarlierFileOnlyWhenFinished)
{
    const QString path = tempPath("IRSTax.txt");
    write(path, "earlier");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions permissions = QFile::permissions(path);
    {
        AtomicFileWriter file(path);
        file.open();
        file.write(QByteArray("abandoned"));
        EXPECT_EQ(read(path), "earlier");
    }
    EXPECT_EQ(files(), QStringList {"IRSTax.txt"});

    ASSERT_TRUE(QFile::link(path, tempPath("link.txt")));
    AtomicFileWriter file(tempPath("link.txt"));
    file.open();
    file.write(QByteArray("a first try, started again"));
    file.restart();
    file.write(QByteArray("new "));
    file.write(QByteArray("records"));
    file.finish();
    EXPECT_EQ(read(path), "earlier");
    file.replace();
    EXPECT_EQ(read(path), "new records");
    EXPECT_EQ(QFile::permissions(path), permissions);
    EXPECT_EQ(QFile::symLinkTarget(tempPath("link.txt")), path);
    EXPECT_EQ(files(), QStringList({"IRSTax.txt", "link.txt"}));
}

TEST_F(AtomicFileWriterTest, FailuresCarryTheSystemsReason)
{
    AtomicFileWriter missing(tempPath("no/such/folder.txt"));
    try {
        missing.open();
        ADD_FAILURE() << "no exception";
    } catch (const IOException& e) {
        EXPECT_EQ(e.Message(), "No such file or directory");
    }
    ASSERT_TRUE(QDir(m_dir->path()).mkdir("Folder"));
    AtomicFileWriter folder(tempPath("Folder"));
    folder.open();
    folder.finish();
    try {
        folder.replace();
        ADD_FAILURE() << "no exception";
    } catch (const IOException& e) {
        EXPECT_EQ(e.Message(), "Is a directory");
    }
}
} // namespace
