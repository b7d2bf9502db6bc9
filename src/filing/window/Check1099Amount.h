#pragma once

#include <QString>

#include <string_view>

// A stored payee amount as the 1099 file writes it: whole cents in a zero-filled field of a given number of digits.
class Check1099Amount
{
public:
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

    // The fault in words, for the message that names the payee and field.
    static QString describe(Fault fault, int digits);
};
