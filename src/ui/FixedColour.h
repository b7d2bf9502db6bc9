#pragma once

#include <QPalette>

class QColor;
class QWidget;

// Design colours that read the same under any system theme, for the usable state only: a disabled control keeps the
// style's disabled colours, so it still looks disabled.
namespace FixedColour
{
void set(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
} // namespace FixedColour
