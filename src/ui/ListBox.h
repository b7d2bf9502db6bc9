#pragma once

#include <QTreeWidget>

// A list whose keys select the row they move to once. Qt's own key handling selects that row a second time, as a
// mouse press would; a selection handler that has meanwhile put the selection back (its load failed) would meet the
// same row again, and try it again, as if the user had chosen it twice.
class ListBox : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;

private:
    bool m_keyPressed = false;
};
