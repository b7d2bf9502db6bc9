#include "ui/ListBox.h"

#include <QScopedValueRollback>

ListBox::ListBox(QWidget* parent)
    : QTreeWidget(parent)
{
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const QScopedValueRollback pressed(m_keyPressed, true);
    QTreeWidget::keyPressEvent(event);
}

// A key has made its row current, and selected it, before Qt selects it again here.
void ListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!m_keyPressed || selectionMode() != QAbstractItemView::SingleSelection) {
        QTreeWidget::setSelection(rect, command);
    }
}
