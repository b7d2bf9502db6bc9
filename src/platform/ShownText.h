#pragma once

#include <QString>

// Outside text (a file's column name or cell, a stored value) as a message or a grid shows it: cut to 256
// characters, ending in "…", never inside a character; shorter text whole. A megabyte cell quoted whole would make
// a megabyte message box.
QString shownText(const QString& text);
