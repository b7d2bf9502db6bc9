#include "MainWindowFixture.h"
#include "panels/pnlCompany.h"
#include "panels/pnlEmployee.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlParamW2.h"
#include "panels/pnlPreparer.h"
#include "panels/pnlVendor.h"
#include "support/ChildRun.h"
#include "support/LockHolder.h"
#include "support/MemoryLimit.h"
#include "support/ModalAnswer.h"
#include "support/OutsideWriter.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"
#include "ui/frmHelp.h"
#include "ui/tbMain.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <utility>
#include <vector>

namespace
{
// Closes the next modal window once it shows, and records its title.
ModalAnswer closeNextModal(QString* title)
{
    return ModalAnswer([title](QWidget* modal) {
        *title = modal->windowTitle();
        modal->close();
        return true;
    });
}

// The row of the list filled from the record with this rowid.
QTreeWidgetItem* rowOf(QTreeWidget* list, const QString& rowid)
{
    const QList<QTreeWidgetItem*> found = list->findItems(rowid, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

QString text(BoundPanel* panel, const char* name)
{
    return panel->controlAs<QLineEdit>(name)->text();
}

void setText(BoundPanel* panel, const char* name, const QString& value)
{
    panel->controlAs<QLineEdit>(name)->setText(value);
}

// The two lists, as a test clicks and types in them.
struct ListFamily
{
    int tab;
    QTreeWidget* list;
    BoundPanel* panel;
    const char* name;
    PushButton* add;
    PushButton* save;
    const char* noun;
};

std::vector<ListFamily> listFamilies(frmMain& w)
{
    return {{1,
             w.lstEmployee,
             w.pnlEmployee1,
             "LastName",
             w.pnlEmployee1->btnEmpAdd(),
             w.pnlEmployee1->btnSave(),
             "employee"},
            {2, w.lstVendor, w.pnlVendor1, "Name1", w.pnlVendor1->btnAdd(), w.pnlVendor1->btnSave(), "payee"}};
}

// The row of the list whose name starts so.
QTreeWidgetItem* rowNamed(QTreeWidget* list, const QString& start)
{
    return list->findItems(start, Qt::MatchStartsWith, 1).value(0);
}

void clickRow(QTreeWidget* list, const QString& start)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rowNamed(list, start)).center());
}

// Runs act, whose load meets the file that another program holds, and expects the one message that says so.
void whileHeld(const std::function<void()>& act)
{
    {
        LockHolder otherProgram(frmMain::databaseFile(), LockHolder::Kind::Writer);
        act();
    }
    EXPECT_EQ(TestPrompt::get().takeMessages(), QStringList {"Form Load Error: database is locked"});
}
} // namespace

class frmMainActionsTest : public MainWindowFixture
{
protected:
    // The company name, the preparer's city, the tax year and the payment year, as the file holds them.
    static constexpr const char* GeneralRowsSql
        = "SELECT (SELECT CompanyName FROM Company) || '|' || (SELECT City FROM Preparer) || '|' || (SELECT TaxYear "
          "FROM Params) || '|' || (SELECT PayYr FROM Params1099)";

    // A window opened anew on a file whose General tab holds "Stored Co|Old City|2025|2025".
    frmMain& reopenWithGeneralRows()
    {
        m_window.reset();
        otherProgramWrites({"DELETE FROM Company",
                            "DELETE FROM Preparer",
                            "DELETE FROM Params",
                            "DELETE FROM Params1099",
                            "INSERT INTO Company (CompanyName) VALUES ('Stored Co')",
                            "INSERT INTO Preparer (Preparer, City) VALUES ('P', 'Old City')",
                            "INSERT INTO Params (TaxYear) VALUES ('2025')",
                            "INSERT INTO Params1099 (PayYr) VALUES ('2025')"});
        return open();
    }

    // A window on screen whose lists show Adams, Baker and Clark, as employees and as payees; locks are waited out
    // only briefly.
    frmMain& openShownOnThreeOfEach()
    {
        prepare({"INSERT INTO Employee (LastName) VALUES ('Adams'), ('Baker'), ('Clark')",
                 "INSERT INTO Params1099 (ReturnType) VALUES ('NE')",
                 "INSERT INTO Vendor (Name1) VALUES ('Adams Co'), ('Baker Co'), ('Clark Co')"});
        frmMain& w = open();
        w.show();
        SQLiteDatabase::setBusyTimeout(20);
        return w;
    }
};

TEST_F(frmMainActionsTest, GeneralSaveInsertsFourRowsThenUpdatesThem)
{
    frmMain& w = open();
    setText(w.pnlCompany1, "CompanyName", "Acme, Inc.");
    setText(w.pnlPreparer1, "Preparer", "Books & Co");
    setText(w.pnlParam1, "TaxYear", "2026");
    setText(w.pnlParam10991, "PayYr", "2026");
    w.btnGenSave->Press();
    for (const char* table : {"Company", "Preparer", "Params", "Params1099"}) {
        EXPECT_EQ(scalar(db(), QString("SELECT COUNT(*) FROM %1").arg(table)), "1") << table;
    }
    EXPECT_EQ(text(w.pnlCompany1, "Id"), "1");
    EXPECT_EQ(text(w.pnlParam10991, "Id"), "1");
    EXPECT_EQ(scalar(db(), "SELECT CompanyName FROM Company"), "Acme Inc.");

    setText(w.pnlCompany1, "CompanyName", "Acme Two");
    w.btnGenSave->Press();
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM Company"), "1");
    EXPECT_EQ(scalar(db(), "SELECT CompanyName FROM Company"), "Acme Two");
    EXPECT_TRUE(prompt().takeMessages().isEmpty());

    // Opened again, the panels show their stored rows; a name saved and then typed back is saved too.
    m_window.reset();
    frmMain& again = open();
    setText(again.pnlCompany1, "CompanyName", "Acme Three");
    again.btnGenSave->Press();
    setText(again.pnlCompany1, "CompanyName", "Acme Two");
    again.btnGenSave->Press();
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
    EXPECT_EQ(stored("SELECT CompanyName FROM Company"), "Acme Two");
}

