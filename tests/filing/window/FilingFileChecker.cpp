/*
 * Checks built W-2 and 1099 filing files by reading their fixed-width records back and collecting
 * every mismatch as a readable problem, rather than stopping at the first one. Each check first
 * runs checkLines on the raw bytes, then splits the content with records and matches the record
 * identifiers, joined into one string, against a regular expression for record order. A first pass
 * over the detail records adds each amount into sums held parallel to the position tables. For
 * 1099 files the pass also keeps sums per state code in a map. A second pass then compares the
 * counts and totals in the summary records against those sums through checkNumber. Every position
 * is 1-based and is read through field and number.
 */
#include "FilingFileChecker.h"

#include <QFile>
#include <QRegularExpression>

#include <map>
#include <utility>
#include <vector>

namespace FilingFileChecker
{
namespace
{

// {total start, detail start}: RT totals (15 digits) over RW amounts (11 digits).
const std::vector<std::pair<int, int>> rtFromRw
    = {{10, 188},  {25, 199},  {40, 210},  {55, 221},  {70, 232},  {85, 243},  {100, 254}, {130, 276},
       {145, 287}, {160, 298}, {175, 309}, {190, 320}, {205, 331}, {235, 353}, {250, 364}, {265, 375},
       {280, 386}, {295, 463}, {310, 408}, {340, 419}, {355, 430}, {370, 441}, {385, 452}, {400, 474}};
// RU totals (15 digits) over RO amounts (11 digits).
const std::vector<std::pair<int, int>> ruFromRo
    = {{10, 12},   {25, 23},   {40, 34},   {55, 45},   {70, 56},   {85, 67},   {100, 78},
       {115, 89},  {145, 111}, {160, 122}, {175, 133}, {190, 144}, {355, 275}, {370, 286},
       {385, 297}, {400, 308}, {415, 319}, {430, 330}, {445, 341}, {460, 363}, {475, 374}};

QString where(int line, const QByteArray& record)
{
    return QStringLiteral("line %1 (%2)").arg(line).arg(QString::fromLatin1(record.left(2)));
}

// Line form shared by both files: exact length, CR LF after every line, printable upper-case ASCII.
void checkLines(const QByteArray& content, int length, QStringList& problems)
{
    // Empty content adds no problem here. Non-empty content that does not end in CR LF is reported
    // once, and its last line still gets the length and character checks below.
    if (!content.isEmpty() && !content.endsWith("\r\n")) {
        problems << QStringLiteral("the last line does not end with CR LF");
    }
    // Lines are split only on CR LF, so a lone CR or LF stays inside a line and is caught by the
    // character test as a byte below 0x20.
    const QList<QByteArray> lines = records(content);
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (line.size() != length) {
            problems << QStringLiteral("%1 is %2 characters long, not %3")
                            .arg(where(i + 1, line))
                            .arg(line.size())
                            .arg(length);
        }
        for (int p = 0; p < line.size(); ++p) {
            const char c = line.at(p);
            // Where char is signed, bytes above 0x7F are negative and fail c < 0x20. The message
            // casts to unsigned char so it prints 233, not -23. The break reports only the first
            // bad byte of each line.
            if (c < 0x20 || c > 0x7E || (c >= 'a' && c <= 'z')) {
                problems << QStringLiteral("%1 holds character %2 at position %3")
                                .arg(where(i + 1, line))
                                .arg(static_cast<int>(static_cast<unsigned char>(c)))
                                .arg(p + 1);
                break;
            }
        }
    }
}

void checkNumber(
    const QByteArray& record, int start, int size, qint64 expected, const QString& what, QStringList& problems)
{
    // number returns -1 for a blank, short or non-digit field, so such a field is reported against
    // any nonnegative expected value.
    const qint64 got = number(record, start, size);
    if (got != expected) {
        // The message quotes the raw field text, not the parsed value, so a field that parses to
        // -1 still shows what it holds.
        problems << QStringLiteral("%1 reads %2 at %3, expected %4")
                        .arg(what, QString::fromLatin1(field(record, start, size)))
                        .arg(start)
                        .arg(expected);
    }
}

// Telephone fields carry the digits of the number alone, left-justified and filled with blanks: validators of both
// formats refuse a blank, a hyphen or a bracket inside the number.
void checkPhone(const QByteArray& record, int start, int size, const QString& what, QStringList& problems)
{
    // The pattern accepts all blanks (zero digits) and digits with no blanks. A blank or any other
    // character before a digit fails, e.g. "210 5550142    ".
    static const QRegularExpression digitsThenBlanks(QStringLiteral("^[0-9]* *$"));
    const QString text = QString::fromLatin1(field(record, start, size));
    if (!digitsThenBlanks.match(text).hasMatch()) {
        problems << QStringLiteral("%1 telephone reads \"%2\" at %3").arg(what, text).arg(start);
    }
}

} // namespace

