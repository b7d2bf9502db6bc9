#include "filing/window/Check1099Amount.h"

#include "filing/engine/DecimalText.h"
#include "filing/window/Build1099Boxes.h"
#include "platform/SQLiteDatabase.h"

#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace
{
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

double tenTo(int digits)
{
    double value = 1;
    while (digits-- > 0) {
        value *= 10;
    }
    return value;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

void centsFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    qint64 cents = 0;
    const auto fault = Check1099Amount::read(arguments[0], kBuild1099AmountDigits, cents);
    if (fault != Check1099Amount::Fault::None) {
        // The check refuses such a value before anything is built; should one get here, nothing is written.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
        const QByteArray message
            = QStringLiteral("amount \"%1\" %2")
                  .arg(QString::fromUtf8(text ? text : ""), Check1099Amount::describe(fault, kBuild1099AmountDigits))
                  .toUtf8();
        sqlite3_result_error(context, message.constData(), int(message.size()));
        return;
    }
    sqlite3_result_int64(context, cents);
}
} // namespace

Check1099Amount::Fault Check1099Amount::parse(const QString& text, int digits, qint64& cents)
{
    const QByteArray utf8 = text.toUtf8();
    return parse(std::string_view(utf8.constData(), size_t(utf8.size())), digits, cents);
}

Check1099Amount::Fault Check1099Amount::parse(std::string_view text, int digits, qint64& cents)
{
    cents = 0;
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return Fault::None;
    }
    // Plain decimal notation only: SQLite writes large or tiny REALs with an exponent, so that is accepted too,
    // but grouping commas, currency signs and words are not numbers the file can carry.
    size_t i = 0;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') {
        ++i;
    }
    std::string_view whole, fraction;
    size_t start = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    whole = text.substr(start, i - start);
    if (i < text.size() && text[i] == '.') {
        start = ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        fraction = text.substr(start, i - start);
    }
    if (whole.empty() && fraction.empty()) {
        return Fault::NotNumber;
    }
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool minus = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            ++i;
        }
        start = i;
        while (i < text.size() && isDigit(text[i]) && i - start < 4) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start) {
            return Fault::NotNumber;
        }
        exponent = minus ? -exponent : exponent;
    }
    if (i != text.size()) {
        return Fault::NotNumber;
    }

    // The value is mantissa * 10^-scale, with leading zeros and needless trailing zeros dropped.
    std::string mantissa;
    mantissa.reserve(whole.size() + fraction.size());
    mantissa.append(whole).append(fraction);
    int scale = int(fraction.size()) - exponent;
    const size_t firstDigit = mantissa.find_first_not_of('0');
    if (firstDigit == std::string::npos) {
        return Fault::None;
    }
    mantissa.erase(0, firstDigit);
    while (scale > 0 && mantissa.back() == '0') {
        mantissa.pop_back();
        --scale;
    }
    if (negative) {
        return Fault::Negative;
    }
    if (scale > 2) {
        return Fault::TooManyDecimals;
    }
    const qint64 centDigits = qint64(mantissa.size()) + (2 - scale);
    if (centDigits > digits || centDigits > 18) {
        return Fault::TooLarge;
    }
    for (const char c : mantissa) {
        cents = cents * 10 + (c - '0');
    }
    for (int k = scale; k < 2; ++k) {
        cents *= 10;
    }
    return Fault::None;
}

Check1099Amount::Fault Check1099Amount::read(sqlite3_value* value, int digits, qint64& cents)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        cents = 0;
        return Fault::None;
    case SQLITE_FLOAT: {
        // Most amounts are whole cents: a REAL that equals its cents over 100 has those cents, and no more than
        // 15 digits, as its 15-digit text, so they are taken without writing and parsing that text.
        const double real = sqlite3_value_double(value);
        const double scaled = std::round(real * 100);
        if (real >= 0 && scaled < tenTo(std::min(digits, 15)) && scaled / 100 == real) {
            cents = qint64(scaled);
            return Fault::None;
        }
        // The text SQLite would give, without its slower conversion; the check and every query run this per amount.
        thread_local std::string text;
        text.clear();
        utlData::appendDouble15(real, text);
        return parse(std::string_view(text), digits, cents);
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return parse(std::string_view(text ? text : "", size_t(sqlite3_value_bytes(value))), digits, cents);
    }
    }
}

void Check1099Amount::registerSqlFunction(SQLiteDatabase& db)
{
    if (!db.handle()) {
        db.raise();
    }
    // Direct only: a view or trigger stored in a backup the user opens cannot call it.
    if (sqlite3_create_function_v2(db.handle(),
                                   sqlFunction,
                                   1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                   nullptr,
                                   centsFunction,
                                   nullptr,
                                   nullptr,
                                   nullptr)
        != SQLITE_OK) {
        db.raise();
    }
}

QString Check1099Amount::describe(Fault fault, int digits)
{
    switch (fault) {
    case Fault::None:
        break;
    case Fault::NotNumber:
        return QStringLiteral("is not a number");
    case Fault::Negative:
        return QStringLiteral("is negative");
    case Fault::TooManyDecimals:
        return QStringLiteral("has more than two decimals");
    case Fault::TooLarge:
        return QStringLiteral("does not fit its field of %1 digits").arg(digits);
    }
    return {};
}