// A panel left without its row (a load that failed after the panel was emptied) must not add a second row to its
// table, nor overwrite the stored one with the fields it never showed; a table without a row still gets its first.
TEST_F(frmMainActionsTest, GeneralSaveNeverAddsASecondRowForAPanelThatWasNotLoaded)
{
    prepare({"INSERT INTO Company (CompanyName, Add1, FederalId) VALUES ('Stored Co', '1 Main St', '123456789')",
             "INSERT INTO Preparer (Preparer) VALUES ('Prep Inc')",
             "INSERT INTO Params (TaxYear) VALUES ('2026')"});
    frmMain& w = open();
    for (BoundPanel* panel : {static_cast<BoundPanel*>(w.pnlCompany1),
                              static_cast<BoundPanel*>(w.pnlPreparer1),
                              static_cast<BoundPanel*>(w.pnlParam1),
                              static_cast<BoundPanel*>(w.pnlParam10991)}) {
        utlData::clearDTC(panel);
    }
    setText(w.pnlCompany1, "CompanyName", "Typed Co");
    setText(w.pnlParam10991, "PayYr", "2026");
    w.btnGenSave->Press();
    EXPECT_EQ(prompt().takeMessages(),
              QStringList {"The data stored on the General tab were not loaded, so your changes to the company, the "
                           "preparer and the W-2 parameters were not saved. Quit the program and start it again to "
                           "load them."});
    EXPECT_EQ(text(w.pnlCompany1, "Id"), "");
    EXPECT_EQ(text(w.pnlParam10991, "Id"), "1");
    EXPECT_EQ(stored("SELECT group_concat(CompanyName || '/' || Add1 || '/' || FederalId) FROM Company"),
              "Stored Co/1 Main St/123456789");
    EXPECT_EQ(stored("SELECT (SELECT group_concat(Preparer) FROM Preparer) || '/' || (SELECT group_concat(TaxYear) "
                     "FROM Params) || '/' || (SELECT group_concat(PayYr) FROM Params1099)"),
              "Prep Inc/2026/2026");
}

// A row removed by another program while its panel shows it: the Save stores what is shown as the table's one row
// again, or, when another row took its place meanwhile, says so and leaves that row alone.
TEST_F(frmMainActionsTest, GeneralSaveOfARowRemovedMeanwhileStoresItOrSaysWhy)
{
    prepare({"INSERT INTO Company (CompanyName) VALUES ('Stored Co')", "INSERT INTO Preparer (Preparer) VALUES ('P')"});
    frmMain& w = open();
    otherProgramWrites(
        {"DELETE FROM Company", "DELETE FROM Preparer", "INSERT INTO Preparer (rowid, Preparer) VALUES (7, 'Other')"});
    setText(w.pnlCompany1, "CompanyName", "Typed Co");
    setText(w.pnlPreparer1, "City", "Typed City");
    w.btnGenSave->Press();
    EXPECT_EQ(prompt().takeMessages(),
              QStringList {"The data stored on the General tab were not loaded, so your changes to the preparer were "
                           "not saved. Quit the program and start it again to load them."});
    EXPECT_EQ(stored("SELECT (SELECT group_concat(CompanyName) FROM Company) || '/' || (SELECT group_concat(Preparer) "
                     "FROM Preparer)"),
              "Typed Co/Other");
    EXPECT_EQ(text(w.pnlCompany1, "Id"), stored("SELECT rowid FROM Company"));
}

// Another program replaced a row shown on the General tab by one of its own, under the same rowid: the Save leaves
// that row alone and names the edits it did not save, and the other panels are still saved.
TEST_F(frmMainActionsTest, GeneralSaveNeverOverwritesARowThatReplacedTheOneShown)
{
    prepare({"INSERT INTO Company (CompanyName) VALUES ('Stored Co')", "INSERT INTO Preparer (Preparer) VALUES ('P')"});
    frmMain& w = open();
    otherProgramWrites({"DELETE FROM Company", "INSERT INTO Company (CompanyName) VALUES ('Other Co')"});
    setText(w.pnlCompany1, "CompanyName", "Typed Co");
    setText(w.pnlPreparer1, "Preparer", "Typed Prep");
    w.btnGenSave->Press();
    EXPECT_EQ(prompt().takeMessages(),
              QStringList {"The data stored on the General tab were changed by another program since they were "
                           "shown, so your changes to the company were not saved. Quit the program and start it "
                           "again to load them."});
    EXPECT_EQ(text(w.pnlCompany1, "CompanyName"), "Typed Co");
    EXPECT_EQ(stored("SELECT (SELECT group_concat(CompanyName) FROM Company) || '/' || (SELECT group_concat(Preparer) "
                     "FROM Preparer)"),
              "Other Co/Typed Prep");
}

