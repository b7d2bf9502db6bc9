/*
 * Keeps a panel's bound controls in an ordered list and finds one by objectName, ignoring case and
 * returning the first match.
 */
#include "data/BoundPanel.h"

BoundPanel::BoundPanel(QWidget* parent)
    : QWidget(parent)
{
}

void BoundPanel::addControl(QWidget* control)
{
    if (control->parentWidget() != this) {
        control->setParent(this);
    }
    m_controls.append(control);
}

QWidget* BoundPanel::control(const QString& name) const
{
    for (QWidget* c : m_controls) {
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return nullptr;
}
