#include "filing/engine/FieldFormatter.h"

#include "filing/engine/BlankText.h"
#include "filing/engine/DecimalText.h"
#include "filing/engine/StoredAmount.h"

#include <QChar>

#include <algorithm>

namespace utlData
{
namespace
{
bool removedByCleaning(char c, bool keepDash)
{
    switch (c) {
    case '-':
        return !keepDash;
    case '.':
    case '\'':
    case ',':
    case '&':
    case '$':
    case '(':
    case ')':
    case '*':
        return true;
    default:
        return false;
    }
}

// Fills the field that starts at base up to size by the rule of its type; codes we do not know get nothing.
void fill(std::string& out, size_t base, char type, size_t size)
{
    const size_t length = out.size() - base;
    if (length >= size) {
        return;
    }
    const size_t missing = size - length;
    switch (type) {
    case 'c':
    case '4':
    case 'n':
        out.insert(base, missing, '0');
        break;
    case 'r':
        out.insert(base, missing, ' ');
        break;
    case 's':
    case 'd':
        out.append(missing, ' ');
        break;
    default:
        break;
    }
}

// Trims the field that starts at base in place.
void trimTail(std::string& out, size_t base)
{
    const std::string_view kept = trimBlanks(std::string_view(out).substr(base));
    const size_t from = static_cast<size_t>(kept.data() - out.data());
    out.resize(from + kept.size());
    out.erase(base, from - base);
}

QString fromAscii(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString notAnAmount(std::string_view value)
{
    return QStringLiteral("\"%1\" is not an amount").arg(fromAscii(value));
}

QString tooLarge(std::string_view value, size_t width)
{
    return QStringLiteral("the amount %1 does not fit in %2 characters").arg(fromAscii(value)).arg(width);
}

// Money as the field's text: rounded to its decimals and, when cleaned, only its digits, zero-filled on the left.
// Returns true when the field is complete; otherwise rounded holds the "#.00" text for the general rules.
bool appendMoney(std::string_view value, char type, size_t width, bool clean, std::string& out, std::string& rounded)
{
    const int decimals = type == 'c' ? 2 : 4;
    // Read as every stored amount is: grouping commas and the blanks around the number are no part of it, and a
    // blank amount counts as zero like an empty one.
    thread_local std::string scratch;
    const std::string_view text = StoredAmount::clean(value, scratch);
    if (clean && text.empty() && width >= static_cast<size_t>(decimals)) {
        out.append(width, '0'); // most amount fields are empty: their units are all zeros
        return true;
    }
    StoredAmount::Decimal number;
    if (!StoredAmount::parse(text, number)) {
        throw FilingException(notAnAmount(value));
    }
    rounded.clear();
    if (appendRounded(number, decimals, rounded) == DecimalResult::TooLarge) {
        throw FilingException(tooLarge(value, width));
    }
    if (!clean) {
        return false;
    }
    // Cleaning takes the point and the sign and leaves the digits.
    const size_t digits = rounded.size() - 1 - (rounded.front() == '-' ? 1 : 0);
    if (digits > width) {
        // Keeping the leftmost digits would write a different amount: refuse it.
        throw FilingException(tooLarge(value, width));
    }
    out.append(width - digits, '0');
    for (const char c : rounded) {
        if (c != '.' && c != '-') {
            out += c;
        }
    }
    return true;
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Letters whose stroke or dot is not a separable accent.
char foldSpecial(char16_t c)
{
    switch (c) {
    case u'\u00D8': // O with stroke
    case u'\u00F8':
        return 'O';
    case u'\u0110': // D with stroke
    case u'\u0111':
    case u'\u00D0': // eth
    case u'\u00F0':
        return 'D';
    case u'\u0126': // H with stroke
    case u'\u0127':
        return 'H';
    case u'\u0131': // dotless i
        return 'i';
    case u'\u0141': // L with stroke
    case u'\u0142':
        return 'L';
    case u'\u0166': // T with stroke
    case u'\u0167':
        return 'T';
    default:
        return 0;
    }
}

// The plain ASCII character for one character of the basic plane: a letter keeps its base letter, anything else
// that is not printable ASCII becomes a blank.
char foldChar(QChar c, int depth = 0)
{
    const char16_t u = c.unicode();
    if (u < 0x80) {
        return (u >= 0x20 && u < 0x7F) ? static_cast<char>(u) : ' ';
    }
    if (const char special = foldSpecial(u)) {
        return special;
    }
    if (depth < 4 && c.decompositionTag() != QChar::NoDecomposition) {
        const QString parts = c.decomposition();
        // A canonical decomposition is a base letter followed by accents; other kinds count only as one character
        // (a no-break space, a full-width letter).
        if (!parts.isEmpty() && (c.decompositionTag() == QChar::Canonical || parts.size() == 1)) {
            const char base = foldChar(parts.at(0), depth + 1);
            if (base != ' ' || parts.size() == 1) {
                return base;
            }
        }
    }
    return ' ';
}
} // namespace

std::string toFilingAscii(QStringView text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        for (const QChar c : text) {
            out += foldChar(c);
        }
        return out;
    }
    // Composed form first, so that a letter typed as base + accent is one character; accents left over after
    // composing belong to the character before them and vanish with it.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed.at(i);
        if (c.isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate()) {
            out += ' ';
            ++i;
        } else if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing) {
            continue;
        } else {
            out += foldChar(c);
        }
    }
    return out;
}

