#pragma once

#include <QLabel>

// A label that belongs to a control set: several captions of one panel share one objectName and are told apart by
// their index (from 0, not necessarily contiguous).
class SetLabel : public QLabel
{
    Q_OBJECT
public:
    explicit SetLabel(qint64 index, QWidget* parent = nullptr);

    qint64 index() const
    {
        return m_index;
    }

private:
    qint64 m_index;
};
