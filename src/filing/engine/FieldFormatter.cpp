#include "filing/engine/FieldFormatter.h"

#include "filing/engine/DecimalText.h"

#include <QChar>

namespace utlData
{
namespace
{
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void trim(std::string& text)
{
    const std::string_view kept = trimmed(text);
    if (kept.size() != text.size()) {
        text = std::string(kept);
    }
}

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

// Fills text up to size by the rule of its type; codes we do not know get nothing.
void fill(std::string& text, char type, size_t size)
{
    if (text.size() >= size) {
        return;
    }
    const size_t missing = size - text.size();
    switch (type) {
    case 'c':
    case '4':
    case 'n':
        text.insert(0, missing, '0');
        break;
    case 'r':
        text.insert(0, missing, ' ');
        break;
    case 's':
    case 'd':
        text.append(missing, ' ');
        break;
    default:
        break;
    }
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
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            out += toFilingAscii(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
            return;
        }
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

    std::string text;
    if (money) {
        // Grouping commas go; blanks around the number are no part of it, and a blank amount counts as zero
        // like an empty one.
        std::string number;
        for (const char c : value) {
            if (c != ',') {
                number += c;
            }
        }
        std::string_view digits = trimmed(number);
        if (digits.empty()) {
            digits = "0";
        }
        const DecimalResult result = appendRounded(digits, type == 'c' ? 2 : 4, text);
        if (result == DecimalResult::NotANumber) {
            throw FilingException(QStringLiteral("\"%1\" is not an amount")
                                      .arg(QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()))));
        }
        if (result == DecimalResult::TooLarge) {
            throw FilingException(QStringLiteral("the amount %1 does not fit in %2 characters")
                                      .arg(QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())))
                                      .arg(width));
        }
    } else {
        text.assign(value);
    }

    if (clean) {
        trim(text);
        std::erase_if(text, [keepDash = type == 'd'](char c) { return removedByCleaning(c, keepDash); });
    }

    if (text.size() < width) {
        fill(text, type, width);
    } else if (text.size() > width) {
        if (type == 'n') {
            text.erase(0, text.size() - width);
        } else if (money) {
            // Keeping the leftmost digits would write a different amount: refuse it.
            throw FilingException(QStringLiteral("the amount %1 does not fit in %2 characters")
                                      .arg(QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())))
                                      .arg(width));
        } else {
            text.resize(width);
            trim(text);
            fill(text, type, width);
        }
    }

    if (upper) {
        for (char& c : text) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
    out += text;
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
