#include "platform/AtomicFileWriter.h"

#include "platform/IOException.h"
#include "support/VoviTest.h"

#include <QDir>
#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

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

// A chain of links is followed to its end: the file there gets the new contents, or is created when the chain ends
// at a name not yet taken, and every link stays as it was. A loop is refused before anything is written.
TEST_F(AtomicFileWriterTest, FollowsAChainOfLinksToItsEnd)
{
    ASSERT_TRUE(QDir(m_dir->path()).mkdir("real"));
    ASSERT_TRUE(QDir(m_dir->path()).mkdir("links"));
    const QString file = tempPath("real/IRSTax.txt");
    // A relative link is read from the folder it sits in, not from the working folder.
    ASSERT_EQ(::symlink("../real/IRSTax.txt", QFile::encodeName(tempPath("links/middle.txt")).constData()), 0);
    ASSERT_TRUE(QFile::link(tempPath("links/middle.txt"), tempPath("chosen.txt")));
    const auto linksUnchanged = [&] {
        EXPECT_EQ(QFile(tempPath("links/middle.txt")).symLinkTarget(), file);
        EXPECT_EQ(QFile(tempPath("chosen.txt")).symLinkTarget(), tempPath("links/middle.txt"));
        EXPECT_EQ(QDir(tempPath("links")).entryList(QDir::Files | QDir::System), QStringList({"middle.txt"}));
    };
    const auto replaceThrough = [&](const QByteArray& contents) {
        AtomicFileWriter writer(tempPath("chosen.txt"));
        writer.open();
        writer.write(contents);
        writer.finish();
        writer.replace();
    };

    replaceThrough("first");
    EXPECT_EQ(read(file), "first");
    linksUnchanged();

    replaceThrough("second");
    EXPECT_EQ(read(file), "second");
    linksUnchanged();
    EXPECT_EQ(QDir(tempPath("real")).entryList(QDir::Files), QStringList({"IRSTax.txt"}));
    EXPECT_EQ(files(), QStringList({"chosen.txt"}));

    for (const char* loop : {"self.txt", "one.txt"}) {
        SCOPED_TRACE(loop);
        ASSERT_TRUE(QFile::link(tempPath("self.txt"), tempPath("self.txt")));
        ASSERT_TRUE(QFile::link(tempPath("two.txt"), tempPath("one.txt")));
        ASSERT_TRUE(QFile::link(tempPath("one.txt"), tempPath("two.txt")));
        const QStringList before = files();
        AtomicFileWriter writer(tempPath(loop));
        try {
            writer.open();
            ADD_FAILURE() << "no exception";
        } catch (const IOException& e) {
            EXPECT_EQ(e.Message(), "Too many levels of symbolic links");
        }
        EXPECT_EQ(files(), before);
        for (const char* name : {"self.txt", "one.txt", "two.txt"}) {
            QFile::remove(tempPath(name));
        }
    }
}

// The rename is made durable by syncing the folder it happened in. A chosen path that goes up ("..") out of a linked
// folder is resolved by the system from where the link leads, so that is the folder to sync, not the one the text
// folds back to. Which folders were opened is seen through inotify, which reports a watched folder being opened.
TEST_F(AtomicFileWriterTest, SyncsTheFolderTheFileIsRenamedIn)
{
    for (const char* folder : {"real", "real/sub", "place"}) {
        ASSERT_TRUE(QDir(m_dir->path()).mkdir(folder));
    }
    ASSERT_TRUE(QFile::link(tempPath("real/sub"), tempPath("place/link")));
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    const int real = ::inotify_add_watch(watcher, QFile::encodeName(tempPath("real")).constData(), IN_OPEN);
    const int folded = ::inotify_add_watch(watcher, QFile::encodeName(tempPath("place")).constData(), IN_OPEN);
    ASSERT_GE(real, 0);
    ASSERT_GE(folded, 0);

    AtomicFileWriter writer(tempPath("place/link/../IRSTax.txt"));
    writer.open();
    writer.write(QByteArray("records"));
    writer.finish();
    writer.replace();

    QStringList foldersOpened;
    alignas(inotify_event) char buffer[4096];
    ssize_t size;
    while ((size = ::read(watcher, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len == 0) { // the watched folder itself, not a file in it
                foldersOpened << (event->wd == real ? "real" : "place");
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watcher);
    EXPECT_EQ(foldersOpened.join(',').toStdString(), "real");
    EXPECT_EQ(read(tempPath("real/IRSTax.txt")), "records");
}
} // namespace
