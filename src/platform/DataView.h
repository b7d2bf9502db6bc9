#pragma once

#include "platform/OptionList.h"

#include <QTableView>

#include <memory>

class QStandardItemModel;

// A grid of text cells over Qt's item views. Code addresses columns by their place of creation, whatever order the
// user drags them into, and rows by their current place; RowTagAt tells which row was added when, so a caller can
// pair a row with its source even after the user sorted the grid. A drop-down column offers the texts of its
// OptionList and accepts no other text from the user.
class DataView : public QTableView
{
    Q_OBJECT
public:
    enum class CellTypes
    {
        Default = 0, // read-only text
        DropDown = 5,
    };

    explicit DataView(const QStringList& headings, QWidget* parent = nullptr);
    ~DataView() override;

    int ColumnCount() const;
    int RowCount() const;
    void RemoveAllRows();
    // Appends a row; texts beyond the column count are ignored, missing ones are empty.
    void AddRow(const QStringList& texts);
    // The number of rows that had been added (since the last RemoveAllRows) when this row was added.
    int RowTagAt(int row) const;

    // Empty text out of range.
    QString CellTextAt(int row, int column) const;
    void SetCellTextAt(int row, int column, const QString& text);

    CellTypes ColumnTypeAt(int column) const;
    void SetColumnTypeAt(int column, CellTypes type);
    // Null while the column has none.
    std::shared_ptr<const OptionList> ColumnOptionListAt(int column) const;
    void SetColumnOptionListAt(int column, std::shared_ptr<const OptionList> options);

    // Sorts the rows by a column's text; the tags stay with their rows.
    void SortByColumn(int column, Qt::SortOrder order);

public slots:
    // Edit-menu commands: whole selected rows as tab-separated lines; cut and paste touch only editable cells.
    void copy();
    void cut();
    void paste();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isEditable(int column) const;
    QList<int> selectedRowNumbers() const;
    void setCellFlags(int row, int column);

    QStandardItemModel* m_model = nullptr;
    QList<CellTypes> m_types;
    QList<std::shared_ptr<const OptionList>> m_options;
    int m_added = 0;
};
