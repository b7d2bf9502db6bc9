#include "platform/AtomicFileWriter.h"

#include "platform/IOException.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{
QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// As many links in a row as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;
} // namespace

// A chain of links is followed to its end, link by link, so that the file there gets the new contents and every
// link stays a link, also when the chain ends at a name not yet taken (which realpath() would refuse). Each link is
// read from the folder it sits in, and the path is joined as the system would, without folding "..".
void AtomicFileWriter::resolveLinks()
{
    QByteArray path = nativePath(m_target);
    for (int links = 0;; ++links) {
        struct stat entry;
        if (::lstat(path.constData(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
            break; // a missing name is created; any other reason is reported when the file is opened
        }
        if (links == kMaxLinks) {
            fail(ELOOP);
        }
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t size = ::readlink(path.constData(), link.data(), static_cast<size_t>(link.size()));
        if (size < 0) {
            fail(errno);
        }
        if (size == link.size()) {
            fail(ENAMETOOLONG);
        }
        link.truncate(size);
        path = link.startsWith('/') ? link : path.left(path.lastIndexOf('/') + 1) + link;
    }
    m_target = QFile::decodeName(path);
}

AtomicFileWriter::AtomicFileWriter(const QString& target)
    : m_target(target)
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    closeFile();
    if (!m_tempPath.isEmpty() && !m_replaced) {
        ::unlink(nativePath(m_tempPath).constData());
    }
}

void AtomicFileWriter::fail(int error) const
{
    throw IOException(QString::fromStdString(std::generic_category().message(error)));
}

void AtomicFileWriter::closeFile() noexcept
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void AtomicFileWriter::open()
{
    resolveLinks();
    struct stat existing;
    const bool replacing = ::stat(nativePath(m_target).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    // A name of our own beside the target, so that the rename stays on one file system.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        const QString candidate = m_target
            + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QChar('0'));
        m_fd = ::open(nativePath(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_tempPath = candidate;
        } else if (errno != EEXIST) {
            fail(errno);
        }
    }
    if (m_fd < 0) {
        fail(EEXIST);
    }
    // The new version is as readable as the one it replaces; a new file gets the user's default (umask).
    if (replacing && ::fchmod(m_fd, existing.st_mode & 07777) != 0) {
        fail(errno);
    }
}

void AtomicFileWriter::write(const char* data, qsizetype size)
{
    if (m_fd < 0 || m_finished) {
        fail(EBADF);
    }
    while (size > 0) {
        const ssize_t done = ::write(m_fd, data, static_cast<size_t>(size));
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        if (done == 0) {
            fail(EIO);
        }
        // A short write is followed by another, which reports why the rest did not fit.
        data += done;
        size -= done;
        m_written += done;
    }
}

void AtomicFileWriter::restart()
{
    if (m_fd < 0 || m_finished) {
        fail(EBADF);
    }
    if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0) {
        fail(errno);
    }
    m_written = 0;
}

void AtomicFileWriter::finish()
{
    if (m_fd < 0 || m_finished) {
        fail(EBADF);
    }
    // The bytes are on disk before the file can replace the earlier one; a file system that runs out of room
    // only now says so here.
    if (::fsync(m_fd) != 0) {
        fail(errno);
    }
    struct stat written;
    if (::fstat(m_fd, &written) != 0) {
        fail(errno);
    }
    if (written.st_size != m_written) {
        throw IOException(
            QStringLiteral("the file holds %1 bytes where %2 were written").arg(written.st_size).arg(m_written));
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        fail(errno);
    }
    m_finished = true;
}

void AtomicFileWriter::replace()
{
    if (!m_finished || m_replaced) {
        fail(EBADF);
    }
    if (::rename(nativePath(m_tempPath).constData(), nativePath(m_target).constData()) != 0) {
        fail(errno);
    }
    m_replaced = true;
    // The rename itself is made durable with the folder; the file is in place whatever this answers. The folder is
    // the path's text up to its last slash, opened as it is: "link/.." is the folder above the link's target, which
    // folding ".." by text (QFileInfo, QDir::cleanPath) would get wrong.
    const QByteArray path = nativePath(m_target);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folderPath = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const int folder = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}
