#include "ui/FixedColour.h"

#include <QWidget>

namespace FixedColour
{
void set(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    // Inactive too: a window in the background keeps its design colours.
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    widget->setPalette(palette);
}
} // namespace FixedColour