// Another program writes, or reads, while the General Save runs. A lock that outlasts the wait keeps every edit out
// after one wait, however many panels were edited, and one message names exactly the edited data: a panel that shows
// what it last loaded is neither written nor named. Once the lock has ended, the same Save stores the edits. A short
// write is waited out.
TEST_F(frmMainActionsTest, GeneralSaveWaitsOnceAndNamesOnlyTheEditedData)
{
    struct Edit
    {
        int panel;
        const char* field;
        const char* value;
    };
    const struct
    {
        const char* name;
        std::vector<Edit> edits;
        // Another program that is writing, or reading (which lets the Save write but not commit).
        LockHolder::Kind other;
        // Its lock ends only after the Save returned, or a moment after the Save began.
        bool outlastsTheWait;
        QString message;
        // The company name, the preparer's city, the tax year and the payment year, as the file holds them after the
        // Save.
        QString stored;
    } cases[] = {
        {"two panels edited, a write that outlasts the wait",
         {{0, "CompanyName", "Typed Co"}, {1, "City", "New City"}},
         LockHolder::Kind::Writing,
         true,
         "Form Save Error: database is locked\n\nYour changes to the company and the preparer were not saved.",
         "Stored Co|Old City|2025|2025"},
        {"two panels edited, a read that outlasts the wait",
         {{0, "CompanyName", "Typed Co"}, {1, "City", "New City"}},
         LockHolder::Kind::Reader,
         true,
         "Form Save Error: database is locked\n\nYour changes to the company and the preparer were not saved.",
         "Stored Co|Old City|2025|2025"},
        {"every panel edited, a write that outlasts the wait",
         {{0, "CompanyName", "Typed Co"}, {1, "City", "New City"}, {2, "TaxYear", "2026"}, {3, "PayYr", "2026"}},
         LockHolder::Kind::Writing,
         true,
         "Form Save Error: database is locked\n\nYour changes to the company, the preparer, the W-2 parameters and the "
         "1099 parameters were not saved.",
         "Stored Co|Old City|2025|2025"},
        {"only the preparer edited, a write that outlasts the wait",
         {{1, "City", "New City"}},
         LockHolder::Kind::Writing,
         true,
         "Form Save Error: database is locked\n\nYour changes to the preparer were not saved.",
         "Stored Co|Old City|2025|2025"},
        {"nothing edited, a write that outlasts the wait",
         {},
         LockHolder::Kind::Writing,
         true,
         "",
         "Stored Co|Old City|2025|2025"},
        {"every panel edited, a short write",
         {{0, "CompanyName", "Typed Co"}, {1, "City", "New City"}, {2, "TaxYear", "2026"}, {3, "PayYr", "2026"}},
         LockHolder::Kind::Writing,
         false,
         "",
         "Typed Co|New City|2026|2026"},
    };
    prepare({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmMain& w = reopenWithGeneralRows();
        BoundPanel* const panels[] = {w.pnlCompany1, w.pnlPreparer1, w.pnlParam1, w.pnlParam10991};
        for (const Edit& edit : c.edits) {
            setText(panels[edit.panel], edit.field, edit.value);
        }
        const int wait = c.outlastsTheWait ? 1000 : SQLiteDatabase::DefaultBusyTimeout;
        SQLiteDatabase::setBusyTimeout(wait);
        QElapsedTimer saving;
        {
            LockHolder otherProgram(frmMain::databaseFile(), c.other);
            if (!c.outlastsTheWait) {
                otherProgram.commitAfter(std::chrono::milliseconds(300));
            }
            saving.start();
            w.btnGenSave->Press();
        }
        // One wait, or two where another program's read holds up the commit: below the four that a wait for each
        // edited panel would take.
        EXPECT_LT(saving.elapsed(), 2 * wait + 500);
        EXPECT_EQ(prompt().takeMessages(), c.message.isEmpty() ? QStringList() : QStringList {c.message});
        EXPECT_EQ(scalar(db(), GeneralRowsSql), c.stored);
        if (c.outlastsTheWait) {
            w.btnGenSave->Press();
            EXPECT_TRUE(prompt().takeMessages().isEmpty());
        }
        QString expected = "Stored Co|Old City|2025|2025";
        for (const Edit& edit : c.edits) {
            QStringList fields = expected.split('|');
            fields[edit.panel] = edit.value;
            expected = fields.join('|');
        }
        EXPECT_EQ(stored(GeneralRowsSql), expected);
        SQLiteDatabase::setBusyTimeout(SQLiteDatabase::DefaultBusyTimeout);
    }
}

// A database error in one panel's save. One that undoes that statement alone keeps that panel's edits out, and the
// panels after it are still saved; one that undoes the whole transaction, as SQLite may on a full disk, keeps every
// edit out, those saved before it too, and names them all. Once the cause is gone, the same Save stores them.
TEST_F(frmMainActionsTest, GeneralSaveNamesTheEditsADatabaseErrorKeptOut)
{
    const struct
    {
        const char* name;
        const char* trigger;
        QString message;
        QString stored;
    } cases[] = {
        {"the company's update fails alone",
         "CREATE TRIGGER Fail BEFORE UPDATE ON Company BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         "Form Save Error: disk full\n\nYour changes to the company were not saved.",
         "Stored Co|New City|2025|2025"},
        {"the preparer's update undoes the transaction, the company's save with it",
         "CREATE TRIGGER Fail BEFORE UPDATE ON Preparer BEGIN SELECT RAISE(ROLLBACK, 'disk full'); END",
         "Form Save Error: disk full\n\nYour changes to the company and the preparer were not saved.",
         "Stored Co|Old City|2025|2025"},
    };
    prepare({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmMain& w = reopenWithGeneralRows();
        otherProgramWrites({c.trigger});
        setText(w.pnlCompany1, "CompanyName", "Typed Co");
        setText(w.pnlPreparer1, "City", "New City");
        w.btnGenSave->Press();
        EXPECT_EQ(prompt().takeMessages(), QStringList {c.message});
        EXPECT_EQ(scalar(db(), GeneralRowsSql), c.stored);

        otherProgramWrites({"DROP TRIGGER Fail"});
        w.btnGenSave->Press();
        EXPECT_TRUE(prompt().takeMessages().isEmpty());
        EXPECT_EQ(stored(GeneralRowsSql), "Typed Co|New City|2025|2025");
    }
}

// An error that nobody expected (the memory runs out) after the company's save, inside the General Save's
// transaction: the transaction is undone and the error shown, and each panel saved inside it gets back what it knew
// of its row, so the next Save stores both edits rather than taking the company's for saved.
TEST_F(frmMainActionsTest, GeneralSaveUndoneByAnUnexpectedErrorStoresItsEditsNextTime)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer maps more memory than any limit would let through";
#endif
    // A preparer address of 2 MB: the preparer's save reads it back from the file as text twice that size.
    constexpr qint64 longField = 2 * 1024 * 1024;
    prepare({});
    frmMain& w = reopenWithGeneralRows();
    otherProgramWrites(
        {QStringLiteral("UPDATE Preparer SET Add1 = replace(hex(zeroblob(%1)), '0', 'x')").arg(longField / 2)});
    const ChildRun child = runInChild([&]() -> QByteArray {
        // The parent's connection is left alone; the child works on its own, its pages read before the limit.
        (void)App().gDB.release();
        App().gDB = std::make_unique<SQLiteDatabase>(frmMain::databaseFile());
        App().gDB->Connect();
        w.reloadAll(false);
        setText(w.pnlCompany1, "CompanyName", "Typed Co");
        setText(w.pnlPreparer1, "City", "New City");
        if (!limitMemory(longField * 3 / 2)) {
            return "no limit";
        }
        w.btnGenSave->Press();
        liftMemoryLimit();
        QByteArray seen = prompt().takeMessages().join(QLatin1Char('|')).toUtf8() + " / ";
        seen += scalar(db(), GeneralRowsSql).toUtf8() + " / ";
        w.btnGenSave->Press();
        seen += prompt().takeMessages().join(QLatin1Char('|')).toUtf8() + " / ";
        return seen + scalar(db(), GeneralRowsSql).toUtf8();
    });
    ASSERT_EQ(child.failure, QString());
    EXPECT_EQ(child.output.toStdString(),
              "std::bad_alloc / Stored Co|Old City|2025|2025 /  / Typed Co|New City|2025|2025");
}

// A new company's first Save while another program holds the file outright: the Save cannot begin its write, so
// nothing is stored, one message names every panel (none shows a stored row yet), and the next Save stores all four.
TEST_F(frmMainActionsTest, GeneralSaveThatCannotReadTheFileNamesEveryPanel)
{
    frmMain& w = open();
    setText(w.pnlCompany1, "CompanyName", "Typed Co");
    setText(w.pnlParam10991, "PayYr", "2026");
    SQLiteDatabase::setBusyTimeout(20);
    {
        LockHolder otherProgram(frmMain::databaseFile(), LockHolder::Kind::Writer);
        w.btnGenSave->Press();
    }
    EXPECT_EQ(prompt().takeMessages(),
              QStringList {"Form Save Error: database is locked\n\nYour changes to the company, the preparer, the W-2 "
                           "parameters and the 1099 parameters were not saved."});
    EXPECT_EQ(text(w.pnlCompany1, "Id"), "");
    w.btnGenSave->Press();
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
    EXPECT_EQ(stored("SELECT (SELECT group_concat(CompanyName) FROM Company) || '/' || (SELECT COUNT(*) FROM "
                     "Preparer) || '/' || (SELECT COUNT(*) FROM Params) || '/' || (SELECT group_concat(PayYr) FROM "
                     "Params1099)"),
              "Typed Co/1/1/2026");
}

TEST_F(frmMainActionsTest, TabGuardLeadsToTheReturnTypeUntilOneIsChosen)
{
    frmMain& w = open();
    prompt().queueAnswer(Prompt::Button::Action);
    w.tpW2->setCurrentIndex(2);
    EXPECT_EQ(prompt().takeQuestions(),
              QStringList {"You need to select a Return Type in the 1099 Parameters screen before adding 1099s!"});
    EXPECT_EQ(w.tpW2->currentIndex(), 0);
    EXPECT_EQ(w.tpParam->currentIndex(), 1);

    prompt().queueAnswer(Prompt::Button::Cancel);
    w.tpW2->setCurrentIndex(2);
    EXPECT_EQ(w.tpW2->currentIndex(), 2);
    prompt().takeQuestions();

    w.tpW2->setCurrentIndex(1);
    w.pnlParam10991->n_ReturnType()->SelectRowWithText("1099-NEC");
    EXPECT_EQ(App().g1099Type, "1099-NEC");
    EXPECT_TRUE(w.pnlVendor1->isEnabled());
    w.tpW2->setCurrentIndex(2);
    EXPECT_TRUE(prompt().takeQuestions().isEmpty());
}

TEST_F(frmMainActionsTest, SelectingAListRowLoadsItIntoThePanel)
{
    prepare({"INSERT INTO Employee (FirstName, LastName, FedWages) VALUES ('Ann', 'Lee', 1234.5)",
             "INSERT INTO Params1099 (ReturnType) VALUES ('NE')",
             "INSERT INTO Vendor (Name1, TINType, Box1) VALUES ('Acme', 1, 10)"});
    frmMain& w = open();
    w.lstEmployee->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(text(w.pnlEmployee1, "FirstName"), "Ann");
    EXPECT_EQ(text(w.pnlEmployee1, "Id"), "1");
    EXPECT_EQ(w.pnlEmployee1->fEditType, "u");
    EXPECT_TRUE(w.pnlEmployee1->control("btnEmpAdd")->isEnabled());

    w.lstVendor->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(text(w.pnlVendor1, "Name1"), "Acme");
    EXPECT_EQ(w.pnlVendor1->fEditType, "u");
    EXPECT_FALSE(App().vendorLoading);
}

// A list row whose record another program removed loads nothing: the panel keeps what is being typed, and its mode,
// and the list is refilled without the row.
TEST_F(frmMainActionsTest, SelectingARowAnotherProgramRemovedSaysSoAndKeepsThePanel)
{
    prepare({"INSERT INTO Employee (LastName) VALUES ('Gone')",
             "INSERT INTO Params1099 (ReturnType) VALUES ('NE')",
             "INSERT INTO Vendor (Name1) VALUES ('Gone Inc')"});
    frmMain& w = open();
    setText(w.pnlEmployee1, "LastName", "Typed");
    setText(w.pnlVendor1, "Name1", "Typed Inc");
    otherProgramWrites({"DELETE FROM Employee", "DELETE FROM Vendor"});
    w.lstEmployee->topLevelItem(0)->setSelected(true);
    w.lstVendor->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(prompt().takeMessages(),
              (QStringList {"This employee is no longer stored.", "This payee is no longer stored."}));
    for (BoundPanel* panel : {static_cast<BoundPanel*>(w.pnlEmployee1), static_cast<BoundPanel*>(w.pnlVendor1)}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_EQ(text(panel, panel == w.pnlVendor1 ? "Name1" : "LastName").left(5), "Typed");
        EXPECT_EQ(text(panel, "Id"), "");
    }
    EXPECT_EQ(w.pnlEmployee1->fEditType, "i");
    EXPECT_EQ(w.pnlVendor1->fEditType, "i");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return w.lstEmployee->topLevelItemCount() + w.lstVendor->topLevelItemCount() == 0; }));
    EXPECT_FALSE(App().vendorLoading);
}