// Splits at each CR LF. A trailing CR LF yields no empty last record, because the loop stops once
// from reaches the end. "A\r\n\r\nB" gives "A", "" and "B", and empty content gives an empty list.
QList<QByteArray> records(const QByteArray& content)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < content.size()) {
        const qsizetype end = content.indexOf("\r\n", from);
        if (end < 0) {
            lines << content.mid(from);
            break;
        }
        lines << content.mid(from, end - from);
        from = end + 2;
    }
    return lines;
}

QByteArray field(const QByteArray& record, int start, int size)
{
    // Start 1 maps to index 0. mid clips at the end of the record, so a field running past the end
    // comes back shorter or empty, which number turns into -1.
    return record.mid(start - 1, size);
}

qint64 number(const QByteArray& record, int start, int size)
{
    const QByteArray text = field(record, start, size);
    // A field cut short by a short record counts as not a number rather than as a smaller value.
    if (text.size() != size) {
        return -1;
    }
    qint64 value = 0;
    // No sign or blank is accepted. The widest field read is 18 digits, which stays below the
    // qint64 maximum of 19 digits, so the accumulation cannot overflow.
    for (char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unreadable path yields empty content. checkW2 or check1099 then reports a record order
    // problem for the empty order string, so a missing file does not come back with no problems.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QStringList checkW2(const QByteArray& content)
{
    QStringList problems;
    checkLines(content, 512, problems);
    const QList<QByteArray> lines = records(content);

    // Record order: RA RE (RW RO?)* RT RU RF.
    QStringList ids;
    for (const QByteArray& line : lines) {
        ids << QString::fromLatin1(line.left(2));
    }
    const QString order = ids.join(QLatin1Char(' '));
    static const QRegularExpression shape(QStringLiteral("^RA RE( RW( RO)?)* RT RU RF$"));
    if (!shape.match(order).hasMatch()) {
        problems << QStringLiteral("record order is \"%1\"").arg(order);
    }

    qint64 rw = 0;
    qint64 ro = 0;
    // Entry k sums the detail field at table[k].second, which is compared later with the total at
    // table[k].first.
    std::vector<qint64> rwSums(rtFromRw.size(), 0);
    std::vector<qint64> roSums(ruFromRo.size(), 0);
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (line.startsWith("RW")) {
            ++rw;
            for (size_t k = 0; k < rtFromRw.size(); ++k) {
                const qint64 v = number(line, rtFromRw[k].second, 11);
                if (v < 0) {
                    // The problem names the detail position, so a blank amount can be found in the
                    // record layout.
                    problems
                        << QStringLiteral("%1 has no amount at %2").arg(where(i + 1, line)).arg(rtFromRw[k].second);
                }
                rwSums[k] += v;
            }
        } else if (line.startsWith("RO")) {
            ++ro;
            for (size_t k = 0; k < ruFromRo.size(); ++k) {
                const qint64 v = number(line, ruFromRo[k].second, 11);
                if (v < 0) {
                    problems
                        << QStringLiteral("%1 has no amount at %2").arg(where(i + 1, line)).arg(ruFromRo[k].second);
                }
                roSums[k] += v;
            }
        }
    }
    // A separate pass is needed because the totals must be complete before any summary record is
    // compared. Summary records are compared against file-wide sums wherever they stand.
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const QString at = where(i + 1, line);
        if (line.startsWith("RA")) {
            checkPhone(line, 423, 15, at, problems);
        } else if (line.startsWith("RE")) {
            checkPhone(line, 249, 15, at, problems);
        } else if (line.startsWith("RT")) {
            // RT positions 3-9 must equal the number of RW records, e.g. 0000001 for one employee.
            checkNumber(line, 3, 7, rw, at + QStringLiteral(" RW count"), problems);
            for (size_t k = 0; k < rtFromRw.size(); ++k) {
                // With one RW holding 00000001234 at 188, the RT total at 10-24 must read
                // 000000000001234.
                checkNumber(line, rtFromRw[k].first, 15, rwSums[k], at + QStringLiteral(" total"), problems);
            }
            // Positions 325-339 of RT must be all zeros, whatever the RW records hold.
            checkNumber(line, 325, 15, 0, at + QStringLiteral(" third-party sick pay"), problems);
        } else if (line.startsWith("RU")) {
            checkNumber(line, 3, 7, ro, at + QStringLiteral(" RO count"), problems);
            for (size_t k = 0; k < ruFromRo.size(); ++k) {
                checkNumber(line, ruFromRo[k].first, 15, roSums[k], at + QStringLiteral(" total"), problems);
            }
        } else if (line.startsWith("RF")) {
            // RF positions 8-16 count the RW records, not the RO records.
            checkNumber(line, 8, 9, rw, at + QStringLiteral(" RW count"), problems);
        }
    }
    return problems;
}

QStringList checkW2File(const QString& path)
{
    return checkW2(readFile(path));
}

