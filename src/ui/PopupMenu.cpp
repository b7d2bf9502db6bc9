/*
 * Wraps a non-editable combo box so that adding rows never changes the selection and a text lookup
 * either selects a row, ignoring case, or clears the selection.
 */
#include "ui/PopupMenu.h"

#include <QSignalBlocker>

PopupMenu::PopupMenu(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setCurrentIndex(-1);
}

void PopupMenu::AddRow(const QString& text)
{
    const int selected = currentIndex();
    {
        // Blocking signals hides addItem's automatic pick of row 0 on an empty popup, and
        // restoring the saved index, -1 at first, leaves no row selected.
        const QSignalBlocker blocker(this);
        addItem(text);
        setCurrentIndex(selected);
    }
}

void PopupMenu::AddRows(const QStringList& texts)
{
    for (const QString& text : texts) {
        AddRow(text);
    }
}

void PopupMenu::RemoveAllRows()
{
    clear();
    setCurrentIndex(-1);
}

bool PopupMenu::SelectRowWithText(const QString& text)
{
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return true;
        }
    }
    setCurrentIndex(-1);
    return false;
}
