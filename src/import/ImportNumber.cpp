#include "import/ImportNumber.h"

#include "platform/SQLiteDatabase.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sqlite3.h>

namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The blanks QString::trimmed removes, as far as ASCII goes.
bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Digits with an optional sign, one optional decimal point and, for amounts, an optional exponent.
bool isNumber(std::string_view text, bool wholeNumber)
{
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    size_t digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (wholeNumber) {
        return digits > 0 && i == n;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        size_t exponent = 0;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++exponent;
        }
        if (exponent == 0) {
            return false;
        }
    }
    return i == n;
}

// The power of ten of a well-formed number's leading digit (1234.5 gives 3, 0.05 gives -2), or nothing for zero.
// Exponents are capped far beyond the range of a double.
std::optional<long> decimalMagnitude(std::string_view number)
{
    constexpr long kCap = 1000000;
    size_t i = (number[0] == '+' || number[0] == '-') ? 1 : 0;
    while (i < number.size() && number[i] == '0') {
        ++i;
    }
    long magnitude = 0;
    size_t intDigits = 0;
    while (i < number.size() && isDigit(number[i])) {
        ++i;
        ++intDigits;
    }
    bool nonZero = intDigits > 0;
    if (intDigits > 0) {
        magnitude = static_cast<long>(std::min<size_t>(intDigits, kCap)) - 1;
    }
    if (i < number.size() && number[i] == '.') {
        ++i;
        long zeros = 0;
        while (i < number.size() && isDigit(number[i])) {
            if (!nonZero && number[i] != '0') {
                nonZero = true;
                magnitude = -zeros - 1;
            }
            zeros = std::min(zeros + 1, kCap);
            ++i;
        }
    }
    if (!nonZero) {
        return std::nullopt;
    }
    if (i < number.size()) {
        ++i; // e or E
        const bool negative = number[i] == '-';
        if (number[i] == '+' || number[i] == '-') {
            ++i;
        }
        long exponent = 0;
        for (; i < number.size(); ++i) {
            exponent = std::min(exponent * 10 + (number[i] - '0'), kCap);
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

} // namespace

ImportNumber::ImportNumber(SQLiteDatabase& db)
    : m_db(db)
{
}

ImportNumber::~ImportNumber()
{
    sqlite3_finalize(m_cast);
}

void ImportNumber::clean(QByteArrayView cell, std::string& cleaned)
{
    cleaned.clear();
    bool ascii = true;
    for (const char c : cell) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
        if (c != ',') {
            cleaned.push_back(c);
        }
    }
    if (!ascii) {
        // Unicode blanks (a no-break space from a spreadsheet) count as blanks too.
        QString text = QString::fromUtf8(cell);
        text.remove(QLatin1Char(','));
        const QByteArray utf8 = text.trimmed().toUtf8();
        cleaned.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
        return;
    }
    size_t end = cleaned.size();
    while (end > 0 && isAsciiSpace(cleaned[end - 1])) {
        --end;
    }
    size_t start = 0;
    while (start < end && isAsciiSpace(cleaned[start])) {
        ++start;
    }
    cleaned.erase(end);
    cleaned.erase(0, start);
}

bool ImportNumber::accepts(std::string_view cleaned, bool wholeNumber)
{
    return cleaned.empty() || (isNumber(cleaned, wholeNumber) && storesFinite(cleaned));
}

bool ImportNumber::storesFinite(std::string_view number)
{
    // The largest double is about 1.8e308: anything below 1e307 is safe and anything from 1e309 on is not. In
    // between, SQLite's own conversion decides, as it is the one that stores the value.
    const std::optional<long> magnitude = decimalMagnitude(number);
    if (!magnitude || *magnitude < 307) {
        return true;
    }
    if (*magnitude > 308) {
        return false;
    }
    if (!m_cast) {
        m_cast = m_db.prepare(QStringLiteral("SELECT CAST(?1 AS REAL)"));
    }
    if (sqlite3_bind_text(m_cast, 1, number.data(), static_cast<int>(number.size()), SQLITE_STATIC) != SQLITE_OK
        || sqlite3_step(m_cast) != SQLITE_ROW) {
        m_db.raise();
    }
    const bool finite = std::isfinite(sqlite3_column_double(m_cast, 0));
    // A statement left on a row would hold a read transaction open.
    sqlite3_reset(m_cast);
    return finite;
}
