#pragma once

#include <QList>
#include <QWidget>

// A data-entry panel whose controls are bound to one table's columns by their objectName. It keeps its own controls
// in creation order: the binding walks this list, never findChildren, which also returns Qt's internal children.
class BoundPanel : public QWidget
{
    Q_OBJECT
public:
    explicit BoundPanel(QWidget* parent = nullptr);

    // Takes the control into the panel (as its child) and appends it to the ordered list.
    void addControl(QWidget* control);
    int ControlCount() const
    {
        return static_cast<int>(m_controls.size());
    }
    QWidget* ControlAt(int index) const
    {
        return m_controls.at(index);
    }
    const QList<QWidget*>& controls() const
    {
        return m_controls;
    }
    // The control with this objectName, ignoring case; nullptr when there is none.
    QWidget* control(const QString& name) const;
    template<typename T> T* controlAs(const QString& name) const
    {
        return qobject_cast<T*>(control(name));
    }

private:
    QList<QWidget*> m_controls;
};
