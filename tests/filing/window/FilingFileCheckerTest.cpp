/*
 * Proves that the checker reports each fault it claims to find. The tests start from sound W-2 and
 * 1099 files built in memory and alter one thing per case. record pads an identifier with blanks,
 * put writes a zero-filled number at a 1-based position, and line pads and adds CR LF. Each case
 * only requires a key phrase to appear somewhere in the joined problems, so other problems caused
 * by the same change do not fail it.
 */
#include "FilingFileChecker.h"

#include <gtest/gtest.h>

namespace
{

// leftJustified pads without truncating, so text longer than length stays longer.
QByteArray line(QByteArray text, int length)
{
    text = text.leftJustified(length, ' ');
    return text + "\r\n";
}

// Writes a zero-filled number into a record at a 1-based position.
void put(QByteArray& record, int start, int size, qint64 value)
{
    // The value must fit in size digits. rightJustified does not cut, so a wider number would
    // lengthen the record and shift every later field.
    record.replace(start - 1, size, QByteArray::number(value).rightJustified(size, '0'));
}

QByteArray record(const char* id, int length)
{
    // Returns no CR LF, so callers append it when joining records.
    return QByteArray(id).leftJustified(length, ' ');
}

// A sound W-2 file: one employee with wages of 12.34 and allocated tips of 5.00.
QByteArray soundW2()
{
    QByteArray rw = record("RW", 512);
    // The 27 fields from 188 to 474 cover every RW position the checker sums. A blank one would
    // parse as -1 and be reported.
    for (int start = 188; start <= 474; start += 11) {
        put(rw, start, 11, 0);
    }
    put(rw, 188, 11, 1234);
    QByteArray ro = record("RO", 512);
    put(ro, 12, 11, 500);
    for (int start : {23, 34, 45, 56, 67, 78, 89, 111, 122, 133, 144, 275, 286, 297, 308, 319, 330, 341, 363, 374}) {
        put(ro, start, 11, 0);
    }
    // RT and RU totals mirror the details: 1234 at RT 10 sums the RW amount at 188, and 500 at RU
    // 10 sums the RO amount at 12.
    QByteArray rt = record("RT", 512);
    put(rt, 3, 7, 1);
    // The 27 fields from 10 to 400 include 325, so the third-party sick pay field reads zeros.
    for (int start = 10; start <= 400; start += 15) {
        put(rt, start, 15, 0);
    }
    put(rt, 10, 15, 1234);
    QByteArray ru = record("RU", 512);
    put(ru, 3, 7, 1);
    for (int start = 10; start <= 475; start += 15) {
        put(ru, start, 15, 0);
    }
    put(ru, 10, 15, 500);
    QByteArray rf = record("RF", 512);
    put(rf, 8, 9, 1);
    // RA and RE stay blank, so their telephone fields are all blanks, which the digits-then-blanks
    // test accepts.
    return line("RA", 512) + line("RE", 512) + rw + "\r\n" + ro + "\r\n" + rt + "\r\n" + ru + "\r\n" + rf + "\r\n";
}

} // namespace

