#include "filing/window/ExportLines.h"

#include "platform/AtomicFileWriter.h"

#include <limits>

namespace
{
constexpr qsizetype kChunk = 1 << 20;
}

ExportLines::ExportLines(AtomicFileWriter& file, int length)
    : m_file(file)
    , m_length(length)
    , m_previous(std::numeric_limits<qint64>::min())
{
    // One allocation for the whole file: a QByteArray emptied with clear() gives its memory back, and growing it
    // again for every chunk cost more than all the rest of the writing.
    m_buffer.reserve(kChunk + length + 2);
}

void ExportLines::add(qint64 seqNo, const char* text, int size)
{
    ++m_lines;
    if (seqNo < m_previous) {
        throw ExportFailure {QStringLiteral("record %1 is out of order").arg(m_lines)};
    }
    m_previous = seqNo;
    // The agencies read fixed-width ASCII records: a record of another length (or with a character that takes more
    // than one byte) would shift every field after it.
    if (size != m_length) {
        throw ExportFailure {
            QStringLiteral("record %1 is %2 characters long instead of %3").arg(m_lines).arg(size).arg(m_length)};
    }
    m_buffer.append(text, size);
    m_buffer += "\r\n";
    if (m_buffer.size() >= kChunk) {
        m_file.write(m_buffer);
        m_buffer.resize(0);
    }
}

void ExportLines::restart()
{
    m_file.restart();
    m_buffer.resize(0);
    m_lines = 0;
    m_previous = std::numeric_limits<qint64>::min();
}

int ExportLines::finish()
{
    m_file.write(m_buffer);
    m_buffer.resize(0);
    return m_lines;
}