// Another program compacted the file since the lists were filled, which renumbered the rows under them: a click
// loads the record its row names or nothing at all, says why, and the list is refilled; from the refilled list the
// record loads, and its Delete removes that record alone.
TEST_F(frmMainActionsTest, SelectingARowOfAnOutdatedListNeverLoadsAnotherRecord)
{
    prepare({"INSERT INTO Employee (LastName, FirstName, MI) VALUES ('Xu', 'Lin', ''), ('Zhang', 'Wei', 'L'), "
             "('Straße', 'Ana', '')",
             "INSERT INTO Params1099 (ReturnType) VALUES ('NE')",
             "INSERT INTO Vendor (Name1) VALUES ('Xu Co'), ('Zhang Co'), ('Ana Co')"});
    frmMain& w = open();
    setText(w.pnlEmployee1, "LastName", "Typed");
    setText(w.pnlVendor1, "Name1", "Typed Inc");
    otherProgramWrites(
        {"DELETE FROM Employee WHERE LastName = 'Xu'", "DELETE FROM Vendor WHERE Name1 = 'Xu Co'", "VACUUM"});
    const auto row = [](QTreeWidget* list, const QString& name) -> QTreeWidgetItem* {
        const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly, 1);
        return found.isEmpty() ? nullptr : found.first();
    };
    // Zhang's old rowid now names Straße; Straße's names no row.
    for (const char* name : {"Zhang, Wei L", "Straße, Ana "}) {
        w.lstEmployee->clearSelection();
        row(w.lstEmployee, name)->setSelected(true);
    }
    row(w.lstVendor, "Zhang Co")->setSelected(true);
    const QString outdated = QStringLiteral("The list was out of date: another program changed the stored %1s since "
                                            "it was filled. The list has been refilled; select the %1 again.");
    EXPECT_EQ(prompt().takeMessages(),
              (QStringList {outdated.arg("employee"), outdated.arg("employee"), outdated.arg("payee")}));
    EXPECT_EQ(text(w.pnlEmployee1, "LastName"), "Typed");
    EXPECT_EQ(text(w.pnlVendor1, "Name1"), "Typed Inc");
    EXPECT_EQ(w.pnlEmployee1->fEditType, "i");
    EXPECT_EQ(w.pnlVendor1->fEditType, "i");
    EXPECT_FALSE(App().vendorLoading);

    ASSERT_TRUE(QTest::qWaitFor([&] {
        QTreeWidgetItem* zhang = row(w.lstEmployee, "Zhang, Wei L");
        return zhang && zhang->text(0) == "1";
    }));
    row(w.lstEmployee, "Zhang, Wei L")->setSelected(true);
    EXPECT_EQ(text(w.pnlEmployee1, "LastName"), "Zhang");
    prompt().queueAnswer(Prompt::Button::Action);
    w.pnlEmployee1->btnEmpDel()->Press();
    prompt().takeQuestions();
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
    EXPECT_EQ(stored("SELECT group_concat(LastName) FROM Employee"), "Straße");
}

