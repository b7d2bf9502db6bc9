#pragma once

#include "platform/DatabaseException.h"

namespace utlData
{

// A record that cannot be built as its layout demands: a money value that is not a decimal number or does not fit
// its field, too few values for the layout, a layout that is missing or has gaps, a record of the wrong length.
class FilingException : public MessageException<std::runtime_error>
{
public:
    using MessageException::MessageException;
};

} // namespace utlData
