#pragma once

#include <QComboBox>

// A non-editable popup that starts with no selection, also after rows are added (QComboBox selects row 0 when the
// first row arrives). Selection changes, programmatic ones included, emit QComboBox::currentIndexChanged.
class PopupMenu : public QComboBox
{
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void AddRow(const QString& text);
    void AddRows(const QStringList& texts);
    void RemoveAllRows();
    int RowCount() const
    {
        return count();
    }
    QString RowTextAt(int index) const
    {
        return itemText(index);
    }
    int SelectedRowIndex() const
    {
        return currentIndex();
    }
    void setSelectedRowIndex(int index)
    {
        setCurrentIndex(index);
    }
    // Empty text when no row is selected.
    QString SelectedRowText() const
    {
        return currentIndex() < 0 ? QString() : currentText();
    }
    // Selects the first row whose text equals the given text, ignoring case. A text that no row carries leaves the
    // popup with no selection and returns false.
    bool SelectRowWithText(const QString& text);
};