// A load that fails inside the click's read shows its error once the read has ended: while the error is on screen,
// another program that does not wait for locks can write, and the panels keep what was being typed.
TEST_F(frmMainActionsTest, AFailedLoadIsShownOnceTheFileIsFree)
{
    prepare({"INSERT INTO Employee (LastName) VALUES ('Lee')",
             "INSERT INTO Params1099 (ReturnType) VALUES ('NE')",
             "INSERT INTO Vendor (Name1) VALUES ('Acme')"});
    frmMain& w = open();
    setText(w.pnlEmployee1, "LastName", "Typed");
    setText(w.pnlVendor1, "Name1", "Typed Inc");
    otherProgramWrites({"ALTER TABLE Employee DROP COLUMN ISTax", "ALTER TABLE Vendor DROP COLUMN CUSIP"});
    OutsideWriter otherProgram(frmMain::databaseFile());
    w.lstEmployee->topLevelItem(0)->setSelected(true);
    w.lstVendor->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(prompt().takeMessages(),
              (QStringList {"Form Load Error: no such column: ISTax", "Form Load Error: no such column: CUSIP"}));
    EXPECT_EQ(otherProgram.refused(), QStringList());
    EXPECT_EQ(otherProgram.boxes(), 2);
    EXPECT_EQ(text(w.pnlEmployee1, "LastName"), "Typed");
    EXPECT_EQ(text(w.pnlVendor1, "Name1"), "Typed Inc");
    // Nothing stays selected that the panels do not show.
    EXPECT_TRUE(w.lstEmployee->selectedItems().isEmpty());
    EXPECT_TRUE(w.lstVendor->selectedItems().isEmpty());
    EXPECT_FALSE(App().vendorLoading);
    EXPECT_EQ(stored("SELECT group_concat(Note, '|') FROM OutsideNotes"),
              "Form Load Error: no such column: ISTax|Form Load Error: no such column: CUSIP");
}

// Two employees, and two payees, that the lists show alike. Another program compacts the file, and the rowid of the
// row filled from the first now names the second: the texts cannot tell them apart, so the click loads nothing, says
// why and refills. From the refilled list each row loads its own record, and an edit saved lands on it.
TEST_F(frmMainActionsTest, LookAlikeRowsOfAnOutdatedListNeverLoadAnotherRecord)
{
    prepare({"INSERT INTO Employee (LastName, FirstName, MI, City) VALUES ('Zed', 'Zoe', '', 'C0'), ('Able', 'Ann', "
             "'', 'C1'), ('Able', 'Ann', '', 'C2')",
             "INSERT INTO Params1099 (ReturnType) VALUES ('NE')",
             "INSERT INTO Vendor (Name1, City) VALUES ('Zed Co', 'C0'), ('Able Co', 'C1'), ('Able Co', 'C2')"});
    frmMain& w = open();
    setText(w.pnlEmployee1, "LastName", "Typed");
    setText(w.pnlVendor1, "Name1", "Typed Inc");
    otherProgramWrites(
        {"DELETE FROM Employee WHERE LastName = 'Zed'", "DELETE FROM Vendor WHERE Name1 = 'Zed Co'", "VACUUM"});
    rowOf(w.lstEmployee, "2")->setSelected(true);
    rowOf(w.lstVendor, "2")->setSelected(true);
    const QString outdated = QStringLiteral("The list was out of date: another program changed the stored %1s since "
                                            "it was filled. The list has been refilled; select the %1 again.");
    EXPECT_EQ(prompt().takeMessages(), (QStringList {outdated.arg("employee"), outdated.arg("payee")}));
    EXPECT_EQ(text(w.pnlEmployee1, "LastName"), "Typed");
    EXPECT_EQ(text(w.pnlVendor1, "Name1"), "Typed Inc");

    ASSERT_TRUE(QTest::qWaitFor([&] { return !rowOf(w.lstEmployee, "3") && !rowOf(w.lstVendor, "3"); }));
    for (const auto& [list, panel] : {std::pair<QTreeWidget*, BoundPanel*> {w.lstEmployee, w.pnlEmployee1},
                                      std::pair<QTreeWidget*, BoundPanel*> {w.lstVendor, w.pnlVendor1}}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        rowOf(list, "2")->setSelected(true);
        EXPECT_EQ(text(panel, "City"), "C2");
        list->clearSelection();
        rowOf(list, "1")->setSelected(true);
        EXPECT_EQ(text(panel, "City"), "C1");
        setText(panel, "City", "C1 edited");
    }
    w.pnlEmployee1->btnSave()->Press();
    w.pnlVendor1->btnSave()->Press();
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
    EXPECT_EQ(stored("SELECT (SELECT group_concat(City, ',') FROM (SELECT City FROM Employee ORDER BY rowid)) || '/' "
                     "|| (SELECT group_concat(City, ',') FROM (SELECT City FROM Vendor ORDER BY rowid))"),
              "C1 edited,C2/C1 edited,C2");
}

