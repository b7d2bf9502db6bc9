#pragma once

#include <QString>

// Whole cents (never negative here) as the exact decimal text a money field takes, "1234.05", never through a
// double whose rounding could move a cent.
inline QString centsText(qint64 cents)
{
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}
