#pragma once

#include <QByteArray>
#include <QString>

// Writes a new version of a file beside it and puts it in place with one rename, only once every byte has been
// written and is on disk, so that the earlier file stays whole until then and after any failure. Every write is
// checked and nothing is buffered here: the caller writes in large blocks. Failures throw IOException with the
// system's own reason ("No space left on device").
class AtomicFileWriter
{
public:
    explicit AtomicFileWriter(const QString& target);
    // Removes the temporary file unless it was put in place.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file beside the target, with the target's permissions when it exists. A target that is
    // a link, or a chain of them, stands for the file at the chain's end; a loop of links is refused.
    void open();
    void write(const char* data, qsizetype size);
    void write(const QByteArray& bytes)
    {
        write(bytes.constData(), bytes.size());
    }
    // Empties the temporary file, to write it again from its start.
    void restart();
    // Makes the bytes durable (fsync), checks that the file holds exactly what was written and closes it.
    void finish();
    // Renames the finished file over the target.
    void replace();

    QString temporaryPath() const
    {
        return m_tempPath;
    }

private:
    [[noreturn]] void fail(int error) const;
    void resolveLinks();
    void closeFile() noexcept;

    QString m_target;
    QString m_tempPath;
    int m_fd = -1;
    qint64 m_written = 0;
    bool m_finished = false;
    bool m_replaced = false;
};
