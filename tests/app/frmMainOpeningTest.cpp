/*
 * Checks what opening the main window does with the database on disk. A first start creates it
 * with its tables and layout rows and leaves every panel waiting for a new record. A stored return
 * type selects its popup row and sets vendor editing, stored W2 parameters select their popup
 * rows, and the lists show stored employees and vendors. A folder or a non-database file at the
 * database path yields exactly one connection error. Each test seeds rows with prepare before
 * open; the return-type test opens several windows in one test, so it clears the window, the
 * database handle and the global return type between cases.
 */
#include "MainWindowFixture.h"
#include "panels/TextField.h"
#include "panels/pnlEmployee.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlParamW2.h"
#include "panels/pnlVendor.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTreeWidget>

class frmMainOpeningTest : public MainWindowFixture
{
};

TEST_F(frmMainOpeningTest, FirstStartCreatesTheDatabaseAndWaitsForAReturnType)
{
    frmMain& w = open();
    EXPECT_TRUE(QFileInfo(frmMain::databaseFile()).isFile());
    // Exact counts of tables and layout rows pin the created schema; adding a table or a layout
    // row changes them.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), "9");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM FileLayout"), "438");
    EXPECT_EQ(w.lstEmployee->topLevelItemCount(), 0);
    EXPECT_EQ(w.lstVendor->topLevelItemCount(), 0);
    // Index -1 means no row of the return-type popup is selected.
    EXPECT_EQ(w.pnlParam10991->n_ReturnType()->SelectedRowIndex(), -1);
    EXPECT_FALSE(w.pnlVendor1->isEnabled());
    EXPECT_FALSE(w.lstVendor->isEnabled());
    EXPECT_TRUE(App().g1099Type.isEmpty());
    // "i" is the edit type both record panels hold while waiting for a new record.
    EXPECT_EQ(w.pnlEmployee1->fEditType, "i");
    EXPECT_EQ(w.pnlVendor1->fEditType, "i");
    EXPECT_FALSE(App().param1099Loading);
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
    // Centred on the main screen, top left kept on it.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Worked example: an area 1920 wide from 0 and a window 800 wide give x = 960 - 400 = 560; a
    // window wider than the area would get a negative x, which max clamps to the area's left edge.
    EXPECT_EQ(w.pos().x(), std::max(area.left(), area.center().x() - w.width() / 2));
    EXPECT_EQ(w.pos().y(), std::max(area.top(), area.center().y() - w.height() / 2));
}

