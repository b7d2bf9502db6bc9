#pragma once

#include <QByteArray>
#include <QString>

class AtomicFileWriter;

// A record that cannot go into the file as the agencies read it; the message says which line and why.
struct ExportFailure
{
    QString message;
};

// The lines of a filing file as the export writes them: each record checked for its length and its sequence
// number, followed by CR LF and written in large blocks. Throws ExportFailure and IOException.
class ExportLines
{
public:
    ExportLines(AtomicFileWriter& file, int length);

    // The next line. Its number may not be below the one before: the file is written in sequence order.
    void add(qint64 seqNo, const char* text, int size);
    // Forgets every line added so far, the bytes already written to the file included.
    void restart();
    // Writes what is still buffered; returns the number of lines.
    int finish();

private:
    AtomicFileWriter& m_file;
    int m_length;
    int m_lines = 0;
    qint64 m_previous = 0;
    QByteArray m_buffer;
};
