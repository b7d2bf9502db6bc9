#include "MainWindowFixture.h"
#include "import/ImportRows.h"
#include "panels/TextField.h"
#include "panels/pnlCompany.h"
#include "panels/pnlEmployee.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlParamW2.h"
#include "panels/pnlPreparer.h"
#include "panels/pnlVendor.h"
#include "platform/Csv.h"
#include "support/LockHolder.h"
#include "support/ModalAnswer.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"
#include "ui/WidgetPrompt.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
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

    // The employees' last names as stored.
    static QString storedEmployees()
    {
        return stored("SELECT group_concat(LastName, ',') FROM (SELECT LastName FROM Employee ORDER BY rowid)");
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

// The company as stored: the four single-record tables, one row each.
const QStringList StoredCompany = {
    "INSERT INTO Company (CompanyName, Add1, FederalId) VALUES ('Stored Co', '1 Main St', '123456789')",
    "INSERT INTO Preparer (Preparer, Email) VALUES ('Prep Inc', 'p@example.com')",
    "INSERT INTO Params (SubContactName, TaxYear) VALUES ('Sub', '2026')",
    "INSERT INTO Params1099 (PayYr, ReturnType) VALUES ('2026', 'NE')",
};

// Started while another program holds the file, the opening asks to try again instead of showing an empty company
// that a Save would store as a second one. Trying again once the other program has gone loads the company.
TEST_F(LockedDatabaseTest, OpeningWhileLockedAsksToTryAgainAndThenLoadsTheCompany)
{
    for (const auto kind : {LockHolder::Kind::Writer, LockHolder::Kind::Reader}) {
        SCOPED_TRACE(kind == LockHolder::Kind::Writer ? "writer" : "reader");
        prepare(StoredCompany);
        SQLiteDatabase::setBusyTimeout(20);
        auto other = std::make_unique<LockHolder>(frmMain::databaseFile(), kind);
        // Still there at the first answer; gone before the second.
        prompt().queueAnswer(Prompt::Button::Action);
        prompt().queueAnswer(Prompt::Button::Action, [&] { other.reset(); });
        m_window = std::make_unique<frmMain>();
        EXPECT_TRUE(m_window->Event_Opening());
        frmMain& w = *m_window;
        EXPECT_EQ(prompt().takeQuestions(), QStringList(2, "DB Connection Error: database is locked"));
        EXPECT_EQ(prompt().takeMessages(), QStringList());
        EXPECT_EQ(w.pnlCompany1->controlAs<QLineEdit>("CompanyName")->text(), "Stored Co");
        EXPECT_EQ(w.pnlCompany1->controlAs<QLineEdit>("Id")->text(), "1");
        EXPECT_EQ(w.pnlPreparer1->controlAs<QLineEdit>("Preparer")->text(), "Prep Inc");
        EXPECT_EQ(w.pnlParam1->controlAs<QLineEdit>("TaxYear")->text(), "2026");
        EXPECT_EQ(w.pnlParam10991->n_ReturnType()->SelectedRowText(), "1099-NEC");
        EXPECT_EQ(w.pnlParam1->controlAs<PopupMenu>("TerminatingBusiness")->RowCount(), 2);
        EXPECT_EQ(w.pnlEmployee1->fEditType, "i");
        EXPECT_EQ(w.pnlVendor1->fEditType, "i");
        EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM FileLayout"), "438");

        w.pnlCompany1->controlAs<QLineEdit>("CompanyName")->setText("Renamed Co");
        w.btnGenSave->Press();
        saveNewEmployee(w, "After");
        EXPECT_EQ(prompt().takeMessages(), QStringList());
        EXPECT_EQ(storedEmployees(), "After");
        EXPECT_EQ(stored("SELECT group_concat(CompanyName || '/' || Add1 || '/' || FederalId) FROM Company"),
                  "Renamed Co/1 Main St/123456789");
        EXPECT_EQ(stored("SELECT (SELECT COUNT(*) FROM Preparer) || (SELECT COUNT(*) FROM Params) || "
                         "(SELECT COUNT(*) FROM Params1099)"),
                  "111");
        m_window.reset();
        App().g1099Type.clear();
        QDir(frmMain::dataFolder()).removeRecursively();
    }
}

// Quitting instead leaves the program without a connection and the file as it was.
TEST_F(LockedDatabaseTest, OpeningWhileLockedCanQuit)
{
    prepare(StoredCompany);
    SQLiteDatabase::setBusyTimeout(20);
    auto writer = std::make_unique<LockHolder>(frmMain::databaseFile(), LockHolder::Kind::Writer);
    prompt().queueAnswer(Prompt::Button::Cancel);
    m_window = std::make_unique<frmMain>();
    EXPECT_FALSE(m_window->Event_Opening());
    EXPECT_EQ(prompt().takeQuestions(), QStringList {"DB Connection Error: database is locked"});
    EXPECT_EQ(prompt().takeMessages(), QStringList());
    EXPECT_EQ(App().gDB, nullptr);
    writer.reset();
    EXPECT_EQ(stored("SELECT (SELECT COUNT(*) FROM Company) || '/' || (SELECT COUNT(*) FROM FileLayout)"), "1/0");
}

// The same question as the user sees it: Qt's own box, whose buttons say what they do, and Quit clicked.
TEST_F(LockedDatabaseTest, OpeningWhileLockedOffersTryAgainAndQuitOnRealButtons)
{
    prepare(StoredCompany);
    SQLiteDatabase::setBusyTimeout(20);
    LockHolder writer(frmMain::databaseFile(), LockHolder::Kind::Writer);
    WidgetPrompt boxes(VellumcordLite::ProductName());
    Prompt::setBackend(&boxes);
    QStringList captions;
    const ModalAnswer answer([&captions](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            return false;
        }
        QAbstractButton* quit = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            if (button->isVisible()) {
                captions << button->text();
                quit = button->text() == "Quit" ? button : quit;
            }
        }
        if (quit) {
            QTest::mouseClick(quit, Qt::LeftButton);
        }
        if (box->isVisible()) {
            box->done(-1);
        }
        return true;
    });
    m_window = std::make_unique<frmMain>();
    const bool carriedOn = m_window->Event_Opening();
    Prompt::setBackend(&prompt());
    EXPECT_TRUE(answer.answered()) << "no question box was found";
    captions.sort();
    EXPECT_EQ(captions, (QStringList {"Quit", "Try Again"}));
    EXPECT_FALSE(carriedOn);
    EXPECT_EQ(App().gDB, nullptr);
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

