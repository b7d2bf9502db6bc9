#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A delimited text file held in memory. Quoting follows RFC 4180: a field in double quotes may hold separators,
// line breaks and doubled quotes; CR LF, LF and CR all end a line, and a final line end adds no row. The bytes are
// read as UTF-8 (a byte-order mark is skipped) and, when they are not valid UTF-8, as Windows-1252, which is what
// spreadsheet exports on Windows write.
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
        return static_cast<int>(m_rowStart.size()) - 1;
    }
    // Empty for a cell beyond a short row's end or out of range.
    QString GetCell(int row, int column) const;

    // Bytes as text: UTF-8 without its byte-order mark, or Windows-1252 when the bytes are not valid UTF-8.
    static QString decode(const QByteArray& bytes);

private:
    bool fail(const QString& message);

    bool m_hasColumnNames = true;
    QString m_delimiter = QStringLiteral(",");
    QString m_lastError;
    QStringList m_columnNames;
    // Cells of every data row one after the other; row r holds m_cells[m_rowStart[r] .. m_rowStart[r + 1]).
    std::vector<QString> m_cells;
    std::vector<qsizetype> m_rowStart {0};
};
