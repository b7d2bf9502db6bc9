/*
 * A table view over a QStandardItemModel it owns, with one column per heading, each column
 * carrying a cell type and an optional shared list of choices. AddRow appends rows and stamps
 * every cell with a running tag, so a row's place in adding order can still be read after the rows
 * are sorted by a header click. Only DropDown columns are editable, through DropDownDelegate's
 * combo box. Copy, cut and paste work on whole selected rows as tab-separated lines and are caught
 * in keyPressEvent before QTableView sees the keys.
 */
#include "platform/DataView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace
{

// Holds a row's tag, the value of m_added when the row was added; every cell of the row carries it
// and RowTagAt reads it from column 0.
constexpr int kTagRole = Qt::UserRole + 1;

// Edits a drop-down cell with a combo box of the column's choices; the cell takes the chosen text as soon as the
// user picks it.
class DropDownDelegate : public QStyledItemDelegate
{
public:
    explicit DropDownDelegate(DataView* view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    // Falls back to the default editor unless the column is DropDown and has an option list. The
    // commit happens on activated, so picking a choice writes it at once; const_cast is needed
    // because signals cannot be emitted from a const method.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto options = m_view->ColumnOptionListAt(index.column());
        if (m_view->ColumnTypeAt(index.column()) != DataView::CellTypes::DropDown || !options) {
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
        auto* box = new QComboBox(parent);
        box->addItems(options->Options());
        connect(box, &QComboBox::activated, this, [this, box](int) {
            auto* self = const_cast<DropDownDelegate*>(this);
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        return box;
    }

    // findText gives -1 for a text not among the choices, leaving the box with no current item.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setCurrentIndex(box->findText(index.data(Qt::DisplayRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // With no current item nothing is written, so a cell whose text was never a choice keeps it.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            if (box->currentIndex() >= 0) {
                model->setData(index, box->currentText(), Qt::DisplayRole);
            }
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    DataView* m_view;
};

} // namespace

// m_types and m_options are filled in step with the headings; the accessors bound-check against
// them rather than against the model.
DataView::DataView(const QStringList& headings, QWidget* parent)
    : QTableView(parent)
    , m_model(new QStandardItemModel(0, static_cast<int>(headings.size()), this))
{
    m_model->setHorizontalHeaderLabels(headings);
    for (qsizetype i = 0; i < headings.size(); ++i) {
        m_types << CellTypes::Default;
        m_options << nullptr;
    }
    setModel(m_model);
    setItemDelegate(new DropDownDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);

    QHeaderView* header = horizontalHeader();
    // Moving a section changes only where it is shown; the model keeps the creation order code relies on.
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(50);
    header->setDefaultSectionSize(100);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    // Sorting is by click only: enabling QTableView's own sorting would sort the rows as soon as they are added.
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // Clicking the column that is shown sorted ascending sorts it descending; any other click
    // sorts ascending. Example: A gives ascending, A again descending, A a third time ascending.
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        const bool same = header->isSortIndicatorShown() && header->sortIndicatorSection() == column;
        const Qt::SortOrder order
            = same && header->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        SortByColumn(column, order);
    });
}

DataView::~DataView() = default;

int DataView::ColumnCount() const
{
    return m_model->columnCount();
}

int DataView::RowCount() const
{
    return m_model->rowCount();
}

void DataView::RemoveAllRows()
{
    m_model->removeRows(0, m_model->rowCount());
    // Tags start again from 0 for the next rows added.
    m_added = 0;
}

// Short lists are padded with empty cells and extra texts are ignored. Flags are set after
// appendRow because setCellFlags finds items by model row, and the new row is the last one.
void DataView::AddRow(const QStringList& texts)
{
    QList<QStandardItem*> items;
    for (int c = 0; c < ColumnCount(); ++c) {
        auto* item = new QStandardItem(c < texts.size() ? texts.at(c) : QString());
        item->setData(m_added, kTagRole);
        items << item;
    }
    m_model->appendRow(items);
    ++m_added;
    for (int c = 0; c < ColumnCount(); ++c) {
        setCellFlags(RowCount() - 1, c);
    }
}

