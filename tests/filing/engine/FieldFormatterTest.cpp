/*
 * Table-driven tests of utlData::setFld, which formats a value as a fixed-width filing field from
 * a type letter, a width and the clean and upper flags. FormatsTheField compares each FldCase with
 * its expected text and, for the single-letter types s, d, r, n, c and 4 in either case, checks
 * the result is exactly size characters. Three suites cover the general rules, decimal rounding of
 * money and reduction of text to ASCII; plain tests cover refused amounts, which throw
 * FilingException, and zero, negative or typeless widths.
 */
#include "filing/engine/FieldFormatter.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using utlData::setFld;

namespace
{
// One row: input text, type letter, field width, the clean and upper flags, and the exact field
// expected.
struct FldCase
{
    const char* value;
    const char* type;
    qint64 size;
    bool clean;
    bool upper;
    const char* expected;
};

// Lets gtest name a failing row by its value, type and size.
void PrintTo(const FldCase& c, std::ostream* os)
{
    *os << '"' << c.value << "\" " << c.type << ' ' << c.size;
}

class SetFldTable : public ::testing::TestWithParam<FldCase>
{
};

TEST_P(SetFldTable, FormatsTheField)
{
    const FldCase& c = GetParam();
    // Worked cases: "1234.5" as c in 11 is the amount in cents, left-padded with zeros to
    // "00000123450"; n keeps the rightmost digits ("1234567890" in 9 gives "234567890"); s with
    // clean drops punctuation and pads on the right; r pads on the left; c with clean off keeps
    // the point, giving "00001234.50".
    const QString result = setFld(QString::fromUtf8(c.value), QString::fromUtf8(c.type), c.size, c.clean, c.upper);
    EXPECT_EQ(result, QString::fromUtf8(c.expected));
    // The x type and an empty type are left out, since x does not pad ("abc" in 6 gives "ABC").
    if (QString::fromUtf8(c.type).size() == 1
        && QStringLiteral("sdrnc4").contains(QString::fromUtf8(c.type).toLower())) {
        EXPECT_EQ(result.size(), c.size);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(FormatterRules, SetFldTable, ::testing::Values(
    FldCase{"1234.5", "c", 11, true, true, "00000123450"},
    FldCase{"", "c", 11, true, true, "00000000000"},
    FldCase{"0", "c", 11, true, true, "00000000000"},
    FldCase{"0.07", "c", 12, true, true, "000000000007"},
    FldCase{"-12.5", "c", 11, true, true, "00000001250"},
    FldCase{"1,234", "c", 11, true, true, "00000123400"},
    FldCase{"1,234,567.891", "c", 12, true, true, "000123456789"},
    FldCase{"", "4", 8, true, true, "00000000"},
    FldCase{"2.5", "4", 8, true, true, "00025000"},
    FldCase{"1234567890", "n", 9, true, true, "234567890"},
    FldCase{"42", "n", 8, true, true, "00000042"},
    FldCase{"", "n", 7, true, true, "0000000"},
    FldCase{" ", "N", 1, true, true, "0"},
    FldCase{"7", "C", 5, true, true, "00700"},
    FldCase{"12-3456789", "s", 9, true, true, "123456789"},
    FldCase{"O'Neil & Sons, Inc.", "s", 20, true, true, "ONEIL  SONS INC     "},
    FldCase{"(555) 123-4567", "s", 15, true, true, "555 1234567    "},
    FldCase{"ABCDEFGHIJKL", "s", 10, true, true, "ABCDEFGHIJ"},
    FldCase{"ABC   DEFGH", "s", 6, true, true, "ABC   "},
    FldCase{"  Main St  ", "s", 10, false, false, "Main St   "},
    FldCase{" ", "s", 5, true, true, "     "},
    FldCase{"12-31-2024", "d", 8, true, true, "12-31-20"},
    FldCase{"x-1", "d", 5, true, true, "X-1  "},
    FldCase{"abc", "r", 6, true, true, "   ABC"},
    FldCase{"abc", "x", 6, true, true, "ABC"},
    FldCase{"abcdefgh", "x", 6, true, true, "ABCDEF"},
    FldCase{"john.o-neil@example.com", "s", 30, false, true, "JOHN.O-NEIL@EXAMPLE.COM       "}));

// Money is rounded on its decimal digits, half away from zero; a binary double would give 100 and 28 here.
INSTANTIATE_TEST_SUITE_P(DecimalRounding, SetFldTable, ::testing::Values(
    FldCase{"1.005", "c", 11, true, true, "00000000101"},
    FldCase{"0.285", "c", 11, true, true, "00000000029"},
    FldCase{"-1.005", "c", 11, true, true, "00000000101"},
    FldCase{"0.004", "c", 5, true, true, "00000"},
    FldCase{"0.995", "c", 5, true, true, "00100"},
    FldCase{"1.00005", "4", 8, true, true, "00010001"},
    FldCase{"1.00004999", "4", 8, true, true, "00010000"},
    FldCase{"1.0e+15", "c", 19, true, true, "0100000000000000000"},
    FldCase{"2.5e-3", "c", 5, true, true, "00000"},
    FldCase{"5.", "c", 5, true, true, "00500"},
    FldCase{".5", "c", 5, true, true, "00050"},
    FldCase{" 12.50 ", "c", 6, true, true, "001250"},
    FldCase{"   ", "c", 6, true, true, "000000"},
    FldCase{"99999999.99", "c", 10, true, true, "9999999999"},
    FldCase{"1234.5", "c", 11, false, false, "00001234.50"}));

// Filing files are ASCII and fixed width: upper case keeps the length, accents go, anything else is a blank.
INSTANTIATE_TEST_SUITE_P(AsciiText, SetFldTable, ::testing::Values(
    FldCase{"Jos\u00e9 Nu\u00f1ez", "s", 12, true, true, "JOSE NUNEZ  "},
    FldCase{"Stra\u00dfe", "s", 6, true, true, "STRA E"},
    FldCase{"Stra\u00dfe", "s", 8, false, false, "Stra e  "},
    FldCase{"Jose\u0301", "s", 5, true, true, "JOSE "},
    FldCase{"\u00d8rsted \u0141\u00f3d\u017a", "s", 11, true, true, "ORSTED LODZ"},
    FldCase{"a\U0001F600b", "s", 4, true, true, "A B "},
    FldCase{"a\tb\nc", "s", 5, false, true, "A B C"},
    FldCase{"\u00e6\u20ac1", "s", 3, false, true, "  1"},
    FldCase{"Zo\u00eb", "n", 3, true, true, "ZOE"}));
// clang-format on

TEST(SetFld, RefusesMoneyThatIsNotADecimalNumber)
{
    // Each text is refused for both money types, including a grouped "1 000", "Inf" and
    // hexadecimal.
    for (const char* value : {"abc", "$5", "1.2.3", "12a", ".", "-", "1e", "1 000", "Inf", "0x10"}) {
        EXPECT_THROW(setFld(QString::fromUtf8(value), QStringLiteral("c"), 11, true, true), utlData::FilingException)
            << value;
        EXPECT_THROW(setFld(QString::fromUtf8(value), QStringLiteral("4"), 11, true, true), utlData::FilingException)
            << value;
    }
}

TEST(SetFld, RefusesAnAmountTooWideForItsField)
{
    // Keeping the leftmost digits would write 123,456,789.01 for 123,456,789,012.34.
    EXPECT_THROW(setFld(QStringLiteral("123456789012.34"), QStringLiteral("c"), 11, true, true),
                 utlData::FilingException);
    // A value beyond the range of a double is refused too.
    EXPECT_THROW(setFld(QStringLiteral("1e400"), QStringLiteral("c"), 18, true, true), utlData::FilingException);
    // Eleven digits in an 11-wide field fit exactly, so no exception.
    EXPECT_EQ(setFld(QStringLiteral("999999999.99"), QStringLiteral("c"), 11, true, true),
              QStringLiteral("99999999999"));
}

TEST(SetFld, TextLongerThanItsFieldNeverChangesTheWidth)
{
    // A zero or negative width gives empty text, and an empty type truncates "abc" to "AB" without
    // padding.
    EXPECT_EQ(setFld(QStringLiteral("abc"), QStringLiteral("s"), 0, true, true), QString());
    EXPECT_EQ(setFld(QStringLiteral("abc"), QStringLiteral("s"), -3, true, true), QString());
    EXPECT_EQ(setFld(QStringLiteral("abc"), QString(), 2, true, true), QStringLiteral("AB"));
}
} // namespace
