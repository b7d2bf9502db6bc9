#pragma once

#include <QString>

#include <stdexcept>

namespace utlData
{

// A record that cannot be built as its layout demands: a money value that is not a decimal number or does not fit
// its field, too few values for the layout, a layout that is missing or has gaps, a record of the wrong length.
class FilingException : public std::runtime_error
{
public:
    explicit FilingException(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString Message() const
    {
        return m_message;
    }

private:
    QString m_message;
};

} // namespace utlData
