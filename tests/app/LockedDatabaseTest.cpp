#include "MainWindowFixture.h"
#include "import/ImportRows.h"
#include "panels/TextField.h"
#include "panels/pnlEmployee.h"
#include "panels/pnlParamW2.h"
#include "panels/pnlVendor.h"
#include "platform/Csv.h"
#include "support/LockHolder.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"

#include <QTreeWidget>

// Another program (a backup tool, a database browser) holds Quenby.db while the user works.
class LockedDatabaseTest : public MainWindowFixture
{
protected:
    // Types a new employee into the panel and saves it.
    void saveNewEmployee(frmMain& w, const QString& lastName)
    {
        w.pnlEmployee1->LastName()->setText(lastName);
        w.pnlEmployee1->btnSave()->Press();
    }

    // The employees' last names as stored, read through a connection of its own after the program's has closed.
    static QString storedEmployees()
    {
        App().gDB.reset();
        SQLiteDatabase db(frmMain::databaseFile());
        db.Connect();
        return scalar(db, "SELECT group_concat(LastName, ',') FROM (SELECT LastName FROM Employee ORDER BY rowid)");
    }
};

// An import whose commit met a reader failed; the employee saved after the reader was gone must still be there
// after a restart, not swallowed by the import's transaction.
TEST_F(LockedDatabaseTest, FailedImportCommitDoesNotSwallowLaterSaves)
{
    prepare({});
    SQLiteDatabase::setBusyTimeout(20);
    frmMain& w = open();
    Csv csv;
    ASSERT_TRUE(csv.LoadBytes("LastName\nImported\n"));
    {
        LockHolder reader(frmMain::databaseFile(), LockHolder::Kind::Reader);
        const ImportRows::Result result
            = ImportRows::run(db(), "Employee", csv, {ImportMatch {0, "LastName", "LastName"}}, false);
        EXPECT_EQ(result.status, ImportRows::Result::Status::Failed);
        EXPECT_EQ(result.message.toStdString(), "File Open Error: database is locked");
        EXPECT_FALSE(db().InTransaction());
    }
    saveNewEmployee(w, "Typed");
    EXPECT_EQ(prompt().takeMessages(), QStringList());
    EXPECT_EQ(w.lstEmployee->topLevelItemCount(), 1);
    EXPECT_EQ(storedEmployees(), "Typed");
}

// A lock by another program that ends within the wait holds up a Save instead of failing it.
TEST_F(LockedDatabaseTest, SaveWaitsForAShortLock)
{
    prepare({});
    frmMain& w = open();
    LockHolder writer(frmMain::databaseFile(), LockHolder::Kind::Writer);
    writer.releaseAfter(std::chrono::milliseconds(100));
    saveNewEmployee(w, "Patient");
    EXPECT_EQ(prompt().takeMessages(), QStringList());
    EXPECT_EQ(storedEmployees(), "Patient");
}

// Started while another program holds the file: whatever the opening could not do, the panels wait for a new
// record, so that a Save typed after the lock has gone stores the employee.
TEST_F(LockedDatabaseTest, OpeningWhileLockedLeavesThePanelsReadyForANewRecord)
{
    prepare({"INSERT INTO Params1099 (PayYr, ReturnType) VALUES ('2026', 'NE')"});
    SQLiteDatabase::setBusyTimeout(20);
    auto writer = std::make_unique<LockHolder>(frmMain::databaseFile(), LockHolder::Kind::Writer);
    frmMain& w = open();
    EXPECT_EQ(prompt().takeMessages(), QStringList {"DB Connection Error: database is locked"});
    EXPECT_EQ(w.pnlEmployee1->fEditType, "i");
    EXPECT_FALSE(w.pnlEmployee1->btnEmpAdd()->isEnabled());
    EXPECT_EQ(w.pnlVendor1->fEditType, "i");
    EXPECT_FALSE(w.pnlVendor1->btnAdd()->isEnabled());
    // As with an empty table: no return type known, so no payees yet.
    EXPECT_FALSE(w.pnlVendor1->isEnabled());
    EXPECT_FALSE(w.lstVendor->isEnabled());
    EXPECT_EQ(w.pnlParam1->controlAs<PopupMenu>("TerminatingBusiness")->RowCount(), 2);
    EXPECT_EQ(w.pnlParam1->controlAs<PopupMenu>("EmploymentCode")->RowCount(), 7);

    writer.reset();
    saveNewEmployee(w, "After");
    EXPECT_EQ(prompt().takeMessages(), QStringList());
    EXPECT_EQ(storedEmployees(), "After");
}

// A lock released within the wait does not fail the opening.
TEST_F(LockedDatabaseTest, OpeningWaitsForAShortLock)
{
    prepare({"INSERT INTO Employee (LastName) VALUES ('Kept')"});
    LockHolder writer(frmMain::databaseFile(), LockHolder::Kind::Writer);
    writer.releaseAfter(std::chrono::milliseconds(100));
    frmMain& w = open();
    EXPECT_EQ(prompt().takeMessages(), QStringList());
    EXPECT_EQ(w.lstEmployee->topLevelItemCount(), 1);
}