// Each half of the check on look-alike rows, and rows whose stored name is not UTF-8 (another program's import of a
// Windows-1252 file keeps its bytes; the list shows them decoded). Another program writes, and the clicked row's
// rowid now names another record, or no record while its own still stands elsewhere: the click loads nothing, says
// the list was out of date and refills it; from the refilled list the row of the record loads it.
TEST_F(frmMainActionsTest, AClickOnAnOutdatedRowLoadsOnlyTheRecordItWasFilledFrom)
{
    // "Straße" as Windows-1252 stores it.
    const char* const strasse = "CAST(X'53747261DF65' AS TEXT)";
    const struct
    {
        const char* name;
        bool payees;
        // The rows, as "(name, City)" values, before the lists are filled.
        QStringList rows;
        QStringList otherProgram;
        // The City of the record whose row is clicked, and of the one that row's rowid names after the write.
        const char* clicked;
        const char* thenLoaded;
    } cases[] = {
        {"only the list shows two alike",
         false,
         {"('Zed', 'C0')", "('Able', 'C1')", "('Able', 'C2')"},
         {"DELETE FROM Employee WHERE City = 'C1'", "VACUUM"},
         "C1",
         "C2"},
        {"only the file holds two alike",
         true,
         {"('Zed', 'C0')", "('Able', 'C1')"},
         {"DELETE FROM Vendor WHERE City = 'C0'", "INSERT INTO Vendor (Name1, City) VALUES ('Able', 'C2')", "VACUUM"},
         "C1",
         "C2"},
        {"a name stored as Windows-1252 bytes, moved by a compact",
         false,
         {"('Zed', 'C0')", QStringLiteral("(%1, 'C1')").arg(strasse)},
         {"DELETE FROM Employee WHERE City = 'C0'", "VACUUM"},
         "C1",
         "C1"},
        {"two names alike but for bytes that are not UTF-8, the other moved under the clicked one's rowid",
         false,
         {"('Zed', 'C0')", "(CAST(X'53747261FC65' AS TEXT), 'C1')", QStringLiteral("(%1, 'C2')").arg(strasse)},
         {"DELETE FROM Employee WHERE City = 'C0'", "VACUUM"},
         "C1",
         "C1"},
        {"a name stored as Windows-1252 bytes, replaced by two of that name, the first under its rowid",
         true,
         {"('Zed', 'C0')", QStringLiteral("(%1, 'C1')").arg(strasse)},
         {"DELETE FROM Vendor WHERE City = 'C1'",
          QStringLiteral("INSERT INTO Vendor (rowid, Name1, City) VALUES (2, %1, 'Denver'), (3, %1, 'Elgin')")
              .arg(strasse)},
         "C1",
         "Denver"},
    };
    prepare({"INSERT INTO Params1099 (ReturnType) VALUES ('NE')"});
    frmMain& w = open();
    const QString outdated = QStringLiteral("The list was out of date: another program changed the stored %1s since "
                                            "it was filled. The list has been refilled; select the %1 again.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = c.payees ? "Vendor" : "Employee";
        const char* nameField = c.payees ? "Name1" : "LastName";
        QTreeWidget* list = c.payees ? w.lstVendor : w.lstEmployee;
        BoundPanel* panel = c.payees ? static_cast<BoundPanel*>(w.pnlVendor1) : w.pnlEmployee1;
        const QString listSql = c.payees ? pnlVendor::ListQuery : pnlEmployee::ListQuery;
        const auto rowidOf = [&](const char* city) {
            return scalar(db(), QStringLiteral("SELECT rowid FROM %1 WHERE City = ?").arg(table), {city});
        };
        otherProgramWrites(
            {"DELETE FROM " + table,
             QStringLiteral("INSERT INTO %1 (%2, City) VALUES %3").arg(table, nameField, c.rows.join(", "))});
        ASSERT_TRUE(utlData::loadList(&db(), listSql, 0, list));
        setText(panel, nameField, "Typed");
        setText(panel, "City", "Typed City");
        QTreeWidgetItem* clicked = rowOf(list, rowidOf(c.clicked));
        otherProgramWrites(c.otherProgram);
        list->clearSelection();
        clicked->setSelected(true);
        EXPECT_EQ(prompt().takeMessages(), QStringList {outdated.arg(c.payees ? "payee" : "employee")});
        EXPECT_EQ(text(panel, nameField), "Typed");
        EXPECT_EQ(text(panel, "City"), "Typed City");

        const bool refilled = QTest::qWaitFor([&] { return utlData::filledAtVersion(list) == db().DataVersion(); });
        EXPECT_TRUE(refilled);
        if (!refilled) {
            continue;
        }
        rowOf(list, rowidOf(c.thenLoaded))->setSelected(true);
        EXPECT_EQ(text(panel, "City"), c.thenLoaded);
        EXPECT_TRUE(prompt().takeMessages().isEmpty());
    }
}