QStringList check1099(const QByteArray& content)
{
    QStringList problems;
    checkLines(content, 748, problems);
    const QList<QByteArray> lines = records(content);

    QString order;
    for (const QByteArray& line : lines) {
        // Each record contributes its first byte, and an empty line contributes '?' so the order
        // cannot match. "TABBCKKF" matches, and the pattern also allows no B and no K records.
        order += QLatin1Char(line.isEmpty() ? '?' : line.at(0));
    }
    static const QRegularExpression shape(QStringLiteral("^TAB*CK*F$"));
    if (!shape.match(order).hasMatch()) {
        problems << QStringLiteral("record order is \"%1\"").arg(order);
    }

    constexpr int amounts = 18;
    qint64 payees = 0;
    std::vector<qint64> sums(amounts, 0);
    // Per combined federal/state code: payees, the 18 amounts, state and local tax.
    std::map<QByteArray, std::vector<qint64>> states;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        // Every record, including T and F, must carry its 1-based line number in positions
        // 500-507, e.g. 00000006 on the sixth line. A gap or repeat shows up on every line after
        // it.
        checkNumber(line, 500, 8, i + 1, where(i + 1, line) + QStringLiteral(" sequence number"), problems);
        if (!line.startsWith('B')) {
            continue;
        }
        ++payees;
        // The combined federal/state code sits in the last two positions, 747-748. A blank code
        // leaves the payee out of all state sums.
        const QByteArray code = field(line, 747, 2);
        std::vector<qint64>* state = nullptr;
        if (code.trimmed().size() > 0) {
            auto& s = states[code];
            // Layout: s[0] counts payees, s[1..18] hold the amounts, s[19] holds state tax from
            // 723-734 and s[20] holds local tax from 735-746. resize keeps values already there,
            // so repeat visits keep adding.
            s.resize(amounts + 3, 0);
            s[0] += 1;
            s[amounts + 1] += number(line, 723, 12);
            s[amounts + 2] += number(line, 735, 12);
            state = &s;
        }
        for (int k = 0; k < amounts; ++k) {
            // Amount k starts at 55 + 12k, so the first is at 55 and the eighteenth at 259-270.
            const qint64 v = number(line, 55 + 12 * k, 12);
            if (v < 0) {
                problems << QStringLiteral("%1 has no amount at %2").arg(where(i + 1, line)).arg(55 + 12 * k);
            }
            sums[k] += v;
            if (state) {
                (*state)[k + 1] += v;
            }
        }
    }
    int kRecords = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const QString at = where(i + 1, line);
        if (line.startsWith('T')) {
            checkNumber(line, 296, 8, payees, at + QStringLiteral(" payee count"), problems);
            checkPhone(line, 344, 15, at, problems);
        } else if (line.startsWith('A')) {
            checkPhone(line, 225, 15, at, problems);
        } else if (line.startsWith('C')) {
            // C positions 2-9 count the B records. C totals are 18 digits at 16 + 18k, e.g. 16-33
            // for the first amount and 322-339 for the last.
            checkNumber(line, 2, 8, payees, at + QStringLiteral(" payee count"), problems);
            for (int k = 0; k < amounts; ++k) {
                checkNumber(line, 16 + 18 * k, 18, sums[k], at + QStringLiteral(" total"), problems);
            }
        } else if (line.startsWith('K')) {
            ++kRecords;
            // The lookup uses the exact two bytes. A K record whose code no B record carries is
            // reported and skipped, so its totals are not compared.
            const QByteArray code = field(line, 747, 2);
            auto it = states.find(code);
            if (it == states.end()) {
                problems << QStringLiteral("%1 is for code \"%2\", which no B record carries")
                                .arg(at, QString::fromLatin1(code));
                continue;
            }
            const std::vector<qint64>& s = it->second;
            checkNumber(line, 2, 8, s[0], at + QStringLiteral(" payee count"), problems);
            for (int k = 0; k < amounts; ++k) {
                checkNumber(line, 16 + 18 * k, 18, s[k + 1], at + QStringLiteral(" total"), problems);
            }
            // State tax is compared at 707-724 and local tax at 725-742, against the sums of the B
            // fields at 723 and 735.
            checkNumber(line, 707, 18, s[amounts + 1], at + QStringLiteral(" state tax"), problems);
            checkNumber(line, 725, 18, s[amounts + 2], at + QStringLiteral(" local tax"), problems);
        } else if (line.startsWith('F')) {
            // The F record must always count exactly one A record. The count is not derived from
            // the A lines actually present.
            checkNumber(line, 2, 8, 1, at + QStringLiteral(" A record count"), problems);
            checkNumber(line, 50, 8, payees, at + QStringLiteral(" payee count"), problems);
        }
    }
    // K records are written only in a combined federal/state filing, then one for every code in use.
    if (kRecords > 0 && kRecords != static_cast<int>(states.size())) {
        // Compares the number of K records with the number of distinct non-blank codes seen in B
        // records. A file with no K record skips this check.
        problems << QStringLiteral("%1 K records for %2 state codes").arg(kRecords).arg(states.size());
    }
    return problems;
}

QStringList check1099File(const QString& path)
{
    return check1099(readFile(path));
}

} // namespace FilingFileChecker