// The checker must find each kind of fault it claims to look for; otherwise a broken builder passes its tests.
TEST(FilingFileCheckerTest, FindsEachW2Fault)
{
    const QByteArray sound = soundW2();
    // If the sound file already has problems, no case below could tell its own fault apart, so the
    // test stops here.
    ASSERT_EQ(FilingFileChecker::text(FilingFileChecker::checkW2(sound)), "");

    struct Case
    {
        const char* what;
        QByteArray content;
        const char* expected;
    };
    QByteArray wrongTotal = sound;
    // RT starts at index indexOf("RT"). Position 10 is 9 bytes on, and 14 more bytes reach the
    // last digit, turning 000000000001234 into 000000000001235.
    wrongTotal.replace(sound.indexOf("RT") + 9 + 14, 1, "5");
    QByteArray lowerCase = sound;
    // Index 5 is position 6 of the RA record, and 'a' is reported as character 97.
    lowerCase[5] = 'a';
    QByteArray noCrLf = sound.left(sound.size() - 2);
    QByteArray shortLine = sound;
    // Drops one blank from the RA record, leaving it 511 bytes long.
    shortLine.remove(10, 1);
    QByteArray roFirst = sound;
    // Each line takes 514 bytes (512 plus CR LF), so 2 * 514 is the start of the RW record, which
    // becomes a second RO.
    roFirst.replace(2 * 514, 2, "RO");
    QByteArray spacedPhone = sound;
    // 514 + 248 is position 249 of the RE record. Writing 11 bytes leaves four blanks of the
    // 15-position field.
    spacedPhone.replace(514 + 248, 11, "210 5550142");
    const Case cases[] = {
        {"total", wrongTotal, "total"},
        {"lower case", lowerCase, "character 97"},
        {"line end", noCrLf, "CR LF"},
        {"length", shortLine, "511 characters"},
        {"order", roFirst, "record order"},
        {"phone", spacedPhone, "telephone reads \"210 5550142    \" at 249"},
    };
    for (const Case& c : cases) {
        const QStringList problems = FilingFileChecker::checkW2(c.content);
        EXPECT_TRUE(problems.join('\n').contains(QLatin1String(c.expected)))
            << c.what << ": " << problems.join('\n').toStdString();
    }
}

TEST(FilingFileCheckerTest, Finds1099SequenceGapAndWrongStateTotal)
{
    // Builds a blank 748-byte record of the given type with its sequence number at 500-507.
    auto rec = [](char id, int seq) {
        QByteArray r = record(QByteArray(1, id).constData(), 748);
        put(r, 500, 8, seq);
        return r;
    };
    QByteArray t = rec('T', 1);
    put(t, 296, 8, 1);
    QByteArray b = rec('B', 3);
    for (int k = 0; k < 18; ++k) {
        put(b, 55 + 12 * k, 12, k == 0 ? 700 : 0);
    }
    put(b, 723, 12, 0);
    put(b, 735, 12, 0);
    // Index 746 is position 747, so the B and K records share state code "06" in 747-748.
    b.replace(746, 2, "06");
    QByteArray c = rec('C', 4);
    put(c, 2, 8, 1);
    for (int k = 0; k < 18; ++k) {
        put(c, 16 + 18 * k, 18, k == 0 ? 700 : 0);
    }
    QByteArray k = rec('K', 5);
    put(k, 2, 8, 1);
    for (int i = 0; i < 18; ++i) {
        put(k, 16 + 18 * i, 18, i == 0 ? 700 : 0);
    }
    put(k, 707, 18, 0);
    put(k, 725, 18, 0);
    k.replace(746, 2, "06");
    QByteArray f = rec('F', 6);
    put(f, 2, 8, 1);
    put(f, 50, 8, 1);
    const QByteArray a = rec('A', 2);
    // The F record's sequence number is a parameter, so one call builds a sound file (6) and
    // another a gap (7).
    auto file = [&](const QByteArray& kRecord, int fSeq) {
        QByteArray fRecord = f;
        put(fRecord, 500, 8, fSeq);
        return t + "\r\n" + a + "\r\n" + b + "\r\n" + c + "\r\n" + kRecord + "\r\n" + fRecord + "\r\n";
    };
    ASSERT_EQ(FilingFileChecker::text(FilingFileChecker::check1099(file(k, 6))), "");
    EXPECT_TRUE(FilingFileChecker::check1099(file(k, 7)).join('\n').contains("sequence number"));
    QByteArray wrongK = k;
    // The K record's first total becomes 701 while the only B record for code "06" holds 700.
    put(wrongK, 16, 18, 701);
    EXPECT_TRUE(FilingFileChecker::check1099(file(wrongK, 6)).join('\n').contains("total"));
    // Index 343 is position 344 of T. The 12 bytes leave three blanks, and t stays changed for the
    // call that follows.
    t.replace(343, 12, "(210)5550142");
    EXPECT_TRUE(FilingFileChecker::check1099(file(k, 6)).join('\n').contains("telephone reads \"(210)5550142   \""));
}
