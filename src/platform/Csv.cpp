#include "platform/Csv.h"

#include <QFile>
#include <QStringDecoder>

namespace
{

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; its five unassigned bytes keep their Latin-1 meaning.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

struct ParsedRows
{
    QStringList header;
    std::vector<QString> cells;
    std::vector<qsizetype> rowStart {0};
    QString error;
};

// Splits the text into rows of cells. Rows are checked against the first row's width as they finish, so the error
// names the line where the offending row starts.
class Parser
{
public:
    Parser(const QString& text, QChar delimiter, bool hasHeader)
        : m_p(text.constData())
        , m_n(text.size())
        , m_delim(delimiter)
        , m_hasHeader(hasHeader)
    {
    }

    ParsedRows run()
    {
        qsizetype i = 0;
        int line = 1;
        int rowLine = 1;
        std::vector<QString> row;
        for (;;) {
            QString field;
            if (i < m_n && m_p[i] == QLatin1Char('"')) {
                if (!readQuoted(i, line, field)) {
                    return std::move(m_out);
                }
                if (i < m_n && m_p[i] != m_delim && !isLineBreak(m_p[i])) {
                    m_out.error = QStringLiteral("Unexpected text after a closing quote on line %1.").arg(line);
                    return std::move(m_out);
                }
            } else {
                const qsizetype start = i;
                while (i < m_n && m_p[i] != m_delim && !isLineBreak(m_p[i])) {
                    ++i;
                }
                field = QString(m_p + start, i - start);
            }
            row.push_back(std::move(field));
            if (i < m_n && m_p[i] == m_delim) {
                ++i;
                continue;
            }
            if (!finishRow(row, rowLine)) {
                return std::move(m_out);
            }
            row.clear();
            if (i >= m_n) {
                break;
            }
            i += (m_p[i] == QLatin1Char('\r') && i + 1 < m_n && m_p[i + 1] == QLatin1Char('\n')) ? 2 : 1;
            rowLine = ++line;
            if (i >= m_n) {
                break;
            }
        }
        return std::move(m_out);
    }

private:
    static bool isLineBreak(QChar c)
    {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r');
    }

    // i points at the opening quote; leaves it after the closing one.
    bool readQuoted(qsizetype& i, int& line, QString& field)
    {
        const int openedOn = line;
        ++i;
        for (;;) {
            const qsizetype start = i;
            while (i < m_n && m_p[i] != QLatin1Char('"')) {
                if (m_p[i] == QLatin1Char('\n')
                    || (m_p[i] == QLatin1Char('\r') && (i + 1 >= m_n || m_p[i + 1] != QLatin1Char('\n')))) {
                    ++line;
                }
                ++i;
            }
            if (i >= m_n) {
                m_out.error
                    = QStringLiteral("A quoted field that starts on line %1 has no closing quote.").arg(openedOn);
                return false;
            }
            field.append(m_p + start, i - start);
            ++i;
            if (i < m_n && m_p[i] == QLatin1Char('"')) {
                field.append(QLatin1Char('"'));
                ++i;
                continue;
            }
            return true;
        }
    }

    bool finishRow(std::vector<QString>& row, int rowLine)
    {
        // A line with nothing on it is not a row; a row of empty cells ("," alone) is.
        if (row.size() == 1 && row.front().isEmpty()) {
            return true;
        }
        if (m_width < 0) {
            m_width = static_cast<qsizetype>(row.size());
            if (m_hasHeader) {
                for (auto& name : row) {
                    m_out.header << std::move(name);
                }
                return true;
            }
            for (qsizetype c = 1; c <= m_width; ++c) {
                m_out.header << QStringLiteral("Column %1").arg(c);
            }
        }
        // Trailing empty cells past the last column are harmless; a value there would be dropped unseen.
        auto used = static_cast<qsizetype>(row.size());
        while (used > m_width && row[used - 1].isEmpty()) {
            --used;
        }
        if (used > m_width) {
            m_out.error = QStringLiteral("Line %1 has %2 cells, more than the %3 columns of the first row.")
                              .arg(rowLine)
                              .arg(used)
                              .arg(m_width);
            return false;
        }
        for (qsizetype c = 0; c < used; ++c) {
            m_out.cells.push_back(std::move(row[c]));
        }
        m_out.rowStart.push_back(static_cast<qsizetype>(m_out.cells.size()));
        return true;
    }

    const QChar* m_p;
    qsizetype m_n;
    QChar m_delim;
    bool m_hasHeader;
    qsizetype m_width = -1;
    ParsedRows m_out;
};

} // namespace

QString Csv::decode(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        view = view.sliced(3);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError()) {
        return text;
    }
    // The mark goes in this reading too, or it would stick to the first column's name as three letters.
    return fromWindows1252(view);
}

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
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return fail(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    return LoadBytes(bytes);
}

bool Csv::LoadBytes(const QByteArray& bytes)
{
    QChar delimiter;
    if (m_delimiter == QLatin1String("\\t")) {
        delimiter = QLatin1Char('\t');
    } else if (m_delimiter.size() == 1 && m_delimiter[0] != QLatin1Char('"') && m_delimiter[0] != QLatin1Char('\r')
               && m_delimiter[0] != QLatin1Char('\n')) {
        delimiter = m_delimiter[0];
    } else {
        return fail(
            QStringLiteral("The separator must be one character (\\t for a tab), not \"%1\".").arg(m_delimiter));
    }

    ParsedRows parsed = Parser(decode(bytes), delimiter, m_hasColumnNames).run();
    if (!parsed.error.isEmpty()) {
        return fail(parsed.error);
    }
    m_columnNames = std::move(parsed.header);
    m_cells = std::move(parsed.cells);
    m_rowStart = std::move(parsed.rowStart);
    m_lastError.clear();
    return true;
}

QString Csv::GetColumnName(int index) const
{
    return (index >= 0 && index < m_columnNames.size()) ? m_columnNames.at(index) : QString();
}

QString Csv::GetCell(int row, int column) const
{
    if (row < 0 || row >= NumRows() || column < 0) {
        return {};
    }
    const qsizetype at = m_rowStart[row] + column;
    return at < m_rowStart[row + 1] ? m_cells[at] : QString();
}
