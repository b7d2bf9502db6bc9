#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// Where a row of a loaded Csv starts: its text and its first cell.
struct CsvRowStart
{
    qsizetype text = 0;
    qsizetype firstCell = 0;
};

// A delimited text file held in memory. Quoting follows RFC 4180: a field in double quotes may hold separators,
// line breaks and doubled quotes; CR LF, LF and CR all end a line, and a final line end adds no row. A line with
// nothing on it is skipped; a line holding only "" is a row of one empty cell. The bytes are read as UTF-8 (a
// byte-order mark is skipped) and, when they are not valid UTF-8, as Windows-1252, which is what spreadsheet
// exports on Windows write.
//
// The cells are kept as the file's own text, unquoted and packed one after another in one UTF-8 buffer, with a
// four-byte offset a cell, not a string object a cell. A single line may hold up to 4 GB.
class Csv
{
public:
    Csv() = default;

    // True: the first row holds the column names and is not a data row.
    bool HasColumnNames() const
    {
        return m_hasColumnNames;
    }
    void SetHasColumnNames(bool value)
    {
        m_hasColumnNames = value;
    }

    // One character; the text "\t" stands for a tab.
    QString Delimiter() const
    {
        return m_delimiter;
    }
    void SetDelimiter(const QString& value)
    {
        m_delimiter = value;
    }

    // Reads and parses the file. On failure returns false, keeps the earlier content and sets LastErrorText.
    bool LoadFile(const QString& path);
    // The same rules, for bytes already in memory.
    bool LoadBytes(const QByteArray& bytes);
    QString LastErrorText() const
    {
        return m_lastError;
    }

    int NumColumns() const
    {
        return static_cast<int>(m_columnNames.size());
    }
    // The header cell, or "Column N" (N from 1) for a file read without column names; empty out of range.
    QString GetColumnName(int index) const;
    int NumRows() const
    {
        return static_cast<int>(m_rows.size()) - 1;
    }
    // Empty for a cell beyond a short row's end or out of range.
    QString GetCell(int row, int column) const;
    // The same cell as UTF-8, without a copy; valid until the next successful load. Null for a cell beyond a short
    // row's end or out of range.
    QByteArrayView cellUtf8(int row, int column) const;

private:
    bool fail(const QString& message);
    bool load(QByteArray bytes);

    bool m_hasColumnNames = true;
    QString m_delimiter = QStringLiteral(",");
    QString m_lastError;
    QStringList m_columnNames;
    // The data cells' texts one after another. Row r holds cells m_rows[r].firstCell .. m_rows[r + 1].firstCell,
    // and its text starts at m_rows[r].text; each cell's end is counted from there, which keeps it to four bytes.
    QByteArray m_text;
    std::vector<quint32> m_cellEnd;
    std::vector<CsvRowStart> m_rows {CsvRowStart {}};
};
