#include "platform/Csv.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace
{

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; its five unassigned bytes keep their Latin-1 meaning.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr QByteArrayView kBom("\xEF\xBB\xBF");

char16_t fromCp1252(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
}

int utf8Length(char16_t c)
{
    return c < 0x80 ? 1 : (c < 0x800 ? 2 : 3);
}

// Appends one character of the Basic Multilingual Plane (never a surrogate here) as UTF-8.
char* putUtf8(char* out, char16_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The file's text as UTF-8, from where it starts: the bytes themselves when they are valid UTF-8, else their
// Windows-1252 reading written as UTF-8.
QByteArray toUtf8(QByteArray bytes, qsizetype& start)
{
    QByteArrayView view(bytes);
    start = view.startsWith(kBom) ? kBom.size() : 0;
    view = view.sliced(start);
    if (view.isValidUtf8()) {
        // A second mark right after the first goes too, as when Qt reads the whole text as UTF-8.
        if (view.startsWith(kBom)) {
            start += kBom.size();
        }
        return bytes;
    }
    // The mark goes in this reading too, or it would stick to the first column's name as three letters.
    qsizetype size = 0;
    for (char b : view) {
        size += utf8Length(fromCp1252(static_cast<unsigned char>(b)));
    }
    QByteArray text(size, Qt::Uninitialized);
    char* out = text.data();
    for (char b : view) {
        out = putUtf8(out, fromCp1252(static_cast<unsigned char>(b)));
    }
    start = 0;
    return text;
}

// Qt's plain UTF-8 reading drops a mark at the start of what it reads; inside a file it is a character of the cell.
QString cellText(QByteArrayView utf8)
{
    if (!utf8.startsWith(kBom)) {
        return QString::fromUtf8(utf8);
    }
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

// The line breaks in [p, end). Counted a block of fixed length at a time into one byte, which the compiler turns into
// vector compares: counted a byte at a time, this one pass took a third of the whole parse.
qsizetype countLineBreaks(const char* p, const char* end)
{
    constexpr int kBlock = 128; // a block holds at most 128 breaks, which fits the byte
    qsizetype count = 0;
    for (; end - p >= kBlock; p += kBlock) {
        unsigned char inBlock = 0;
        for (int k = 0; k < kBlock; ++k) {
            inBlock += (p[k] == '\n') | (p[k] == '\r');
        }
        count += inBlock;
    }
    for (; p < end; ++p) {
        count += (*p == '\n') | (*p == '\r');
    }
    return count;
}

struct ParsedRows
{
    QStringList header;
    std::vector<quint32> cellEnd;
    std::vector<CsvRowStart> rows {CsvRowStart {}};
    qsizetype textSize = 0;
    QString error;
};

// Splits UTF-8 text into rows of cells in place: each cell's text, unquoted, is written over the text already
// read, one cell after another, so the buffer ends up holding exactly the cells. The delimiter, quotes and line
// breaks are ASCII or a whole UTF-8 sequence, so no byte inside another character ever matches them. Rows are
// checked against the first row's width as they finish, so the error names the line where the offending row starts.
class Parser
{
public:
    Parser(char* text, qsizetype size, QByteArrayView delimiter, bool hasHeader)
        : m_p(text)
        , m_n(size)
        , m_delim(delimiter)
        , m_hasHeader(hasHeader)
    {
        m_stop.fill(false);
        m_stop[static_cast<unsigned char>(m_delim.front())] = true;
        m_stop['\r'] = true;
        m_stop['\n'] = true;
    }

    ParsedRows run()
    {
        qsizetype i = 0;
        int line = 1;
        int rowLine = 1;
        bool firstQuoted = false;
        for (;;) {
            const bool quoted = i < m_n && m_p[i] == '"';
            if (quoted) {
                if (!readQuoted(i, line)) {
                    return std::move(m_out);
                }
                if (i < m_n && !atDelimiter(i) && !isLineBreak(m_p[i])) {
                    m_out.error = QStringLiteral("Unexpected text after a closing quote on line %1.").arg(line);
                    return std::move(m_out);
                }
            } else {
                const qsizetype start = i;
                while (i < m_n
                       && !(m_stop[static_cast<unsigned char>(m_p[i])] && (isLineBreak(m_p[i]) || atDelimiter(i)))) {
                    ++i;
                }
                put(start, i);
            }
            if (rowCells() == 0) {
                firstQuoted = quoted;
            }
            if (m_w - rowText() > std::numeric_limits<quint32>::max()) {
                m_out.error = QStringLiteral("Line %1 is longer than 4 GB.").arg(rowLine);
                return std::move(m_out);
            }
            m_out.cellEnd.push_back(static_cast<quint32>(m_w - rowText()));
            if (i < m_n && atDelimiter(i)) {
                i += m_delim.size();
                continue;
            }
            if (!finishRow(rowLine, firstQuoted)) {
                return std::move(m_out);
            }
            // Once: the blank lines after the sample's last row leave the count of rows where it is.
            if (!m_reserved && m_out.rows.size() == kSampleRows) {
                reserveLike(i);
                m_reserved = true;
            }
            if (i >= m_n) {
                break;
            }
            i += (m_p[i] == '\r' && i + 1 < m_n && m_p[i + 1] == '\n') ? 2 : 1;
            rowLine = ++line;
            if (i >= m_n) {
                break;
            }
        }
        m_out.textSize = m_w;
        return std::move(m_out);
    }

private:
    static bool isLineBreak(char c)
    {
        return c == '\n' || c == '\r';
    }

    bool atDelimiter(qsizetype i) const
    {
        return m_p[i] == m_delim.front()
            && (m_delim.size() == 1
                || (m_n - i >= m_delim.size() && std::memcmp(m_p + i, m_delim.data(), m_delim.size()) == 0));
    }

    // Moves the bytes [from, to) to the write position.
    void put(qsizetype from, qsizetype to)
    {
        if (m_w != from) {
            std::memmove(m_p + m_w, m_p + from, to - from);
        }
        m_w += to - from;
    }

    // The text and cells of the row being read start where the last finished row ended.
    qsizetype rowText() const
    {
        return m_out.rows.back().text;
    }

    qsizetype rowCells() const
    {
        return static_cast<qsizetype>(m_out.cellEnd.size()) - m_out.rows.back().firstCell;
    }

    // Cell k of the row being read, from 0.
    qsizetype cellStart(qsizetype k) const
    {
        return k > 0 ? m_out.cellEnd[m_out.rows.back().firstCell + k - 1] : 0;
    }

    qsizetype cellSize(qsizetype k) const
    {
        return m_out.cellEnd[m_out.rows.back().firstCell + k] - cellStart(k);
    }

    // Sizes the tables for the rest of the text from what the first rows took, so that they are not copied as they
    // grow. The first rows need not be like the rest (a thousand short rows, then one cell of 100 MB), so the guess
    // is held to what the rest can hold: a row more for each line break in it, no more cells than those rows can
    // take nor than it has bytes, and no more memory than its own size. With the text that is twice the file at most
    // until the rows prove that they need more, which leaves the import room within three times the file.
    void reserveLike(qsizetype bytesRead)
    {
        const qsizetype rest = m_n - bytesRead;
        const double perByte
            = 1.05 * static_cast<double>(rest) / static_cast<double>(std::max<qsizetype>(bytesRead, 1));
        const qsizetype breaks = countLineBreaks(m_p + bytesRead, m_p + m_n);
        double rows = std::min(static_cast<double>(m_out.rows.size()) * perByte, static_cast<double>(breaks));
        double cells = std::min({static_cast<double>(m_out.cellEnd.size()) * perByte,
                                 static_cast<double>(breaks) * static_cast<double>(m_width),
                                 static_cast<double>(rest)});
        const double bytes = rows * sizeof(CsvRowStart) + cells * sizeof(quint32);
        if (bytes > static_cast<double>(rest)) {
            rows *= static_cast<double>(rest) / bytes;
            cells *= static_cast<double>(rest) / bytes;
        }
        m_out.cellEnd.reserve(m_out.cellEnd.size() + static_cast<size_t>(cells) + 16);
        m_out.rows.reserve(m_out.rows.size() + static_cast<size_t>(rows) + 16);
    }

    // i points at the opening quote; leaves it after the closing one.
    bool readQuoted(qsizetype& i, int& line)
    {
        const int openedOn = line;
        ++i;
        for (;;) {
            const qsizetype start = i;
            while (i < m_n && m_p[i] != '"') {
                if (m_p[i] == '\n' || (m_p[i] == '\r' && (i + 1 >= m_n || m_p[i + 1] != '\n'))) {
                    ++line;
                }
                ++i;
            }
            if (i >= m_n) {
                m_out.error
                    = QStringLiteral("A quoted field that starts on line %1 has no closing quote.").arg(openedOn);
                return false;
            }
            put(start, i);
            ++i;
            if (i < m_n && m_p[i] == '"') {
                m_p[m_w++] = '"';
                ++i;
                continue;
            }
            return true;
        }
    }

    bool finishRow(int rowLine, bool firstQuoted)
    {
        const qsizetype first = m_out.rows.back().firstCell;
        qsizetype used = rowCells();
        // A line with nothing on it is not a row; a row of empty cells ("," alone, or "" alone) is.
        if (used == 1 && !firstQuoted && cellSize(0) == 0) {
            m_out.cellEnd.pop_back();
            return true;
        }
        if (m_width < 0) {
            m_width = used;
            if (m_hasHeader) {
                for (qsizetype k = 0; k < used; ++k) {
                    m_out.header << cellText(QByteArrayView(m_p + cellStart(k), cellSize(k)));
                }
                // The names are kept apart; their text in the buffer is written over by the data.
                m_out.cellEnd.clear();
                m_w = 0;
                return true;
            }
            for (qsizetype c = 1; c <= m_width; ++c) {
                m_out.header << QStringLiteral("Column %1").arg(c);
            }
        }
        // Trailing empty cells past the last column are harmless; a value there would be dropped unseen.
        while (used > m_width && cellSize(used - 1) == 0) {
            --used;
        }
        if (used > m_width) {
            m_out.error = QStringLiteral("Line %1 has %2 cells, more than the %3 columns of the first row.")
                              .arg(rowLine)
                              .arg(used)
                              .arg(m_width);
            return false;
        }
        m_out.cellEnd.resize(first + used);
        m_out.rows.push_back({m_w, first + used});
        return true;
    }

    char* m_p;
    qsizetype m_n;
    QByteArrayView m_delim;
    bool m_hasHeader;
    std::array<bool, 256> m_stop {};
    static constexpr size_t kSampleRows = 1000;

    qsizetype m_w = 0;
    qsizetype m_width = -1;
    bool m_reserved = false;
    ParsedRows m_out;
};

} // namespace

bool Csv::fail(const QString& message)
{
    m_lastError = message;
    return false;
}

bool Csv::LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return fail(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    file.close();
    return load(std::move(bytes));
}

bool Csv::LoadBytes(const QByteArray& bytes)
{
    return load(bytes);
}

bool Csv::load(QByteArray bytes)
{
    QChar delimiter;
    if (m_delimiter == QLatin1String("\\t")) {
        delimiter = QLatin1Char('\t');
    } else if (m_delimiter.size() == 1 && m_delimiter[0] != QLatin1Char('"') && m_delimiter[0] != QLatin1Char('\r')
               && m_delimiter[0] != QLatin1Char('\n') && !m_delimiter[0].isSurrogate()) {
        delimiter = m_delimiter[0];
    } else {
        return fail(
            QStringLiteral("The separator must be one character (\\t for a tab), not \"%1\".").arg(m_delimiter));
    }
    char encoded[3];
    const QByteArrayView delimiterUtf8(encoded, putUtf8(encoded, delimiter.unicode()) - encoded);

    qsizetype start = 0;
    QByteArray text = toUtf8(std::move(bytes), start);
    // Parsing writes over the text: make it this object's own copy before the first write.
    char* data = text.data();
    ParsedRows parsed = Parser(data + start, text.size() - start, delimiterUtf8, m_hasColumnNames).run();
    if (!parsed.error.isEmpty()) {
        return fail(parsed.error);
    }
    // The cells now sit from the start of the parsed text; move them to the buffer's front when a mark preceded.
    if (start > 0) {
        std::memmove(data, data + start, parsed.textSize);
    }
    text.truncate(parsed.textSize);
    m_columnNames = std::move(parsed.header);
    m_text = std::move(text);
    m_cellEnd = std::move(parsed.cellEnd);
    m_rows = std::move(parsed.rows);
    m_lastError.clear();
    return true;
}

QString Csv::GetColumnName(int index) const
{
    return (index >= 0 && index < m_columnNames.size()) ? m_columnNames.at(index) : QString();
}

QByteArrayView Csv::cellUtf8(int row, int column) const
{
    if (row < 0 || row >= NumRows() || column < 0) {
        return {};
    }
    const qsizetype at = m_rows[row].firstCell + column;
    if (at >= m_rows[row + 1].firstCell) {
        return {};
    }
    const qsizetype start = column > 0 ? m_cellEnd[at - 1] : 0;
    return QByteArrayView(m_text.constData() + m_rows[row].text + start, m_cellEnd[at] - start);
}

QString Csv::GetCell(int row, int column) const
{
    return cellText(cellUtf8(row, column));
}
