#pragma once

#include <QString>

#include <stdexcept>

// An error that carries the text the user is shown; Message() keeps it as QString.
template<typename Base> class MessageException : public Base
{
public:
    explicit MessageException(const QString& message)
        : Base(message.toStdString())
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

// A failure reported by SQLite; Message() is SQLite's own error text.
class DatabaseException : public MessageException<std::runtime_error>
{
public:
    // code: SQLite's primary result code, where SQLite gave one; 0 otherwise.
    explicit DatabaseException(const QString& message, int code = 0)
        : MessageException(message)
        , m_code(code)
    {
    }
    int Code() const
    {
        return m_code;
    }
    // Another connection holds a lock on the file: the same work may succeed once it lets go.
    bool IsBusy() const;

private:
    int m_code = 0;
};

// A column name that the result does not have, or a value that a control cannot take.
class InvalidArgumentException : public MessageException<std::invalid_argument>
{
public:
    using MessageException::MessageException;
};