// A click or an arrow key whose load fails (another program holds the file) leaves the panel as it was, says why once,
// and the list's selection goes back to the row of the record the panel shows, or to none while it shows a new one:
// the highlighted row never disagrees with the panel. Once the file is free, a click on the row just left loads it,
// and the keys move on from the record shown and load as after any click.
TEST_F(frmMainActionsTest, AClickOrKeyWhoseLoadFailsLeavesTheRowFreeToBeChosenAgain)
{
    frmMain& w = openShownOnThreeOfEach();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (const ListFamily& f : listFamilies(w)) {
        SCOPED_TRACE(f.name);
        w.tpW2->setCurrentIndex(f.tab);
        f.list->setFocus();
        const auto click = [&](const QString& start) {
            clickRow(f.list, start);
        };
        const auto key = [&](Qt::Key k) {
            QTest::keyClick(f.list, k);
        };
        // The record shown, and the rows selected.
        const auto shows = [&](const QString& start, const QList<QTreeWidgetItem*>& selected) {
            EXPECT_EQ(text(f.panel, f.name).left(5), start);
            EXPECT_EQ(f.list->selectedItems(), selected);
        };

        click("Baker");
        shows("Baker", {rowNamed(f.list, "Baker")});
        whileHeld([&] { click("Clark"); });
        shows("Baker", {rowNamed(f.list, "Baker")});
        key(Qt::Key_Down);
        shows("Clark", {rowNamed(f.list, "Clark")});
        key(Qt::Key_Up);
        shows("Baker", {rowNamed(f.list, "Baker")});
        whileHeld([&] { key(Qt::Key_Up); });
        shows("Baker", {rowNamed(f.list, "Baker")});
        key(Qt::Key_Up);
        shows("Adams", {rowNamed(f.list, "Adams")});
        whileHeld([&] { click("Clark"); });
        // Typing a name's first letter finds its row, as after a click.
        key(Qt::Key_B);
        shows("Baker", {rowNamed(f.list, "Baker")});
        whileHeld([&] { click("Clark"); });
        click("Clark");
        shows("Clark", {rowNamed(f.list, "Clark")});

        f.add->Press();
        setText(f.panel, f.name, "Typed");
        whileHeld([&] { click("Baker"); });
        shows("Typed", {});
        click("Baker");
        shows("Baker", {rowNamed(f.list, "Baker")});
        f.add->Press();
        setText(f.panel, f.name, "Typed");
        whileHeld([&] { click("Clark"); });
        key(Qt::Key_Down);
        shows("Adams", {rowNamed(f.list, "Adams")});

        // The list the Save refills shows the record just saved.
        f.add->Press();
        setText(f.panel, f.name, "Dunn");
        f.save->Press();
        whileHeld([&] { click("Adams"); });
        shows("Dunn", {rowNamed(f.list, "Dunn")});
    }
}

// The selection goes back only to a row that can be told to list the record shown. A row chosen from a list that
// another program's write has outdated can: the click checked it. A row that took the record's rowid cannot: another
// program compacted the file, which gave Baker's rowid to Clark, and Baker's Save said so and refilled the list. A
// click whose load then fails selects no row, so that a click on Clark's row loads Clark.
TEST_F(frmMainActionsTest, AFailedLoadSelectsOnlyARowThatListsTheRecordShown)
{
    frmMain& w = openShownOnThreeOfEach();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (const ListFamily& f : listFamilies(w)) {
        SCOPED_TRACE(f.name);
        w.tpW2->setCurrentIndex(f.tab);
        const QString table = f.tab == 1 ? "Employee" : "Vendor";
        otherProgramWrites({"INSERT INTO Company (CompanyName) VALUES ('Other Co')"});
        clickRow(f.list, "Baker");
        ASSERT_EQ(text(f.panel, "Id"), "2");
        whileHeld([&] { clickRow(f.list, "Adams"); });
        EXPECT_EQ(f.list->selectedItems(), QList {rowNamed(f.list, "Baker")});

        // Clark takes Baker's rowid.
        otherProgramWrites({QStringLiteral("DELETE FROM %1 WHERE %2 LIKE 'Adams%'").arg(table, f.name), "VACUUM"});
        setText(f.panel, "City", "Typed City");
        f.save->Press();
        EXPECT_EQ(prompt().takeMessages(),
                  QStringList {QStringLiteral("This %1 was changed or removed by another program since it was shown; "
                                              "nothing was saved. Select it again in the list.")
                                   .arg(f.noun)});
        ASSERT_EQ(rowNamed(f.list, "Clark")->text(0), "2");
        whileHeld([&] { clickRow(f.list, "Baker"); });
        EXPECT_EQ(text(f.panel, "City"), "Typed City");
        EXPECT_TRUE(f.list->selectedItems().isEmpty());
        clickRow(f.list, "Clark");
        EXPECT_EQ(text(f.panel, f.name).left(5), "Clark");
    }
}

TEST_F(frmMainActionsTest, BackupRoundTripShowsEachFilesData)
{
    prepare({"INSERT INTO Company (CompanyName) VALUES ('Old Name')"});
    frmMain& w = open();
    const QString backup = tempPath("backup.db");
    prompt().queueFile(backup);
    w.menuItem("ActionBackup")->trigger();
    EXPECT_EQ(prompt().takeMessages(), QStringList {"Backup finished!"});

    setText(w.pnlCompany1, "CompanyName", "New Name");
    w.btnGenSave->Press();

    prompt().queueFile(backup);
    w.menuItem("FileOpenBackup")->trigger();
    EXPECT_EQ(prompt().takeMessages(), QStringList {"The database file has finished loading!"});
    EXPECT_EQ(w.menuItem("FileOpenBackup")->text(), "Close Backup");
    EXPECT_EQ(text(w.pnlCompany1, "CompanyName"), "Old Name");
    EXPECT_EQ(db().DatabaseFile, backup);
    EXPECT_EQ(w.pnlEmployee1->fEditType, "i");

    w.menuItem("FileOpenBackup")->trigger();
    EXPECT_EQ(prompt().takeMessages(), QStringList {"The database file has finished loading!"});
    EXPECT_EQ(w.menuItem("FileOpenBackup")->text(), "Open Backup");
    EXPECT_EQ(text(w.pnlCompany1, "CompanyName"), "New Name");
}

