/*
 * Tests utlData::loadList, which fills a QTreeWidget with one top-level item per query row, and
 * utlData::clearList. The fixture creates the schema with createTables and three Employee rows,
 * two with NULL name parts, and column() collects one column's text from every top-level item for
 * comparison. The tests cover refilling, column visibility and headers, binding an id, extra
 * columns, and what a failed query or a null handle leaves in the list.
 */
#include "data/utlData.h"
#include "platform/SQLiteDatabase.h"
#include "support/VoviTest.h"

#include <QTreeWidget>

namespace
{
// SQLite's CONCAT treats NULL as empty text, so Adams with no first name or initial becomes
// "Adams,  " with two trailing spaces.
const char* const employeeQuery
    = "SELECT rowid AS Id, CONCAT(LastName, ', ', FirstName, ' ', MI) AS Name FROM Employee ORDER BY Name";
const char* const vendorQuery = "SELECT rowid AS Id, Name1 AS Name  FROM Vendor ORDER BY Name";
} // namespace

class utlDataListTest : public VoviTest
{
protected:
    void SetUp() override
    {
        VoviTest::SetUp();
        db = &openAppDatabase();
        ASSERT_TRUE(utlData::createTables(db));
        db->ExecuteSQL("INSERT INTO Employee (LastName, FirstName, MI) VALUES ('Doe', 'Jane', NULL), "
                       "('Adams', NULL, NULL), ('Roe', 'Rick', 'Q')");
    }

    static QStringList column(const QTreeWidget& list, int c)
    {
        QStringList texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            texts << list.topLevelItem(i)->text(c);
        }
        return texts;
    }

    SQLiteDatabase* db = nullptr;
    // A member, so every test starts with an empty list.
    QTreeWidget list;
};

TEST_F(utlDataListTest, FillsTheEmployeeListWithNullNamePartsAsEmptyText)
{
    for (int pass = 0; pass < 2; ++pass) { // a refill replaces the rows
        ASSERT_TRUE(utlData::loadList(db, employeeQuery, 0, &list));
        // Ordered by Name, Adams (rowid 2) comes before Doe (1) and Roe (3).
        EXPECT_EQ(column(list, 0), QStringList({"2", "1", "3"}));
        EXPECT_EQ(column(list, 1), QStringList({"Adams,  ", "Doe, Jane ", "Roe, Rick Q"}));
    }
    // The Id column is hidden and Name shown, with headers taken from the query's column aliases.
    EXPECT_TRUE(list.isColumnHidden(0));
    EXPECT_FALSE(list.isColumnHidden(1));
    EXPECT_EQ(list.headerItem()->text(0), "Id");
    EXPECT_EQ(list.headerItem()->text(1), "Name");
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(utlDataListTest, ANullNameShowsEmptyAndExtraColumnsStay)
{
    db->ExecuteSQL("INSERT INTO Vendor (Name1) VALUES (NULL), ('Zed Co')");
    // A third column the query does not supply keeps its header, and the NULL Name shows as empty
    // text.
    list.setColumnCount(3);
    list.headerItem()->setText(2, "Extra");
    ASSERT_TRUE(utlData::loadList(db, vendorQuery, 0, &list));
    EXPECT_EQ(column(list, 1), QStringList({"", "Zed Co"}));
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.headerItem()->text(2), "Extra");
}

TEST_F(utlDataListTest, BindsANonZeroId)
{
    // The id 3 is bound to the placeholder, leaving only Roe.
    ASSERT_TRUE(utlData::loadList(db, "SELECT rowid AS Id, LastName AS Name FROM Employee WHERE rowid = ?", 3, &list));
    EXPECT_EQ(column(list, 1), QStringList("Roe"));
}

TEST_F(utlDataListTest, AFailedQueryIsReportedAndLeavesTheListEmpty)
{
    // Loading first shows that a failed query empties the list, while a null handle at the next
    // test keeps the old rows; the message starts with "DBError: ".
    ASSERT_TRUE(utlData::loadList(db, employeeQuery, 0, &list));
    EXPECT_FALSE(utlData::loadList(db, "SELECT rowid AS Id, Name FROM Nowhere", 0, &list));
    EXPECT_EQ(prompt().takeMessages(), QStringList("DBError: no such table: Nowhere"));
    EXPECT_EQ(list.topLevelItemCount(), 0);
}

TEST_F(utlDataListTest, ANullHandleKeepsTheRows)
{
    ASSERT_TRUE(utlData::loadList(db, employeeQuery, 0, &list));
    EXPECT_FALSE(utlData::loadList(nullptr, employeeQuery, 0, &list));
    EXPECT_EQ(prompt().takeMessages(), QStringList("You are not connected to the database!"));
    EXPECT_EQ(list.topLevelItemCount(), 3);
}

TEST_F(utlDataListTest, ClearListRemovesRowsAndSelectionButKeepsColumns)
{
    ASSERT_TRUE(utlData::loadList(db, employeeQuery, 0, &list));
    // A current item is set so the clear can be seen to drop the selection too.
    list.setCurrentItem(list.topLevelItem(1));
    utlData::clearList(&list);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_TRUE(list.isColumnHidden(0));
    EXPECT_EQ(list.headerItem()->text(1), "Name");
    // Clearing an already empty list is harmless.
    utlData::clearList(&list);
    EXPECT_EQ(list.topLevelItemCount(), 0);
}
