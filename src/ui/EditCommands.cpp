/*
 * Sends an Edit menu command name to a control and picks the handling by the control's type. Text
 * fields and text areas get the full set through one template. The import grid gets its own copy,
 * cut, paste and select-all. Any other item view gets only select-all and a copy of its current
 * cell. An unknown command name or an unsupported control does nothing. run looks up the focused
 * widget itself, while runOn takes the control from the caller.
 */
#include "ui/EditCommands.h"

#include "platform/DataView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace
{
template<typename Edit> void runOnText(Edit* edit, const QString& command)
{
    if (command == QLatin1String("EditUndo")) {
        edit->undo();
    } else if (command == QLatin1String("EditCut")) {
        edit->cut();
    } else if (command == QLatin1String("EditCopy")) {
        edit->copy();
    } else if (command == QLatin1String("EditPaste")) {
        edit->paste();
    } else if (command == QLatin1String("EditSelectAll")) {
        edit->selectAll();
    } else if (command == QLatin1String("EditClear")) {
        // EditClear deletes the selection: QLineEdit's del() removes the selected text, or the
        // character right of the cursor when nothing is selected, while the text areas go through
        // their cursor, which removes nothing without a selection; the text areas have no del(),
        // hence the compile-time branch.
        if constexpr (std::is_same_v<Edit, QLineEdit>) {
            edit->del();
        } else {
            edit->textCursor().removeSelectedText();
        }
    }
}

// The import window's grid checks what is pasted against its choices; it does its own editing.
void runOnGrid(DataView* grid, const QString& command)
{
    if (command == QLatin1String("EditCopy")) {
        grid->copy();
    } else if (command == QLatin1String("EditCut")) {
        grid->cut();
    } else if (command == QLatin1String("EditPaste")) {
        grid->paste();
    } else if (command == QLatin1String("EditSelectAll")) {
        grid->selectAll();
    }
}

void runOnView(QAbstractItemView* view, const QString& command)
{
    const QModelIndex current = view->currentIndex();
    if (command == QLatin1String("EditSelectAll")) {
        view->selectAll();
    } else if (command == QLatin1String("EditCopy")) {
        // Only the current cell's display text is copied, not the whole selection; with no current
        // index the clipboard is left as it was.
        if (current.isValid()) {
            QGuiApplication::clipboard()->setText(current.data().toString());
        }
    }
}
} // namespace

void EditCommands::run(const QString& command)
{
    runOn(QApplication::focusWidget(), command);
}

void EditCommands::runOn(QWidget* focus, const QString& command)
{
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        // A read-only field still allows copying and select-all, while undo, cut, paste and clear
        // are dropped there.
        if (!line->isReadOnly() || command == QLatin1String("EditCopy") || command == QLatin1String("EditSelectAll")) {
            runOnText(line, command);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        runOnText(plain, command);
    } else if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
        runOnText(rich, command);
    } else if (auto* grid = qobject_cast<DataView*>(focus)) {
        runOnGrid(grid, command);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(focus)) {
        runOnView(view, command);
    }
}
