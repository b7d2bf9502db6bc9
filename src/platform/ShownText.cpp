#include "platform/ShownText.h"

QString shownText(const QString& text)
{
    constexpr qsizetype kLongest = 256;
    if (text.size() <= kLongest) {
        return text;
    }
    qsizetype cut = kLongest - 1;
    // Never half a character: an emoji is two UTF-16 units.
    if (text.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    return text.left(cut) + QChar(0x2026);
}
