#pragma once

#include <QString>

#include <ostream>

// Shows QString values as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