// Selecting a stored employee while another program holds the file fails to load it: the employee being typed stays
// new, so the Save inserts it instead of reporting a record that was never stored.
TEST_F(LockedDatabaseTest, ALoadThatFailsKeepsTheEmployeeBeingTyped)
{
    prepare({"INSERT INTO Employee (LastName) VALUES ('Stored')"});
    SQLiteDatabase::setBusyTimeout(20);
    frmMain& w = open();
    w.pnlEmployee1->LastName()->setText("Typed");
    {
        LockHolder writer(frmMain::databaseFile(), LockHolder::Kind::Writer);
        w.lstEmployee->topLevelItem(0)->setSelected(true);
    }
    EXPECT_EQ(prompt().takeMessages(), QStringList {"Form Load Error: database is locked"});
    EXPECT_EQ(w.pnlEmployee1->LastName()->text(), "Typed");
    EXPECT_EQ(w.pnlEmployee1->Id()->text(), "");
    EXPECT_EQ(w.pnlEmployee1->fEditType, "i");
    EXPECT_FALSE(w.pnlEmployee1->btnEmpAdd()->isEnabled());

    w.pnlEmployee1->btnSave()->Press();
    EXPECT_EQ(prompt().takeMessages(), QStringList());
    EXPECT_EQ(storedEmployees(), "Stored,Typed");
}

// The opening's own messages wait for the user after it has let go of the file: meanwhile another program can read
// it. A General Save then says why the stored data were not loaded, with advice that fits a cause a restart cannot
// mend.
TEST_F(LockedDatabaseTest, OpeningMessagesShowWithTheFileFreeAndTheSaveSaysWhy)
{
    prepare({"ALTER TABLE Company DROP COLUMN SSN",
             "INSERT INTO Company (CompanyName, FederalId) VALUES ('Stored Co', '123456789')"});
    SQLiteDatabase::setBusyTimeout(20);
    // What another program finds when it reads the file while each message is on screen.
    class ReadingWhileShown : public Prompt::Backend
    {
    public:
        QStringList seen;
        void message(const QString& text) override
        {
            QString read;
            try {
                SQLiteDatabase other(frmMain::databaseFile());
                other.Connect();
                read = scalar(other, "SELECT CompanyName FROM Company");
            } catch (const DatabaseException& e) {
                read = e.Message();
            }
            seen << text + " / " + read;
        }
        Prompt::Button question(const QString&, const QString&, const QString&, bool, const QString&) override
        {
            ADD_FAILURE() << "no question expected";
            return Prompt::Button::Cancel;
        }
        std::optional<QString> saveFileName(const QString&, const QString&) override
        {
            return std::nullopt;
        }
        std::optional<QString> openFileName(const QString&) override
        {
            return std::nullopt;
        }
    } reading;
    Prompt::setBackend(&reading);
    frmMain& w = open();
    Prompt::setBackend(&prompt());
    EXPECT_EQ(reading.seen, QStringList {"Form Load Error: no such column: SSN / Stored Co"});

    w.pnlCompany1->controlAs<QLineEdit>("CompanyName")->setText("Typed Co");
    w.btnGenSave->Press();
    EXPECT_EQ(prompt().takeMessages(),
              QStringList {"The data stored on the General tab could not be read (no such column: SSN), so your "
                           "changes to the company were not saved. Starting the program again will not mend this: "
                           "restore the company file from a backup, or open a backup with Open Backup in the File "
                           "menu."});
    EXPECT_EQ(stored("SELECT group_concat(CompanyName) FROM Company"), "Stored Co");
}
