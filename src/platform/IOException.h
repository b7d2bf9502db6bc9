#pragma once

#include "platform/DatabaseException.h"

// A file that could not be created, written, made durable or put in place; Message() is the system's reason.
class IOException : public MessageException<std::runtime_error>
{
public:
    using MessageException::MessageException;
};