TEST_F(frmMainActionsTest, SwitchEmptiesPanelsWhoseTableHasNoRowAndForgetsTheReturnType)
{
    prepare({"INSERT INTO Company (CompanyName) VALUES ('Here')", "INSERT INTO Params1099 (ReturnType) VALUES ('A')"});
    SQLiteDatabase other(tempPath("empty.db"));
    other.CreateDatabase();
    ASSERT_TRUE(utlData::createTables(&other));
    other.Close();
    frmMain& w = open();
    prompt().queueFile(tempPath("empty.db"));
    w.menuItem("FileOpenBackup")->trigger();
    prompt().takeMessages();
    EXPECT_EQ(text(w.pnlCompany1, "CompanyName"), "");
    EXPECT_EQ(text(w.pnlCompany1, "Id"), "");
    EXPECT_TRUE(App().g1099Type.isEmpty());
    EXPECT_EQ(w.pnlParam10991->n_ReturnType()->SelectedRowIndex(), -1);
    EXPECT_FALSE(w.pnlVendor1->isEnabled());
}

TEST_F(frmMainActionsTest, FileThatIsNotOurDatabaseIsRefusedAndTheCurrentOneKept)
{
    prepare({"INSERT INTO Company (CompanyName) VALUES ('Kept')"});
    frmMain& w = open();
    QFile junk(tempPath("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database at all, just text that is long enough");
    junk.close();
    SQLiteDatabase foreign(tempPath("foreign.db"));
    foreign.CreateDatabase();
    foreign.ExecuteSQL("CREATE TABLE Company (CompanyName text)");
    foreign.Close();

    for (const QString& file : {tempPath("junk.db"), tempPath("foreign.db"), tempPath("missing.db")}) {
        SCOPED_TRACE(file.toStdString());
        prompt().queueFile(file);
        w.menuItem("FileOpenBackup")->trigger();
        const QStringList messages = prompt().takeMessages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith("The backup file could not be opened: "));
        EXPECT_EQ(w.menuItem("FileOpenBackup")->text(), "Open Backup");
        EXPECT_EQ(db().DatabaseFile, frmMain::databaseFile());
        EXPECT_EQ(text(w.pnlCompany1, "CompanyName"), "Kept");
    }
    prompt().queueFile(std::nullopt);
    w.menuItem("FileOpenBackup")->trigger();
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(frmMainActionsTest, NewCompanyEmptiesTheCompanyButKeepsThePreparer)
{
    prepare({"INSERT INTO Company (CompanyName) VALUES ('Acme')",
             "INSERT INTO Preparer (Preparer) VALUES ('Books')",
             "INSERT INTO Employee (FirstName) VALUES ('Ann')",
             "INSERT INTO Params1099 (ReturnType) VALUES ('NE')"});
    frmMain& w = open();

    prompt().queueAnswer(Prompt::Button::Cancel);
    w.tbMain1->press(w.tbMain1->tiNew);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM Employee"), "1");
    EXPECT_EQ(text(w.pnlCompany1, "CompanyName"), "Acme");
    prompt().takeQuestions();

    prompt().queueAnswer(Prompt::Button::Action);
    w.menuItem("ActionNewCompany")->trigger();
    EXPECT_EQ(prompt().takeQuestions(), QStringList {"Are you sure you want to create a new company?"});
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM Employee"), "0");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM Company"), "0");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM Preparer"), "1");
    EXPECT_EQ(text(w.pnlCompany1, "CompanyName"), "");
    EXPECT_EQ(text(w.pnlPreparer1, "Preparer"), "Books");
    EXPECT_EQ(w.lstEmployee->topLevelItemCount(), 0);
    EXPECT_EQ(w.pnlParam10991->n_ReturnType()->SelectedRowIndex(), -1);
    EXPECT_TRUE(App().g1099Type.isEmpty());
    EXPECT_FALSE(w.pnlVendor1->isEnabled());
    EXPECT_FALSE(w.lstVendor->isEnabled());
    EXPECT_EQ(w.pnlEmployee1->fEditType, "i");

    w.btnGenSave->Press();
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM Preparer"), "1");
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(frmMainActionsTest, EveryMenuAndToolbarItemReachesItsAction)
{
    frmMain& w = open();
    QString title;
    struct Modal
    {
        const char* item;
        const char* title;
    };
    for (const Modal& m : {Modal {"ActionImportW2", "Import W2"},
                           Modal {"ActionImport1099", "Import 1099"},
                           Modal {"ActionFileW2", "File W2"},
                           Modal {"ActionFile1099", "File 1099"},
                           Modal {"FileAbout", "About"}}) {
        SCOPED_TRACE(m.item);
        title.clear();
        const ModalAnswer answer = closeNextModal(&title);
        w.menuItem(m.item)->trigger();
        EXPECT_TRUE(answer.answered()) << "no window was shown";
        EXPECT_EQ(title, m.title);
    }
    for (const Modal& m : {Modal {"tiImportW2", "Import W2"},
                           Modal {"tiImport1099", "Import 1099"},
                           Modal {"tiFileW2", "File W2"},
                           Modal {"tiFile1099", "File 1099"}}) {
        SCOPED_TRACE(m.item);
        title.clear();
        const ModalAnswer answer = closeNextModal(&title);
        w.tbMain1->press(w.tbMain1->findChild<QAction*>(m.item));
        EXPECT_TRUE(answer.answered()) << "no window was shown";
        EXPECT_EQ(title, m.title);
    }
    prompt().queueFile(std::nullopt);
    w.tbMain1->press(w.tbMain1->tiBackup);
    prompt().queueFile(std::nullopt);
    w.menuItem("ActionBackup")->trigger();
    prompt().queueAnswer(Prompt::Button::Cancel);
    w.menuItem("ActionNewCompany")->trigger();
    w.tbMain1->press(w.tbMain1->ToolItem1);
    EXPECT_EQ(prompt().takeQuestions(), QStringList {"Are you sure you want to create a new company?"});

    w.menuItem("HelpVellumcordLite")->trigger();
    w.menuItem("HelpVellumcordLite")->trigger();
    ASSERT_NE(frmHelp::instance(), nullptr);
    EXPECT_TRUE(frmHelp::instance()->isVisible());
    frmHelp::instance()->close();

    w.menuItem("FileQuit")->trigger();
    EXPECT_FALSE(db().IsConnected());
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}
