/*
 * Tests DataView, a table whose column 1 is a drop-down limited to an option list, while column 0
 * shows fixed source names. The tests check the drop-down editor and that cells are addressed by
 * creation column and rows tagged by the order they were added, through column moves, sorts and
 * clearing. They also check that copy, cut and paste only touch editable cells and only with
 * values the list offers.
 */
#include "platform/DataView.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>
#include <memory>

namespace
{

class DataViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_view = std::make_unique<DataView>(QStringList {"Source", "Destination"});
        m_view->SetColumnTypeAt(1, DataView::CellTypes::DropDown);
        // The options begin with an empty entry, so the first choice is no destination.
        m_view->SetColumnOptionListAt(1, std::make_shared<OptionList>(-1, QStringList {"", "City", "Zip"}));
        m_view->AddRow({"town", "City"});
        m_view->AddRow({"postcode", ""});
        m_view->AddRow({"notes", ""});
    }

    void selectRow(int row)
    {
        m_view->selectionModel()->select(m_view->model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    std::unique_ptr<DataView> m_view;
};

TEST_F(DataViewTest, DropDownEditorOffersTheChoicesAndWritesTheChosenOne)
{
    const QModelIndex source = m_view->model()->index(1, 0);
    const QModelIndex destination = m_view->model()->index(1, 1);
    // The Source column is read-only; only the drop-down column takes edits.
    EXPECT_FALSE(source.flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(destination.flags() & Qt::ItemIsEditable);

    QAbstractItemDelegate* delegate = m_view->itemDelegate();
    std::unique_ptr<QWidget> editor(delegate->createEditor(m_view->viewport(), QStyleOptionViewItem(), destination));
    auto* box = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2), QStringLiteral("Zip"));
    delegate->setEditorData(box, destination);
    // Row 1's destination is empty, which the editor shows as the empty first option.
    EXPECT_EQ(box->currentText(), QString());
    box->setCurrentIndex(2);
    delegate->setModelData(box, m_view->model(), destination);
    EXPECT_EQ(m_view->CellTextAt(1, 1), QStringLiteral("Zip"));
}

TEST_F(DataViewTest, ColumnsKeepTheirCreationIndexAndRowsTheirTagWhenRearranged)
{
    m_view->horizontalHeader()->moveSection(1, 0);
    // Moving the header section only changes the display; column 1 is still the one created
    // second.
    EXPECT_EQ(m_view->CellTextAt(0, 1), QStringLiteral("City"));

    m_view->SortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(m_view->CellTextAt(0, 0), QStringLiteral("notes"));
    // After sorting, notes is on top and keeps tag 2, the order it was added in, while town, added
    // first, moves to row 2 with tag 0.
    EXPECT_EQ(m_view->RowTagAt(0), 2);
    EXPECT_EQ(m_view->RowTagAt(2), 0);
    EXPECT_EQ(m_view->CellTextAt(2, 1), QStringLiteral("City"));

    m_view->RemoveAllRows();
    // Tags restart at 0 after RemoveAllRows; a row given one value leaves its drop-down cell
    // empty.
    m_view->AddRow({"again"});
    EXPECT_EQ(m_view->RowTagAt(0), 0);
    EXPECT_EQ(m_view->CellTextAt(0, 1), QString());
}

TEST_F(DataViewTest, CopyCutAndPasteTouchOnlyEditableCellsWithKnownChoices)
{
    selectRow(0);
    m_view->copy();
    // Copy gives the selected row's cells separated by a tab.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("town\tCity"));

    selectRow(1);
    m_view->paste();
    EXPECT_EQ(m_view->CellTextAt(1, 0), QStringLiteral("postcode"));
    // Pasting the whole row writes only the editable destination; the read-only source keeps
    // postcode.
    EXPECT_EQ(m_view->CellTextAt(1, 1), QStringLiteral("City"));

    QApplication::clipboard()->setText(QStringLiteral("Not a field"));
    selectRow(2);
    m_view->paste();
    // Not a field is not among the options, so the cell stays empty.
    EXPECT_EQ(m_view->CellTextAt(2, 1), QString());

    selectRow(0);
    m_view->cut();
    // Cut clears only the editable cell, while the source text stays.
    EXPECT_EQ(m_view->CellTextAt(0, 0), QStringLiteral("town"));
    EXPECT_EQ(m_view->CellTextAt(0, 1), QString());
}

} // namespace
