#pragma once

#include <QString>

// A telephone number as both filing formats take it: the digits alone, an extension's included. The field
// formatter's cleaning keeps the inner blank of "(210) 555-0142", which the agencies' validators refuse; what is
// stored and shown stays as typed.
inline QString phoneDigits(const QString& typed)
{
    QString digits;
    for (const QChar c : typed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        }
    }
    return digits;
}
