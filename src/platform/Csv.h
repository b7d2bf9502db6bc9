#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// A delimited text file held in memory. Quoting follows RFC 4180: a field in double quotes may hold separators,
// line breaks and doubled quotes; CR LF, LF and CR all end a line, and a final line end adds no row. A line with
// nothing on it is skipped; a line holding only "" is a row of one empty cell. The bytes are read as UTF-8 (a
// byte-order mark is skipped) and, when they are not valid UTF-8, as Windows-1252, which is what spreadsheet
// exports on Windows write.
//
// The cells are kept as the file's own text, unquoted and packed one after another in one UTF-8 buffer, with one
// offset a cell: a file of any size takes about its own size again, not a string object a cell.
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
    // The data cells' texts one after another: cell k is m_text[m_cellEnd[k - 1] .. m_cellEnd[k]) (from 0 for the
    // first), and row r holds cells m_rowStart[r] .. m_rowStart[r + 1].
    QByteArray m_text;
    std::vector<qsizetype> m_cellEnd;
    std::vector<qsizetype> m_rowStart {0};
};
