#pragma once

#include <string_view>

namespace utlData
{

// The text without the blanks at its ends: the ASCII blanks (space, tab, line feed, vertical tab, form feed,
// carriage return) and, in UTF-8, the other Unicode spaces (a no-break space), as QString::trimmed has them.
// Below both the reader of stored amounts and the field formatter, which trim alike.
std::string_view trimBlanks(std::string_view text);

} // namespace utlData
