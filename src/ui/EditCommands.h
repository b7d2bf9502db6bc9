#pragma once

#include <QString>

class QWidget;

// The Edit menu's standard editing, applied to whichever control has the focus: a text field, a text area or a
// table (the import window's grid). Any other control ignores the command.
namespace EditCommands
{
// command: the Edit item's Name ("EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll").
void run(const QString& command);
// The same on a given control.
void runOn(QWidget* target, const QString& command);
} // namespace EditCommands
