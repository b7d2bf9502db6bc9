#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class SQLiteDatabase;
struct sqlite3_value;

// The one reading of a stored amount. An amount column holds a REAL, an INTEGER, NULL or text: text where a value
// did not become a number, or where a table (another tool's backup) declares no numeric type. Text is read by the
// rule the import checks its amount cells by: the commas go, then the blanks at both ends (a no-break space among
// them); what is left is empty, which is zero, or a decimal number: an optional sign, digits with at most one
// decimal point, and an optional exponent ("1.5e2"). The import, the data checks, the record queries, their totals
// and the formatter's money fields all read amounts here, so the file carries the very number that was checked.
class StoredAmount
{
public:
    // A number as its parts, viewing the text it was read from: (whole.fraction) x 10^exponent.
    struct Decimal
    {
        bool negative = false;
        std::string_view whole; // the digits before the point
        std::string_view fraction; // the digits after it
        bool hasPoint = false;
        bool hasExponent = false;
        long exponent = 0; // held at +-10^15, beyond the reach of the digits of any text

        // Digits alone, with neither a point nor an exponent.
        bool wholeNumber() const
        {
            return !hasPoint && !hasExponent;
        }
        // The power of ten of the leading non-zero digit (1234.5 gives 3, 0.05 gives -2); nothing for zero.
        std::optional<long> magnitude() const;
    };

    enum class Fault
    {
        None,
        NotNumber,
        Negative,
        TooManyDecimals,
        TooLarge,
    };

    // The text that is read: without its commas, then without the blanks at its ends. A view of text, or of
    // scratch when there were commas to take out.
    static std::string_view clean(std::string_view text, std::string& scratch);
    // Reads cleaned text as a number; false when it is none. Empty text is zero.
    static bool parse(std::string_view cleaned, Decimal& number);

    // The whole cents of a stored text (UTF-8) for a field of the given digits of cents; 0 with any fault. A field
    // wider than 18 digits is read as one of 18: its cents must fit a qint64.
    static Fault cents(std::string_view text, int digits, qint64& cents);
    // The same for a stored value of any type: a REAL by its 15-digit text, as SQLite gives it.
    static Fault read(sqlite3_value* value, int digits, qint64& cents);
    // The fault in words, for a message that names the row and the field.
    static QString describe(Fault fault, int digits);
    // The smallest number of cents that does not fit the given digits (up to 18).
    static qint64 limit(int digits);

    // read() for SQL: sqlFunction(value, digits) gives the cents; any fault stops the query with an error.
    static constexpr const char* sqlFunction = "stored_cents";
    // Makes sqlFunction available on the connection. Throws DatabaseException.
    static void registerSqlFunction(SQLiteDatabase& db);
};
