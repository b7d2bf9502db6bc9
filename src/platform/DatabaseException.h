#pragma once

#include <QString>

#include <stdexcept>

// A failure reported by SQLite; Message() is SQLite's own error text.
class DatabaseException : public std::runtime_error
{
public:
    explicit DatabaseException(const QString& message)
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

// A column name that the result does not have, or a value that a control cannot take.
class InvalidArgumentException : public std::invalid_argument
{
public:
    explicit InvalidArgumentException(const QString& message)
        : std::invalid_argument(message.toStdString())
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
