#include "ui/SelectionKeeper.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>

SelectionKeeper::SelectionKeeper(QMenuBar* bar)
    : QObject(bar)
    , m_bar(bar)
{
    qApp->installEventFilter(this);
}

bool SelectionKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
        keep(watched);
    } else if (event->type() == QEvent::FocusIn) {
        giveBack(watched, static_cast<QFocusEvent*>(event)->reason());
    }
    return false;
}

// Runs before the field's own focus-out handling, which is what drops the selection.
void SelectionKeeper::keep(QObject* watched)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || !field->hasSelectedText() || field->window() != m_bar->window()) {
        return;
    }
    m_field = field;
    m_text = field->text();
    m_start = field->selectionStart();
    m_length = field->selectionLength();
    m_cursorAtStart = field->cursorPosition() == m_start;
}

void SelectionKeeper::giveBack(QObject* watched, Qt::FocusReason reason)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // The bar itself and its menus (windows of their own) take the focus on the way; any other control ends it.
    if (!m_field || !widget || widget == m_bar || widget->window() != m_bar->window()) {
        return;
    }
    QLineEdit* field = m_field;
    m_field = nullptr;
    if (widget != field || reason != Qt::MenuBarFocusReason || field->text() != m_text || field->hasSelectedText()) {
        return;
    }
    if (m_cursorAtStart) {
        field->setSelection(m_start + m_length, -m_length);
    } else {
        field->setSelection(m_start, m_length);
    }
}
