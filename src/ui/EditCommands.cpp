#include "ui/EditCommands.h"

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
        if constexpr (std::is_same_v<Edit, QLineEdit>) {
            edit->del();
        } else {
            edit->textCursor().removeSelectedText();
        }
    }
}

void runOnView(QAbstractItemView* view, const QString& command)
{
    const QModelIndex current = view->currentIndex();
    if (command == QLatin1String("EditSelectAll")) {
        view->selectAll();
    } else if (command == QLatin1String("EditCopy") || command == QLatin1String("EditCut")) {
        if (current.isValid()) {
            QGuiApplication::clipboard()->setText(current.data().toString());
        }
    } else if (command == QLatin1String("EditPaste")) {
        if (current.isValid() && (current.flags() & Qt::ItemIsEditable)) {
            view->model()->setData(current, QGuiApplication::clipboard()->text());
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
        if (!line->isReadOnly() || command == QLatin1String("EditCopy") || command == QLatin1String("EditSelectAll")) {
            runOnText(line, command);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        runOnText(plain, command);
    } else if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
        runOnText(rich, command);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(focus)) {
        runOnView(view, command);
    }
}