int DataView::RowTagAt(int row) const
{
    const QStandardItem* item = m_model->item(row, 0);
    // -1 for a row out of range.
    return item ? item->data(kTagRole).toInt() : -1;
}

QString DataView::CellTextAt(int row, int column) const
{
    const QStandardItem* item = m_model->item(row, column);
    return item ? item->text() : QString();
}

void DataView::SetCellTextAt(int row, int column, const QString& text)
{
    if (QStandardItem* item = m_model->item(row, column)) {
        item->setText(text);
    }
}

DataView::CellTypes DataView::ColumnTypeAt(int column) const
{
    return column >= 0 && column < m_types.size() ? m_types.at(column) : CellTypes::Default;
}

void DataView::SetColumnTypeAt(int column, CellTypes type)
{
    if (column < 0 || column >= m_types.size()) {
        return;
    }
    m_types[column] = type;
    // Existing rows take the new editable flag here; rows added later get it in AddRow.
    for (int r = 0; r < RowCount(); ++r) {
        setCellFlags(r, column);
    }
}

std::shared_ptr<const OptionList> DataView::ColumnOptionListAt(int column) const
{
    return column >= 0 && column < m_options.size() ? m_options.at(column) : nullptr;
}

void DataView::SetColumnOptionListAt(int column, std::shared_ptr<const OptionList> options)
{
    if (column >= 0 && column < m_options.size()) {
        m_options[column] = std::move(options);
    }
}

void DataView::SortByColumn(int column, Qt::SortOrder order)
{
    // A one-time reorder: rows added afterwards go to the end and are not sorted in, while the
    // indicator stays shown.
    m_model->sort(column, order);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
}

bool DataView::isEditable(int column) const
{
    return ColumnTypeAt(column) == CellTypes::DropDown;
}

void DataView::setCellFlags(int row, int column)
{
    if (QStandardItem* item = m_model->item(row, column)) {
        item->setEditable(isEditable(column));
        item->setDragEnabled(false);
        item->setDropEnabled(false);
    }
}

// Rows come back in model order, ascending, whatever order they were selected in.
QList<int> DataView::selectedRowNumbers() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DataView::copy()
{
    QStringList lines;
    for (int row : selectedRowNumbers()) {
        QStringList cells;
        // Columns are written in model order, not the order the sections were moved to on screen.
        for (int c = 0; c < ColumnCount(); ++c) {
            cells << CellTextAt(row, c);
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    if (!lines.isEmpty()) {
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    }
}

// Only editable cells are emptied; the other cells of a cut row keep their text.
void DataView::cut()
{
    copy();
    for (int row : selectedRowNumbers()) {
        for (int c = 0; c < ColumnCount(); ++c) {
            if (isEditable(c)) {
                SetCellTextAt(row, c, QString());
            }
        }
    }
}

void DataView::paste()
{
    const QList<int> rows = selectedRowNumbers();
    if (rows.isEmpty()) {
        return;
    }
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    // A clipboard text ending in line breaks would otherwise give empty lines that paste as empty
    // cells.
    while (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    // A line of whole rows (as copy writes them) pastes cell by cell; a single text goes into every editable cell.
    for (int k = 0; k < lines.size() && rows.first() + k < RowCount(); ++k) {
        const QStringList parts = lines.at(k).split(QLatin1Char('\t'));
        const int row = rows.first() + k;
        for (int c = 0; c < ColumnCount(); ++c) {
            if (!isEditable(c)) {
                continue;
            }
            // With 3 columns, "a\tb\tc" puts "b" in column 1, while "a\tb" does not match the
            // width and puts "a" into every editable column.
            const QString text = parts.size() == ColumnCount() ? parts.at(c) : parts.constFirst();
            const auto options = ColumnOptionListAt(c);
            // A text that is not one of the column's choices is skipped and the cell keeps its
            // value.
            if (!options || options->contains(text)) {
                SetCellTextAt(row, c, text);
            }
        }
    }
}

void DataView::keyPressEvent(QKeyEvent* event)
{
    // Comparing the event with a standard key sequence matches the platform's own binding for it.
    if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Cut) {
        cut();
    } else if (event == QKeySequence::Paste) {
        paste();
    } else {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
}
