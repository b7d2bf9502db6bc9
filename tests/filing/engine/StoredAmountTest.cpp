/*
 * Tests StoredAmount, which reads an amount as whole cents for a field of a given number of digits
 * and reports a refusal as a Fault. The first test calls StoredAmount::cents directly on text for
 * a 12-digit field. The SQL tests register stored_cents on a database and pass it values of each
 * SQLite storage class. There a fault comes back as a DatabaseException carrying a message that
 * quotes the value.
 */
#include "filing/engine/StoredAmount.h"

#include "support/VoviTest.h"

#include <limits>

namespace
{
using Fault = StoredAmount::Fault;

// Text as an amount column may keep it, read for a field of 12 digits of cents.
TEST(StoredAmountTest, ReadsStoredTextByTheImportRule)
{
    struct Case
    {
        const char* text;
        Fault fault;
        qint64 cents;
    };
    // A 12-digit field tops out at 9999999999.99, or 999999999999 cents. 10000000000.0 would need
    // 13 digits.
    const Case cases[] = {
        {"", Fault::None, 0},
        {"  ", Fault::None, 0},
        {",", Fault::None, 0},
        {"0.1", Fault::None, 10},
        {"1234.50", Fault::None, 123450},
        {".5", Fault::None, 50},
        {"5.", Fault::None, 500},
        {"+3", Fault::None, 300},
        {"1.0e+02", Fault::None, 10000},
        {"1e2", Fault::None, 10000},
        {"1.5e-1", Fault::None, 15},
        {"-0.0", Fault::None, 0},
        {"1,234.50", Fault::None, 123450},
        {" 12.50\t", Fault::None, 1250},
        // A no-break space and an ideographic space, as a spreadsheet pastes them.
        {"\xC2\xA0"
         "12\xE3\x80\x80",
         Fault::None,
         1200},
        {"9999999999.99", Fault::None, 999999999999},
        {"10000000000.0", Fault::TooLarge, 0},
        {"1.0e+400", Fault::TooLarge, 0},
        {"1e1234567", Fault::TooLarge, 0},
        {"0.001", Fault::TooManyDecimals, 0},
        {"1.5e-3", Fault::TooManyDecimals, 0},
        {"-0.01", Fault::Negative, 0},
        {"-1,000", Fault::Negative, 0},
        {"1.2.3", Fault::NotNumber, 0},
        {".", Fault::NotNumber, 0},
        {"1 000", Fault::NotNumber, 0},
        {"e5", Fault::NotNumber, 0},
        {"1e", Fault::NotNumber, 0},
        {"$5", Fault::NotNumber, 0},
        {"(12)", Fault::NotNumber, 0},
        {"Inf", Fault::NotNumber, 0},
        // Neither a byte-order mark nor a broken UTF-8 sequence is a blank.
        {"\xEF\xBB\xBF"
         "12",
         Fault::NotNumber,
         0},
        {"12\xC2", Fault::NotNumber, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that cents writes 0 on a fault rather than leaving the output
        // untouched.
        qint64 cents = -1;
        EXPECT_EQ(StoredAmount::cents(c.text, 12, cents), c.fault) << c.text;
        EXPECT_EQ(cents, c.cents) << c.text;
    }
}

// Every storage class through the SQL function the record queries read amounts with; a fault stops the query.
class StoredAmountSqlTest : public VoviTest
{
};

TEST_F(StoredAmountSqlTest, ReadsEveryStorageClass)
{
    SQLiteDatabase& db = openAppDatabase();
    // The function has to be registered before any query can call stored_cents.
    StoredAmount::registerSqlFunction(db);
    struct Case
    {
        QVariant value;
        const char* result; // the cents, or the error
    };
    // Against an 11-digit field, 999999999.99 fits as 99999999999 while 1e9 would need 12 digits.
    // The double 0.1 + 0.2 still reads as 30 cents, NULL reads as 0, and 1.005 is refused rather
    // than rounded.
    const Case cases[] = {
        {QVariant(), "0"},
        {QVariant(1234.56), "123456"},
        {QVariant(0.1 + 0.2), "30"},
        {QVariant(999999999.99), "99999999999"},
        {QVariant(qint64(12)), "1200"},
        {QVariant(QStringLiteral("1,234.5")), "123450"},
        {QVariant(1.005), "amount \"1.005\" has more than two decimals"},
        {QVariant(1e-5), "amount \"1.0e-05\" has more than two decimals"},
        {QVariant(-5.0), "amount \"-5.0\" is negative"},
        {QVariant(qint64(-1)), "amount \"-1\" is negative"},
        {QVariant(1e9), "amount \"1000000000.0\" does not fit its field of 11 digits"},
        {QVariant(qint64(1000000000)), "amount \"1000000000\" does not fit its field of 11 digits"},
        {QVariant(std::numeric_limits<double>::infinity()), "amount \"Inf\" does not fit its field of 11 digits"},
        {QVariant(QStringLiteral("n/a")), "amount \"n/a\" is not a number"},
    };
    for (const Case& c : cases) {
        QString result;
        // scalar throws when the function reports a fault, so the exception's message becomes the
        // result that is compared.
        try {
            result = scalar(db, QStringLiteral("SELECT stored_cents(?, 11)"), {c.value});
        } catch (const DatabaseException& e) {
            result = e.Message();
        }
        EXPECT_EQ(result.toStdString(), c.result) << c.value.toString().toStdString();
    }
}
// Cents fit a 64-bit integer up to 18 digits: a wider field is read as one of 18, whatever the value's storage.
TEST_F(StoredAmountSqlTest, FieldsWiderThanEighteenDigitsAreReadAsEighteen)
{
    SQLiteDatabase& db = openAppDatabase();
    StoredAmount::registerSqlFunction(db);
    struct Case
    {
        QVariant value;
        int digits;
        const char* result;
    };
    // 9999999999999999 is 16 digits, so 18 digits of cents, which fits. 99999999999999999 gives 19
    // digits of cents and fails even for a requested width of 19 or 20, though the message still
    // quotes the requested width.
    const Case cases[] = {
        {QVariant(qint64(9999999999999999)), 19, "999999999999999900"},
        {QVariant(qint64(99999999999999999)), 19, "amount \"99999999999999999\" does not fit its field of 19 digits"},
        {QVariant(qint64(99999999999999999)), 20, "amount \"99999999999999999\" does not fit its field of 20 digits"},
        {QVariant(std::numeric_limits<qint64>::max()),
         20,
         "amount \"9223372036854775807\" does not fit its field of 20 digits"},
        {QVariant(QStringLiteral("99999999999999999")),
         20,
         "amount \"99999999999999999\" does not fit its field of 20 digits"},
    };
    for (const Case& c : cases) {
        QString result;
        try {
            result = scalar(db, QStringLiteral("SELECT stored_cents(?, ?)"), {c.value, c.digits});
        } catch (const DatabaseException& e) {
            result = e.Message();
        }
        EXPECT_EQ(result.toStdString(), c.result) << c.value.toString().toStdString() << " in " << c.digits;
    }
}
} // namespace
