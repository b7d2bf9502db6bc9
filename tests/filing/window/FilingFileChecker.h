#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>

// Reads a built filing file back and checks what the agencies check: line form, record order, counts, totals and
// sequence numbers. Each function returns the problems found, empty when the file is sound, so that a failing
// test prints every fault at once: EXPECT_EQ(FilingFileChecker::text(FilingFileChecker::checkW2File(path)), "").
namespace FilingFileChecker
{

// Every line exactly 512 characters and CR LF, printable upper-case ASCII; RA, RE, each RW with at most one RO
// after it, RT, RU, RF; RT and RF count the RW records and RU the RO records; every RT and RU total is the sum of
// its detail fields; RT 325-339 are zeros; the RA and RE telephone fields hold digits, then blanks.
QStringList checkW2(const QByteArray& content);
QStringList checkW2File(const QString& path);

// Every line exactly 748 characters and CR LF, printable upper-case ASCII; T, A, the B records, C, the K records,
// F; record sequence numbers 1..n without a gap; the T, C and F payee counts equal the B records and F counts one
// A record; the C totals are the sums of the B amounts and each K record the sums of its state's B records; the T and
// A telephone fields hold digits, then blanks.
QStringList check1099(const QByteArray& content);
QStringList check1099File(const QString& path);

// The records of a file: its lines without their CR LF (a last line without CR LF is kept as it is).
QList<QByteArray> records(const QByteArray& content);
// Positions counted from 1, as the record layouts count them.
QByteArray field(const QByteArray& record, int start, int size);
// A zero-filled number field; -1 when it holds anything but digits.
qint64 number(const QByteArray& record, int start, int size);
QByteArray readFile(const QString& path);

// The problems one a line, readable in a test's failure output.
inline std::string text(const QStringList& problems)
{
    return problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace FilingFileChecker
