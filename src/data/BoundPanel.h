#pragma once

#include "data/StoredRecord.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <optional>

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

    // The stored row the panel shows, as the binding last loaded or saved it; nothing while it shows a new record.
    // Only the binding sets it; the program's own statements keep it up through ownWriteToShownRecord.
    const std::optional<StoredRecord>& shownRecord() const
    {
        return m_shown;
    }
    void setShownRecord(std::optional<StoredRecord> record)
    {
        m_shown = std::move(record);
    }
    // The column/value pairs a Save would have written as the binding last loaded or saved the record shown; nothing
    // while it shows a new record. While a Save would write the same, the user has changed nothing of that record.
    using Values = QList<QPair<QString, QString>>;
    const std::optional<Values>& shownValues() const
    {
        return m_shownValues;
    }
    void setShownValues(std::optional<Values> values)
    {
        m_shownValues = std::move(values);
    }

    // A statement of the program's own (not this panel's Save) wrote value into this column of the table's rows,
    // the one shown among them: the record keeps up, so that the next Save does not take it for another program's.
    void ownWriteToShownRecord(const QString& column, const QVariant& value)
    {
        if (m_shown) {
            m_shown->setValue(column, value);
        }
    }

    // Why the last load of the panel failed; nothing once a load succeeded or the panel was emptied.
    struct LoadFailure
    {
        QString message;
        // Another program held the file: the same load may succeed later.
        bool busy = false;
    };
    const std::optional<LoadFailure>& loadFailure() const
    {
        return m_loadFailure;
    }
    void setLoadFailure(std::optional<LoadFailure> failure)
    {
        m_loadFailure = std::move(failure);
    }

private:
    QList<QWidget*> m_controls;
    std::optional<StoredRecord> m_shown;
    std::optional<Values> m_shownValues;
    std::optional<LoadFailure> m_loadFailure;
};
