#include "filing/engine/StoredAmount.h"

#include "filing/engine/BlankText.h"
#include "filing/engine/DoubleText.h"
#include "platform/SQLiteDatabase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sqlite3.h>

namespace
{
constexpr int kMaxDigits = 18;
// Powers of ten up to the widest field: whole cents fit a qint64 up to 18 digits.
constexpr std::array<qint64, kMaxDigits + 1> kPow10 = [] {
    std::array<qint64, kMaxDigits + 1> powers {1};
    for (size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}();
// An exponent is held at +-10^15. No text in memory has that many digits, so they cannot bring a value from there
// back within reach of a field: it reads the same as at its own exponent. Sums with digit counts stay in 64 bits.
static_assert(sizeof(long) >= 8);
constexpr long kExponentCap = 1000000000000000;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

size_t digitsFrom(std::string_view text, size_t i)
{
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

// The digits of whole and fraction as one sequence.
char digitAt(const StoredAmount::Decimal& number, size_t i)
{
    return i < number.whole.size() ? number.whole[i] : number.fraction[i - number.whole.size()];
}

size_t firstNonZero(const StoredAmount::Decimal& number)
{
    const size_t count = number.whole.size() + number.fraction.size();
    size_t i = 0;
    while (i < count && digitAt(number, i) == '0') {
        ++i;
    }
    return i;
}

StoredAmount::Fault toCents(const StoredAmount::Decimal& number, int digits, qint64& cents)
{
    using Fault = StoredAmount::Fault;
    cents = 0;
    const size_t first = firstNonZero(number);
    size_t end = number.whole.size() + number.fraction.size();
    if (first == end) {
        return Fault::None; // zero, whatever its sign
    }
    // The value is digits [first, end) x 10^-scale, needless trailing zeros dropped.
    long scale = long(number.fraction.size()) - number.exponent;
    while (scale > 0 && digitAt(number, end - 1) == '0') {
        --end;
        --scale;
    }
    if (number.negative) {
        return Fault::Negative;
    }
    if (scale > 2) {
        return Fault::TooManyDecimals;
    }
    const long centDigits = long(end - first) + (2 - scale);
    if (centDigits > std::min(digits, kMaxDigits)) {
        return Fault::TooLarge;
    }
    for (size_t i = first; i < end; ++i) {
        cents = cents * 10 + (digitAt(number, i) - '0');
    }
    cents *= kPow10[size_t(2 - scale)];
    return Fault::None;
}

void centsFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const int digits = sqlite3_value_int(arguments[1]);
    qint64 cents = 0;
    const auto fault = StoredAmount::read(arguments[0], digits, cents);
    if (fault != StoredAmount::Fault::None) {
        // The data checks refuse such a value before anything is built; should one get here, nothing is written.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
        const QByteArray message = QStringLiteral("amount \"%1\" %2")
                                       .arg(QString::fromUtf8(text ? text : ""), StoredAmount::describe(fault, digits))
                                       .toUtf8();
        sqlite3_result_error(context, message.constData(), int(message.size()));
        return;
    }
    sqlite3_result_int64(context, cents);
}
} // namespace

std::optional<long> StoredAmount::Decimal::magnitude() const
{
    const size_t first = firstNonZero(*this);
    if (first == whole.size() + fraction.size()) {
        return std::nullopt;
    }
    const long place = first < whole.size() ? long(whole.size() - first) - 1 : -long(first - whole.size()) - 1;
    return place + exponent;
}

std::string_view StoredAmount::clean(std::string_view text, std::string& scratch)
{
    if (text.find(',') != std::string_view::npos) {
        scratch.clear();
        for (const char c : text) {
            if (c != ',') {
                scratch += c;
            }
        }
        text = scratch;
    }
    return utlData::trimBlanks(text);
}

bool StoredAmount::parse(std::string_view cleaned, Decimal& number)
{
    number = Decimal();
    if (cleaned.empty()) {
        return true;
    }
    size_t i = 0;
    if (cleaned[i] == '+' || cleaned[i] == '-') {
        number.negative = cleaned[i] == '-';
        ++i;
    }
    size_t end = digitsFrom(cleaned, i);
    number.whole = cleaned.substr(i, end - i);
    i = end;
    if (i < cleaned.size() && cleaned[i] == '.') {
        number.hasPoint = true;
        end = digitsFrom(cleaned, ++i);
        number.fraction = cleaned.substr(i, end - i);
        i = end;
    }
    if (number.whole.empty() && number.fraction.empty()) {
        return false;
    }
    if (i < cleaned.size() && (cleaned[i] == 'e' || cleaned[i] == 'E')) {
        number.hasExponent = true;
        ++i;
        bool negative = false;
        if (i < cleaned.size() && (cleaned[i] == '+' || cleaned[i] == '-')) {
            negative = cleaned[i] == '-';
            ++i;
        }
        end = digitsFrom(cleaned, i);
        if (end == i) {
            return false;
        }
        for (; i < end; ++i) {
            number.exponent = std::min(number.exponent * 10 + (cleaned[i] - '0'), kExponentCap);
        }
        if (negative) {
            number.exponent = -number.exponent;
        }
    }
    return i == cleaned.size();
}

StoredAmount::Fault StoredAmount::cents(std::string_view text, int digits, qint64& cents)
{
    thread_local std::string scratch;
    Decimal number;
    if (!parse(clean(text, scratch), number)) {
        cents = 0;
        return Fault::NotNumber;
    }
    return toCents(number, digits, cents);
}

StoredAmount::Fault StoredAmount::read(sqlite3_value* value, int digits, qint64& cents)
{
    // Each branch reads the value's parts without a lock: this runs for every amount of a build.
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        cents = 0;
        return Fault::None;
    case SQLITE_INTEGER: {
        const qint64 units = sqlite3_value_int64(value);
        cents = 0;
        if (units < 0) {
            return Fault::Negative;
        }
        if (units >= limit(std::min(digits, kMaxDigits) - 2)) {
            return Fault::TooLarge;
        }
        cents = units * 100;
        return Fault::None;
    }
    case SQLITE_FLOAT: {
        // Most amounts are whole cents: a REAL that equals its cents over 100 has those cents, and no more than
        // 15 digits, as its 15-digit text, so they are taken without writing and reading that text.
        const double real = sqlite3_value_double(value);
        const double scaled = std::round(real * 100);
        if (real >= 0 && scaled < double(limit(std::min(digits, 15))) && scaled / 100 == real) {
            cents = qint64(scaled);
            return Fault::None;
        }
        cents = 0;
        if (std::isinf(real)) {
            return real < 0 ? Fault::Negative : Fault::TooLarge;
        }
        thread_local std::string text;
        text.clear();
        utlData::appendDouble15(real, text);
        return StoredAmount::cents(text, digits, cents);
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return StoredAmount::cents(
            std::string_view(text ? text : "", size_t(sqlite3_value_bytes(value))), digits, cents);
    }
    }
}

QString StoredAmount::describe(Fault fault, int digits)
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

qint64 StoredAmount::limit(int digits)
{
    return kPow10[size_t(std::clamp(digits, 0, kMaxDigits))];
}

void StoredAmount::registerSqlFunction(SQLiteDatabase& db)
{
    if (!db.handle()) {
        db.raise();
    }
    // Direct only: a view or trigger stored in a backup the user opens cannot call it.
    if (sqlite3_create_function_v2(db.handle(),
                                   sqlFunction,
                                   2,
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