TEST_F(frmMainOpeningTest, StoredReturnTypeIsRestored)
{
    struct Case
    {
        const char* code;
        const char* row;
        bool enabled;
    };
    // An empty code selects no row and disables vendor editing, while the unknown "Z" also selects
    // no row but leaves it enabled, so enabling follows a non-empty code rather than a matched
    // row.
    const Case cases[] = {{"1", "1099-DIV", true},
                          {"6", "1099-INT", true},
                          {"A", "1099-MISC", true},
                          {"NE", "1099-NEC", true},
                          {"", "", false},
                          {"Z", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        prepare({"DELETE FROM Params1099",
                 QString("INSERT INTO Params1099 (PayYr, ReturnType) VALUES ('2026', '%1')").arg(c.code)});
        frmMain& w = open();
        EXPECT_EQ(w.pnlParam10991->n_ReturnType()->SelectedRowText(), c.row);
        EXPECT_EQ(App().g1099Type, c.code);
        EXPECT_EQ(w.pnlVendor1->isEnabled(), c.enabled);
        EXPECT_EQ(w.lstVendor->isEnabled(), c.enabled);
        EXPECT_EQ(w.pnlParam10991->ReturnType()->text(), c.code);
        EXPECT_FALSE(App().param1099Loading);
        prompt().takeMessages();
        // Window, database handle and global return type are cleared so the next case opens as
        // fresh; g1099Type would otherwise carry the previous case's code.
        m_window.reset();
        App().gDB.reset();
        App().g1099Type.clear();
    }
}

TEST_F(frmMainOpeningTest, W2ParameterPopupsGetTheirRowsOnceAndSelectStoredTextIgnoringCase)
{
    // Lowercase 'no' must still select the "No" row, since stored text is matched ignoring case.
    prepare({"INSERT INTO Params (TerminatingBusiness, EmploymentCode, TaxYear) VALUES ('no', 'Regular (all others)', "
             "'2026')"});
    frmMain& w = open();
    auto* terminating = w.pnlParam1->controlAs<PopupMenu>("TerminatingBusiness");
    auto* employment = w.pnlParam1->controlAs<PopupMenu>("EmploymentCode");
    auto* kind = w.pnlParam1->controlAs<PopupMenu>("KindEmployer");
    ASSERT_TRUE(terminating && employment && kind);
    // Fixed row counts show each popup was filled once; filling twice would double them.
    EXPECT_EQ(terminating->RowCount(), 2);
    EXPECT_EQ(employment->RowCount(), 7);
    EXPECT_EQ(kind->RowTextAt(4), "None Apply");
    EXPECT_EQ(w.pnlParam1->controlAs<PopupMenu>("TaxJurisdictionCode")->RowCount(), 6);
    EXPECT_EQ(w.pnlParam1->controlAs<PopupMenu>("PreparerCode")->RowTextAt(1), "Self-Prepared");
    EXPECT_EQ(terminating->SelectedRowText(), "No");
    EXPECT_EQ(employment->SelectedRowText(), "Regular (all others)");
    // KindEmployer has no stored value, so nothing is selected.
    EXPECT_EQ(kind->SelectedRowIndex(), -1);
    EXPECT_EQ(w.pnlParam1->controlAs<QLineEdit>("TaxYear")->text(), "2026");
}

TEST_F(frmMainOpeningTest, ListsShowStoredRowsWithNullNameParts)
{
    // Ann Zed has no MI, so its value stays NULL.
    prepare({"INSERT INTO Employee (FirstName, LastName) VALUES ('Ann', 'Zed')",
             "INSERT INTO Employee (FirstName, MI, LastName) VALUES ('Bob', 'Q', 'Able')",
             "INSERT INTO Vendor (Name1) VALUES ('Acme')"});
    frmMain& w = open();
    ASSERT_EQ(w.lstEmployee->topLevelItemCount(), 2);
    // Rows are ordered by last name, so Able comes before Zed.
    EXPECT_EQ(w.lstEmployee->topLevelItem(0)->text(1), "Able, Bob Q");
    // The NULL MI becomes empty text, leaving the trailing space after the first name.
    EXPECT_EQ(w.lstEmployee->topLevelItem(1)->text(1), "Zed, Ann ");
    // Column 0 shows 1 for Ann Zed, the first row inserted, so it follows insertion order while
    // the rows are sorted by name.
    EXPECT_EQ(w.lstEmployee->topLevelItem(1)->text(0), "1");
    EXPECT_EQ(w.lstVendor->topLevelItemCount(), 1);
}

TEST_F(frmMainOpeningTest, UnopenableDatabaseGivesOneConnectionError)
{
    // A directory made at the database file's own path leaves a path that cannot be opened as a
    // database file.
    QDir().mkpath(frmMain::databaseFile());
    frmMain& w = open();
    const QStringList messages = prompt().takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("DB Connection Error: "));
    EXPECT_EQ(w.lstEmployee->topLevelItemCount(), 0);
}

TEST_F(frmMainOpeningTest, DatabaseFileThatIsNotADatabaseGivesOneConnectionError)
{
    QDir().mkpath(frmMain::dataFolder());
    QFile junk(frmMain::databaseFile());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of junk make a file that exists but is not in SQLite format, so the connection
    // fails instead of creating tables.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    frmMain& w = open();
    EXPECT_EQ(prompt().takeMessages(), QStringList {"DB Connection Error: file is not a database"});
    // The panels are left as an opening on empty tables leaves them, waiting for a new record.
    EXPECT_EQ(w.pnlParam1->controlAs<PopupMenu>("TerminatingBusiness")->RowCount(), 2);
    EXPECT_EQ(w.pnlEmployee1->fEditType, "i");
}