void appendFilingAscii(std::string_view utf8, std::string& out)
{
    bool plain = true;
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            out += toFilingAscii(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
            return;
        }
        plain = plain && u >= 0x20 && u < 0x7F;
    }
    if (plain) {
        out.append(utf8);
        return;
    }
    for (const char c : utf8) {
        out += (c >= 0x20 && c < 0x7F) ? c : ' ';
    }
}

void appendField(std::string_view value, char typeCode, qint64 size, bool clean, bool upper, std::string& out)
{
    const char type = lower(typeCode);
    const size_t width = size > 0 ? static_cast<size_t>(size) : 0;
    const bool money = type == 'c' || type == '4';
    // The field is worked on in place at the end of out: one record buffer, no allocation per field.
    const size_t base = out.size();

    thread_local std::string rounded;
    if (money) {
        if (appendMoney(value, type, width, clean, out, rounded)) {
            return;
        }
        value = rounded;
    }

    // Copy at once, then drop the punctuation and upper-case in one pass over the copy; upper case moves no
    // character, so doing it ahead of the width rules changes nothing.
    out.append(clean ? trimBlanks(value) : value);
    char* write = out.data() + base;
    const char* const end = out.data() + out.size();
    const bool keepDash = type == 'd';
    for (const char* read = write; read != end; ++read) {
        const char c = *read;
        if (clean && removedByCleaning(c, keepDash)) {
            continue;
        }
        *write++ = (upper && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    out.resize(static_cast<size_t>(write - out.data()));

    const size_t length = out.size() - base;
    if (length < width) {
        fill(out, base, type, width);
    } else if (length > width) {
        if (type == 'n') {
            out.erase(base, length - width);
        } else if (money) {
            out.resize(base);
            throw FilingException(tooLarge(value, width));
        } else {
            out.resize(base + width);
            trimTail(out, base);
            fill(out, base, type, width);
        }
    }
}

QString setFld(const QString& value, const QString& type, qint64 size, bool clean, bool upper)
{
    std::string field;
    const char code = type.isEmpty() ? 0 : static_cast<char>(type.at(0).toLatin1());
    // A code longer than one letter is none of ours: no conversion and no fill.
    appendField(toFilingAscii(value), type.size() == 1 ? code : 'x', size, clean, upper, field);
    return QString::fromLatin1(field.data(), static_cast<qsizetype>(field.size()));
}

} // namespace utlData
