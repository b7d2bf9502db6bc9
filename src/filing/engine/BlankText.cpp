#include "filing/engine/BlankText.h"

#include <QChar>

namespace utlData
{
namespace
{
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The length of the blank that opens the UTF-8 text: an ASCII blank or another Unicode space, as QString::trimmed
// takes them; 0 when it opens with anything else.
size_t leadingBlank(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        return isBlank(static_cast<char>(lead)) ? 1 : 0;
    }
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    char32_t c = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (next & 0x3F);
    }
    return c >= 0x80 && QChar::isSpace(c) ? length : 0;
}

// The same for the blank that closes it.
size_t trailingBlank(std::string_view text)
{
    size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    const size_t length = leadingBlank(text.substr(start));
    return length == text.size() - start ? length : 0;
}
} // namespace

std::string_view trimBlanks(std::string_view text)
{
    size_t blank = 0;
    while (!text.empty() && (blank = leadingBlank(text)) > 0) {
        text.remove_prefix(blank);
    }
    while (!text.empty() && (blank = trailingBlank(text)) > 0) {
        text.remove_suffix(blank);
    }
    return text;
}

} // namespace utlData
