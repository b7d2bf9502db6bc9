#pragma once

class QWidget;

namespace WindowPlacement
{
// Moves a window that is about to be shown to the centre of the main screen; on a smaller screen its top left
// stays on the screen. The main window and the help window open this way.
void centreOnScreen(QWidget* window);
} // namespace WindowPlacement
