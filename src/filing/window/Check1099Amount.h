#pragma once

#include <QString>

#include <string_view>

class SQLiteDatabase;
struct sqlite3_value;

// A stored payee amount as the 1099 file writes it: whole cents in a zero-filled field of a given number of digits.
// The data check, the B records and the C and K totals all read an amount through read(), so the totals are the
// sums of the amounts the B records carry whatever a column's declared type kept: a REAL, an INTEGER or text.
class Check1099Amount
{
public:
    // The SQL function the build's queries read amounts with: the whole cents of an amount the check accepts, 0 for
    // NULL or blank; any other value stops the query with an error.
    static constexpr const char* sqlFunction = "payee_cents";

    enum class Fault
    {
        None,
        NotNumber,
        Negative,
        TooManyDecimals,
        TooLarge,
    };

    // text is the value as SQLite gives it: a REAL as text with up to 15 significant digits (possibly with an
    // exponent), text that never became a number, or empty for NULL. Empty and blank text count as 0.
    static Fault parse(const QString& text, int digits, qint64& cents);
    // The same over the UTF-8 bytes SQLite gives.
    static Fault parse(std::string_view text, int digits, qint64& cents);
    // A stored value: a REAL by its 15-digit text, anything else by the text SQLite gives of it.
    static Fault read(sqlite3_value* value, int digits, qint64& cents);

    // Makes sqlFunction available on the connection, for amounts of the payee field width. Throws
    // DatabaseException.
    static void registerSqlFunction(SQLiteDatabase& db);

    // The fault in words, for the message that names the payee and field.
    static QString describe(Fault fault, int digits);
};
