/*
 * Tests the employee panel against a real Employee table: its built controls match the table's
 * columns, the add, save and delete cycle keeps the stored rows, the list, the edit mode and the
 * hidden Id consistent even while another connection changes the file, and amount, length and SSN
 * fields filter what is typed. TestPanel supplies its own QTreeWidget so the list the panel
 * refills can be read back. SetUp opens the app database, creates the tables and builds a panel,
 * and TearDown destroys the panel before the base fixture's teardown. Stored rows are read through
 * a second connection so the checks see what is committed to the file.
 */
#include "panels/pnlEmployee.h"

#include "DeleteOutOfMemory.h"
#include "app/VellumcordLite.h"
#include "data/utlData.h"
#include "panels/PanelFactory.h"
#include "panels/SetLabel.h"
#include "panels/TextField.h"
#include "support/LockHolder.h"
#include "support/VoviTest.h"
#include "ui/PushButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

#include <vector>

namespace
{
// rowid comes back as the Id column, which fills the hidden Id field the cycle cases check (for
// example "2" after loading Baker).
const QString kLoadQuery = QStringLiteral("SELECT rowid AS Id, * FROM Employee WHERE rowid = ?");
// Texts the panel must show through the prompt, compared in order by the cycle cases: kGone when
// no stored row is addressed, kChanged and kNotDeleted when a different employee now sits under
// the shown rowid, kMoved and kMovedNotDeleted when the shown employee is still stored but
// elsewhere.
const QString kGone = QStringLiteral("This employee is no longer stored. Press Add to enter a new one.");
const QString kChanged = QStringLiteral("This employee was changed or removed by another program since it was shown; "
                                        "nothing was saved. Select it again in the list.");
const QString kNotDeleted = QStringLiteral("This employee was changed or removed by another program since it was "
                                           "shown; nothing was deleted. Select it again in the list.");
const QString kMoved = QStringLiteral("This employee is still stored, but another program changed the stored "
                                      "employees since it was shown; nothing was saved. Select it again in the list.");
const QString kMovedNotDeleted
    = QStringLiteral("This employee is still stored, but another program changed the stored employees since it was "
                     "shown; nothing was deleted. Select it again in the list.");

// The panel with its own list in place of the main window's.
class TestPanel : public pnlEmployee
{
public:
    QTreeWidget list;

protected:
    // The panel fills whatever list this returns after saves and deletes, so the tests read the
    // names from the member; const_cast is needed because the override is const.
    QTreeWidget* employeeList() const override
    {
        return const_cast<QTreeWidget*>(&list);
    }
};

class pnlEmployeeTest : public VoviTest
{
protected:
    void SetUp() override
    {
        VoviTest::SetUp();
        db = &openAppDatabase();
        // A fatal failure in SetUp stops the test before a panel is built over a database without
        // tables.
        ASSERT_TRUE(utlData::createTables(db));
        panel = std::make_unique<TestPanel>();
    }

    void TearDown() override
    {
        panel.reset();
        VoviTest::TearDown();
    }

    void seed()
    {
        // Both rows go in with one statement; on the emptied table the cases treat Adams as rowid
        // 1 and Baker as rowid 2, and an Add then saves as rowid 3.
        db->ExecuteSQL(QStringLiteral("INSERT INTO Employee (FirstName, MI, LastName, FedWages) VALUES "
                                      "('Ann', 'Q', 'Adams', 100), ('Bob', 'R', 'Baker', 200)"));
    }

    // What the main window does when an employee is selected in its list.
    void load(qint64 rowid)
    {
        // loadDTC fills the controls from the row; then, as for any stored employee, the mode
        // becomes update and Add is enabled again.
        ASSERT_TRUE(utlData::loadDTC(db, kLoadQuery, rowid, panel.get()));
        panel->fEditType = QStringLiteral("u");
        panel->btnEmpAdd()->setEnabled(true);
    }

    // The last names as stored in the file, read through a connection of its own.
    QStringList lastNames()
    {
        // A second connection on the same file, so only committed rows are counted.
        SQLiteDatabase file(db->DatabaseFile);
        file.Connect();
        QStringList names;
        for (auto rows = file.SelectSQL(QStringLiteral("SELECT LastName FROM Employee ORDER BY rowid"));
             !rows->AfterLastRow();
             rows->MoveToNextRow()) {
            names << rows->ColumnAt(0).StringValue();
        }
        return names;
    }

    // The visible names of the list, each cut at its comma (the last name).
    QStringList listedLastNames() const
    {
        QStringList names;
        for (int i = 0; i < panel->list.topLevelItemCount(); ++i) {
            // Column 1 holds the name with the last name before the first comma; section keeps
            // that part.
            names << panel->list.topLevelItem(i)->text(1).section(QLatin1Char(','), 0, 0);
        }
        return names;
    }

    SQLiteDatabase* db = nullptr;
    std::unique_ptr<TestPanel> panel;
};

TEST_F(pnlEmployeeTest, BuiltPanelMatchesTheEmployeeTable)
{
    // The panel starts in update mode before anything is loaded, so a Save with nothing loaded
    // runs as an update and, in the cycle cases, reports kGone.
    EXPECT_EQ(panel->fEditType, "u");
    EXPECT_EQ(panel->ControlCount(), 116);

    QSet<qint64> indices;
    QSet<QString> bound;
    for (QWidget* c : panel->controls()) {
        // Every label belongs to one control array named First, told apart only by index.
        if (auto* label = qobject_cast<SetLabel*>(c)) {
            EXPECT_EQ(label->objectName(), "First");
            indices.insert(label->index());
        } else if (qobject_cast<QLineEdit*>(c) || qobject_cast<QCheckBox*>(c)) {
            // Id is skipped because it carries the rowid, which is not a declared column of
            // Employee.
            if (c->objectName() != "Id") {
                bound.insert(c->objectName());
            }
        }
    }
    // 52 labels: indices 0 to 29 and 38 to 59 exist, 30 to 37 do not.
    EXPECT_EQ(indices.size(), 52);
    for (qint64 i = 0; i < 60; ++i) {
        EXPECT_EQ(indices.contains(i), i < 30 || i >= 38) << i;
    }
    // A missing index gives null through findMember but throws MissingControl through the typed
    // accessor.
    EXPECT_EQ(PanelFactory::findMember(*panel, QStringLiteral("First"), 33), nullptr);
    EXPECT_THROW(panel->First(30), PanelFactory::MissingControl);
    EXPECT_EQ(panel->First(0)->text(), "Name");
    EXPECT_EQ(panel->First(29)->text(), "Island Tax");
    EXPECT_EQ(panel->First(38)->text(), "Foreign State");

    // Every data control is a column of Employee and every column has its control.
    QSet<QString> columns;
    for (auto rows = db->SelectSQL(QStringLiteral("SELECT name FROM PRAGMA_TABLE_INFO('Employee')"));
         !rows->AfterLastRow();
         rows->MoveToNextRow()) {
        columns.insert(rows->ColumnAt(0).StringValue());
    }
    EXPECT_EQ(columns.size(), 60);
    EXPECT_EQ(bound, columns);
    // The same 45 amount columns are the ones EveryColumnRoundTrips walks through.
    EXPECT_EQ(pnlEmployee::amountNames().size(), 45);

    // Id behaves like a carrier field: hidden, never focused, and empty until a row is loaded.
    EXPECT_TRUE(panel->Id()->isHidden());
    EXPECT_EQ(panel->Id()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(panel->Id()->text().isEmpty());
}

// Each case runs a sequence of actions on a table seeded with Adams (rowid 1) and Baker (rowid 2), then compares the
// table as stored in the file, the list, the mode, the hidden Id and the messages shown.
enum class Act
{
    Add,
    // Loads Baker as if chosen in the main window's list.
    Load2,
    TypeLastName,
    Save,
    // Each delete act queues the prompt's answer before pressing Delete, since the confirmation is
    // answered from that queue.
    DeleteCancelled,
    DeleteConfirmed,
    InsertBehindPanel, // as an import does: a new row, the panel untouched
    DeleteBehindPanel, // another program removes Baker while the panel shows him
    CompactBehindPanel, // another program removes Adams and compacts the file (VACUUM), which renumbers the rows
    ReplaceBehindPanel, // another program removes Baker and adds an employee, which takes Baker's rowid
    StoreWindows1252Name, // another program stores Baker's last name as "Straße" in Windows-1252 bytes, not UTF-8
    ReplaceWithLookAlike, // another program puts in Baker's place an employee alike but for those bytes ("Straüe")
    // BlockInserts adds a trigger that aborts each INSERT with 'disk full', giving the "Form Save
    // Error: disk full" message; AllowInserts drops it.
    BlockInserts,
    AllowInserts,
    LockForReading, // another program reads the file (a backup tool): writes wait and then fail
    WriteBriefly, // another program adds an employee in a write that it commits a moment later
    Unlock,
    // The Expect acts check the panel mid-sequence against the step's text.
    ExpectMode,
    ExpectId,
    ExpectLastName,
};

struct Step
{
    Act act;
    // The name typed or inserted, or the expected value for an Expect act; empty for the others.
    QString text = {};
};

struct CycleCase
{
    const char* name;
    std::vector<Step> steps;
    // Last names as stored, in rowid order; mode, id and messages are the panel's state and the
    // prompt's messages after the last step.
    QStringList rows;
    QString mode;
    QString id;
    QStringList messages = {};
};

TEST_F(pnlEmployeeTest, EditModeCycle)
{
    // What the prompt shows when the reader lock makes the delete fail after the short busy wait.
    const QString locked = QStringLiteral("Form Save Error: database is locked");
    // For example the first case: Add empties the panel in mode i, the Save inserts Cole as rowid
    // 3 and switches to u, so the second Save updates rowid 3 to Coles instead of adding a fourth
    // row. In the rowid-takeover case Baker is deleted, Carter takes rowid 2, and the Save of
    // Ghost inserts rowid 3 rather than overwrite Carter.
    const std::vector<CycleCase> cases = {
        {"add, type and save inserts once; a second save updates that row",
         {{Act::Add},
          {Act::TypeLastName, "Cole"},
          {Act::Save},
          {Act::ExpectMode, "u"},
          {Act::TypeLastName, "Coles"},
          {Act::Save}},
         {"Adams", "Baker", "Coles"},
         "u",
         "3"},
        {"add and save without typing stores an empty row",
         {{Act::Add}, {Act::Save}},
         {"Adams", "Baker", ""},
         "u",
         "3"},
        {"edit a loaded employee",
         {{Act::Load2}, {Act::TypeLastName, "Brown"}, {Act::Save}},
         {"Adams", "Brown"},
         "u",
         "2"},
        {"delete answered with cancel changes nothing",
         {{Act::Load2}, {Act::DeleteCancelled}},
         {"Adams", "Baker"},
         "u",
         "2"},
        {"confirmed delete removes the row and empties the panel for a new employee",
         {{Act::Load2}, {Act::DeleteConfirmed}, {Act::ExpectLastName, ""}},
         {"Adams"},
         "i",
         ""},
        {"a save after a delete stores what is shown as a new employee",
         {{Act::Load2}, {Act::DeleteConfirmed}, {Act::TypeLastName, "Dunn"}, {Act::Save}},
         {"Adams", "Dunn"},
         "u",
         "2"},
        {"confirmed delete of an unsaved record removes nothing and empties the panel",
         {{Act::Add}, {Act::TypeLastName, "Dunn"}, {Act::DeleteConfirmed}, {Act::ExpectLastName, ""}},
         {"Adams", "Baker"},
         "i",
         ""},
        {"a save after a delete never reaches the row that took over the deleted rowid",
         {{Act::Load2},
          {Act::DeleteConfirmed},
          {Act::InsertBehindPanel, "Carter"},
          {Act::TypeLastName, "Ghost"},
          {Act::Save}},
         {"Adams", "Carter", "Ghost"},
         "u",
         "3"},
        {"a delete refused by another program's lock keeps the employee addressed, so the next save updates it",
         {{Act::Load2},
          {Act::LockForReading},
          {Act::DeleteConfirmed},
          {Act::ExpectMode, "u"},
          {Act::ExpectId, "2"},
          {Act::ExpectLastName, "Baker"},
          {Act::Unlock},
          {Act::TypeLastName, "Brown"},
          {Act::Save}},
         {"Adams", "Brown"},
         "u",
         "2",
         {locked}},
        {"a save whose row is gone says so, and its rowid taken by a new row is never reached",
         {{Act::Load2},
          {Act::DeleteBehindPanel},
          {Act::TypeLastName, "Brown"},
          {Act::Save},
          {Act::ExpectLastName, "Brown"},
          {Act::InsertBehindPanel, "Carter"},
          {Act::Save}},
         {"Adams", "Carter"},
         "u",
         "",
         {kGone, kGone}},
        {"a save after another program compacted the file never overwrites the employee now under the rowid",
         {{Act::InsertBehindPanel, "Carter"},
          {Act::Load2},
          {Act::CompactBehindPanel},
          {Act::TypeLastName, "Brown"},
          {Act::Save},
          {Act::ExpectLastName, "Brown"}},
         {"Baker", "Carter"},
         "u",
         "2",
         {kChanged}},
        {"a save waits out another program's short write and then stores",
         {{Act::Load2}, {Act::TypeLastName, "Brown"}, {Act::WriteBriefly, "Carter"}, {Act::Save}, {Act::Unlock}},
         {"Adams", "Brown", "Carter"},
         "u",
         "2"},
        {"a delete waits out another program's short write and then deletes",
         {{Act::Load2}, {Act::WriteBriefly, "Carter"}, {Act::DeleteConfirmed}, {Act::Unlock}},
         {"Adams", "Carter"},
         "i",
         ""},
        {"a record that another program's compact moved below its rowid is neither reported gone nor deleted",
         {{Act::Load2},
          {Act::CompactBehindPanel},
          {Act::TypeLastName, "Brown"},
          {Act::Save},
          {Act::DeleteConfirmed},
          {Act::ExpectLastName, "Brown"}},
         {"Baker"},
         "u",
         "2",
         {kMoved, kMovedNotDeleted}},
        {"a name stored as Windows-1252 bytes is found where another program's compact moved it",
         {{Act::StoreWindows1252Name},
          {Act::Load2},
          {Act::CompactBehindPanel},
          {Act::TypeLastName, "Brown"},
          {Act::Save},
          {Act::DeleteConfirmed},
          {Act::ExpectLastName, "Brown"}},
         {QStringLiteral("Stra\uFFFDe")},
         "u",
         "2",
         {kMoved, kMovedNotDeleted}},
        {"neither a save nor a delete reaches the employee that took the shown one's rowid",
         {{Act::Load2},
          {Act::ReplaceBehindPanel, "Carter"},
          {Act::TypeLastName, "Brown"},
          {Act::Save},
          {Act::DeleteConfirmed},
          {Act::ExpectLastName, "Brown"}},
         {"Adams", "Carter"},
         "u",
         "2",
         {kChanged, kNotDeleted}},
        {"a save never overwrites an employee that differs from the one shown only in bytes that are not UTF-8",
         {{Act::StoreWindows1252Name},
          {Act::Load2},
          {Act::ReplaceWithLookAlike},
          {Act::TypeLastName, "Brown"},
          {Act::Save},
          {Act::ExpectLastName, "Brown"}},
         {"Adams", QStringLiteral("Stra\uFFFDe")},
         "u",
         "2",
         {kChanged}},
        {"a save in update mode with no row addressed says so",
         {{Act::TypeLastName, "Nobody"}, {Act::Save}},
         {"Adams", "Baker"},
         "u",
         "",
         {kGone}},
        {"a failed insert keeps the record new, so the next save inserts it",
         {{Act::Add},
          {Act::TypeLastName, "Evans"},
          {Act::BlockInserts},
          {Act::Save},
          {Act::ExpectMode, "i"},
          {Act::AllowInserts},
          {Act::Save}},
         {"Adams", "Baker", "Evans"},
         "u",
         "3",
         {QStringLiteral("Form Save Error: disk full")}},
    };

    // A 20 ms busy wait makes writes against the reader lock fail fast with "database is locked";
    // WriteBriefly raises it and Unlock restores it.
    SQLiteDatabase::setBusyTimeout(20);
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts alike: an emptied and reseeded table, a new panel and a list loaded
        // from ListQuery.
        db->ExecuteSQL(QStringLiteral("DELETE FROM Employee"));
        seed();
        panel = std::make_unique<TestPanel>();
        utlData::loadList(db, pnlEmployee::ListQuery, 0, &panel->list);
        // Holds another connection's lock across steps until Unlock, or until this case's
        // iteration ends.
        std::unique_ptr<LockHolder> other;
        for (const Step& step : c.steps) {
            switch (step.act) {
            case Act::Add:
                panel->btnEmpAdd()->Press();
                EXPECT_FALSE(panel->btnEmpAdd()->isEnabled());
                break;
            case Act::Load2:
                load(2);
                break;
            case Act::TypeLastName:
                // Clearing first makes the field hold exactly the step's text, typed key by key so
                // the field's typing rules apply.
                panel->LastName()->clear();
                QTest::keyClicks(panel->LastName(), step.text);
                break;
            case Act::Save:
                panel->btnSave()->Press();
                break;
            case Act::DeleteCancelled:
                prompt().queueAnswer(Prompt::Button::Cancel);
                panel->btnEmpDel()->Press();
                break;
            case Act::DeleteConfirmed:
                prompt().queueAnswer(Prompt::Button::Action);
                panel->btnEmpDel()->Press();
                break;
            case Act::InsertBehindPanel:
                // In the cases that follow a deletion of Baker, Carter takes rowid 2, the rowid
                // the panel last addressed.
                db->ExecuteSQL(QStringLiteral("INSERT INTO Employee (LastName) VALUES (?)"), {step.text});
                break;
            case Act::DeleteBehindPanel: {
                // A connection of its own on the same file acts as the other program.
                SQLiteDatabase otherProgram(db->DatabaseFile);
                otherProgram.Connect();
                otherProgram.ExecuteSQL(QStringLiteral("DELETE FROM Employee WHERE rowid = 2"));
                break;
            }
            case Act::CompactBehindPanel:
            case Act::ReplaceBehindPanel:
            case Act::StoreWindows1252Name:
            case Act::ReplaceWithLookAlike: {
                SQLiteDatabase otherProgram(db->DatabaseFile);
                otherProgram.Connect();
                if (step.act == Act::StoreWindows1252Name) {
                    // The bytes are cast to TEXT unchecked, so the stored name is not valid UTF-8;
                    // the expected rows show it read back with a U+FFFD replacement character.
                    otherProgram.ExecuteSQL(QStringLiteral("UPDATE Employee SET LastName = CAST(X'53747261DF65' AS "
                                                           "TEXT) WHERE rowid = 2"));
                } else if (step.act == Act::ReplaceWithLookAlike) {
                    otherProgram.ExecuteSQL(QStringLiteral("DELETE FROM Employee WHERE rowid = 2"));
                    // Rowid 2 given explicitly puts the look-alike where Baker was, with the same
                    // first name, initial and wages, so only the name's bytes differ.
                    otherProgram.ExecuteSQL(QStringLiteral("INSERT INTO Employee (rowid, FirstName, MI, LastName, "
                                                           "FedWages) VALUES (2, 'Bob', 'R', "
                                                           "CAST(X'53747261FC65' AS TEXT), 200)"));
                } else if (step.act == Act::CompactBehindPanel) {
                    // With Adams removed first, VACUUM renumbers Baker below rowid 2, so the rowid
                    // the panel holds no longer names him.
                    otherProgram.ExecuteSQL(QStringLiteral("DELETE FROM Employee WHERE rowid = 1"));
                    otherProgram.ExecuteSQL(QStringLiteral("VACUUM"));
                } else {
                    otherProgram.ExecuteSQL(QStringLiteral("DELETE FROM Employee WHERE rowid = 2"));
                    // The new row reuses rowid 2 because only rowid 1 is left below it.
                    otherProgram.ExecuteSQL(QStringLiteral("INSERT INTO Employee (LastName) VALUES (?)"), {step.text});
                }
                break;
            }
            case Act::BlockInserts:
                // RAISE(ABORT) fails every insert while updates still pass, so only the insert
                // path sees the error.
                db->ExecuteSQL(QStringLiteral("CREATE TRIGGER NoInsert BEFORE INSERT ON Employee "
                                              "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
                break;
            case Act::AllowInserts:
                db->ExecuteSQL(QStringLiteral("DROP TRIGGER NoInsert"));
                break;
            case Act::LockForReading:
                // Held until Unlock; the delete that follows fails and leaves the panel addressing
                // Baker in update mode.
                other = std::make_unique<LockHolder>(db->DatabaseFile, LockHolder::Kind::Reader);
                break;
            case Act::WriteBriefly:
                // Long enough a wait that the write is over well before it ends.
                SQLiteDatabase::setBusyTimeout(SQLiteDatabase::DefaultBusyTimeout);
                other = std::make_unique<LockHolder>(db->DatabaseFile, LockHolder::Kind::Writing);
                // The insert runs inside the held write and commits 300 ms later, so the panel's
                // write must wait that long under the default busy timeout before it goes through.
                other->execute(
                    qPrintable(QStringLiteral("INSERT INTO Employee (LastName) VALUES ('%1')").arg(step.text)));
                other->commitAfter(std::chrono::milliseconds(300));
                break;
            case Act::Unlock:
                // Releases the lock and goes back to the 20 ms wait, so later steps of the case
                // run without the other program.
                other.reset();
                SQLiteDatabase::setBusyTimeout(20);
                break;
            case Act::ExpectMode:
                EXPECT_EQ(panel->fEditType, step.text);
                break;
            case Act::ExpectId:
                EXPECT_EQ(panel->Id()->text(), step.text);
                break;
            case Act::ExpectLastName:
                EXPECT_EQ(panel->LastName()->text(), step.text);
                break;
            }
        }
        // The file holds the rows in rowid order, while the list is expected in name order, hence
        // the sorted copy.
        EXPECT_EQ(lastNames(), c.rows);
        QStringList listed = c.rows;
        listed.sort();
        EXPECT_EQ(listedLastNames(), listed);
        EXPECT_EQ(panel->fEditType, c.mode);
        EXPECT_EQ(panel->Id()->text(), c.id);
        // Add waits for the next Save while the panel holds a new employee.
        EXPECT_EQ(panel->btnEmpAdd()->isEnabled(), c.mode == "u");
        // takeMessages empties the queue so one case's messages never count toward the next;
        // takeQuestions discards the delete confirmations.
        EXPECT_EQ(prompt().takeMessages(), c.messages);
        prompt().takeQuestions();
    }
}

TEST_F(pnlEmployeeTest, DeleteAsksAndThenEmptiesThePanel)
{
    seed();
    load(1);
    // A checked box shows that Delete also unchecks boxes, not just empties texts.
    panel->RetirePlan()->setChecked(true);
    prompt().queueAnswer(Prompt::Button::Action);
    panel->btnEmpDel()->Press();
    EXPECT_EQ(prompt().takeQuestions(), QStringList {"Are you sure you want to delete this record?"});
    EXPECT_EQ(panel->LastName()->text(), "");
    EXPECT_EQ(panel->FedWages()->text(), "");
    EXPECT_FALSE(panel->RetirePlan()->isChecked());
    // Only Baker remains stored.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM Employee")), "1");
}

// A Save cut short by an error nobody expected (here the memory running out while it reads the row back) must not
// leave the Delete's mode behind: the user's next Save would delete the employee without asking.
TEST_F(pnlEmployeeTest, DeleteModeEndsWithTheDelete)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer maps more memory than any limit would let through";
#endif
    // A field far longer than its box holds: the record read back takes twice its size in memory.
    seed();
    db->ExecuteSQL(QStringLiteral("UPDATE Employee SET Add1 = ? WHERE rowid = 2"),
                   {QString(kLongField, QLatin1Char('x'))});
    // The four callbacks load Baker and check update mode, press Delete, report the mode, and save
    // a new last name; the run is expected to report bad_alloc followed by mode u, and the file
    // afterwards to hold Adams and Brown, so the Save updated Baker instead of deleting him.
    const ChildRun child = deleteOutOfMemory(db->DatabaseFile,
                                             {[&] {
                                                  // Loads through the application's database rather
                                                  // than the fixture's pointer.
                                                  db = App().gDB.get();
                                                  load(2);
                                                  return panel->fEditType == QLatin1String("u");
                                              },
                                              [&] { panel->btnEmpDel()->Press(); },
                                              [&] { return panel->fEditType; },
                                              [&] {
                                                  panel->LastName()->setText(QStringLiteral("Brown"));
                                                  panel->btnSave()->Press();
                                              }});
    ASSERT_EQ(child.failure, QString());
    EXPECT_EQ(child.output.toStdString(), "std::bad_alloc / u");
    EXPECT_EQ(lastNames(), (QStringList {"Adams", "Brown"}));
}

TEST_F(pnlEmployeeTest, EveryColumnRoundTrips)
{
    // Add puts the panel in insert mode so the Save below inserts rowid 1.
    panel->btnEmpAdd()->Press();
    const QStringList amounts = pnlEmployee::amountNames();
    int n = 0;
    for (QWidget* c : panel->controls()) {
        auto* field = qobject_cast<TextField*>(c);
        if (!field || field->objectName() == "Id") {
            continue;
        }
        if (amounts.contains(field->objectName())) {
            ++n;
            // Amounts get distinct values ending in 234.50, e.g. the third becomes "3,234.50" and
            // is stored as 3234.5.
            field->setText(QString::number(n) + QStringLiteral(",234.50"));
        } else {
            // Other texts get their name's first two letters plus ", x", e.g. "Fi, x" for
            // FirstName, stored as "Fi x" once the comma is dropped.
            field->setText(field->objectName().left(2) + QStringLiteral(", x"));
        }
    }
    // FedWages gets an exact value and ISTax is emptied, to check a precise number and the stored
    // form of an empty amount.
    panel->FedWages()->setText(QStringLiteral("1,234.50"));
    panel->ISTax()->clear();
    panel->RetirePlan()->setChecked(true);
    panel->ThirdParty()->setChecked(true);
    panel->btnSave()->Press();
    ASSERT_EQ(panel->Id()->text(), "1");

    auto row = db->SelectSQL(QStringLiteral("SELECT * FROM Employee"));
    ASSERT_FALSE(row->AfterLastRow());
    n = 0;
    for (int i = 0; i < row->ColumnCount(); ++i) {
        const QString name = row->ColumnNameAt(i);
        const DatabaseColumn value = row->ColumnAt(i);
        SCOPED_TRACE(name.toStdString());
        if (name == "FedWages") {
            ++n;
            EXPECT_EQ(value.NativeValue(), QVariant(1234.5));
        } else if (name == "ISTax") {
            ++n;
            // An empty amount is stored as an empty text, not as a number.
            EXPECT_EQ(value.NativeValue().typeId(), QMetaType::QString);
            EXPECT_TRUE(value.StringValue().isEmpty());
        } else if (amounts.contains(name)) {
            ++n;
            EXPECT_EQ(value.NativeValue().typeId(), QMetaType::Double);
            EXPECT_TRUE(value.StringValue().endsWith("234.5"));
        } else if (name == "RetirePlan" || name == "ThirdParty") {
            // Checked boxes are stored as 1 and the untouched Statutory box as 0.
            EXPECT_EQ(value.NativeValue(), QVariant(qint64(1)));
        } else if (name == "Statutory") {
            EXPECT_EQ(value.NativeValue(), QVariant(qint64(0)));
        } else {
            // Commas are removed from every text on save.
            EXPECT_EQ(value.StringValue(), name.left(2) + " x");
        }
    }
    // FedWages and ISTax count too, so every one of the 45 amount columns was seen.
    EXPECT_EQ(n, 45);

    // Reload and save again: the row comes back exactly as it was.
    const QString before = scalar(*db,
                                  QStringLiteral("SELECT quote(FedWages) || quote(ISTax) || quote(PRTax) "
                                                 "|| quote(Add1) || quote(Statutory) FROM Employee"));
    // Add empties the panel first, so everything shown after load(1) comes from the row.
    panel->btnEmpAdd()->Press();
    load(1);
    EXPECT_EQ(panel->FedWages()->text(), "1,234.50");
    EXPECT_EQ(panel->ISTax()->text(), "");
    EXPECT_TRUE(panel->RetirePlan()->isChecked());
    EXPECT_FALSE(panel->Statutory()->isChecked());
    panel->btnSave()->Press();
    // One row still: the reload was in update mode, so the Save rewrote rowid 1.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM Employee")), "1");
    EXPECT_EQ(scalar(*db,
                     QStringLiteral("SELECT quote(FedWages) || quote(ISTax) || quote(PRTax) "
                                    "|| quote(Add1) || quote(Statutory) FROM Employee")),
              before);
}

TEST_F(pnlEmployeeTest, AddEmptiesThePanelEvenWhileItsButtonIsDisabled)
{
    seed();
    load(2);
    panel->RetirePlan()->setChecked(true);
    // Disabled as after a previous Add; Press must still empty the panel and switch to insert
    // mode.
    panel->btnEmpAdd()->setEnabled(false);
    panel->btnEmpAdd()->Press();
    EXPECT_EQ(panel->fEditType, "i");
    EXPECT_FALSE(panel->btnEmpAdd()->isEnabled());
    for (QWidget* c : panel->controls()) {
        if (auto* field = qobject_cast<QLineEdit*>(c)) {
            EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
        } else if (auto* box = qobject_cast<QCheckBox*>(c)) {
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        }
    }
}

// Typed keys and what the amount field shows once editing is finished; the saved text is that less its commas.
TEST_F(pnlEmployeeTest, AmountTyping)
{
    // Refused keys simply vanish: in "12a.b5" the letters are dropped, leaving 12.5 shown as
    // 12.50; in "-7" the minus is refused; a lone point or comma leaves nothing to show.
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"1234.5", "1,234.50"},
        {"1,234.50", "1,234.50"},
        {"999999999.99", "999,999,999.99"},
        {"1234567890", "123,456,789.00"}, // nine digits before the point at most
        {"1.234", "1.23"},
        {"12a.b5", "12.50"},
        {"-7", "7.00"},
        {".5", "0.50"},
        {"007", "7.00"},
        {".", ""},
        {",", ""},
    };
    // Each typed text goes key by key into a cleared PRTips, then Return ends editing and the
    // field reformats.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TextField* field = panel->PRTips();
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), c.shown);
    }
}

TEST_F(pnlEmployeeTest, AmountStillBeingTypedIsSavedAsAPlainNumber)
{
    panel->btnEmpAdd()->Press();
    // Without Return the amounts are never reformatted: "5." is saved as the number 5.0 and a lone
    // "." as an empty text.
    QTest::keyClicks(panel->FedTax(), QStringLiteral("5."));
    QTest::keyClicks(panel->SSTax(), QStringLiteral("."));
    panel->btnSave()->Press();
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT quote(FedTax) || ' ' || quote(SSTax) FROM Employee")), "5.0 ''");
}

TEST_F(pnlEmployeeTest, TypingStopsAtEachFieldsLimit)
{
    const struct
    {
        const char* name;
        int limit;
    } cases[] = {{"FirstName", 15},
                 {"MI", 15},
                 {"LastName", 20},
                 {"Add1", 75},
                 {"Add2", 75},
                 {"City", 22},
                 {"State", 2},
                 {"Zip", 5},
                 {"ForeignState", 23},
                 {"ForeignPostCode", 15},
                 {"Country", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = PanelFactory::get<TextField>(*panel, QString::fromLatin1(c.name));
        // 80 keys exceed every limit in the table, the largest being 75.
        QTest::keyClicks(field, QString(80, QLatin1Char('W')));
        EXPECT_EQ(field->text().size(), c.limit);
    }

    // A longer stored value (an import can write one) loads and saves back whole.
    db->ExecuteSQL(QStringLiteral("INSERT INTO Employee (State, Zip) VALUES ('Texas', '123456789')"));
    load(1);
    EXPECT_EQ(panel->State()->text(), "Texas");
    panel->btnSave()->Press();
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT State || Zip FROM Employee")), "Texas123456789");
}

TEST_F(pnlEmployeeTest, SsnTakesNineDigitsWithOptionalDashes)
{
    // Digits count toward nine and dashes are kept only where the 3-2-4 grouping allows: "1-2"
    // loses its dash, "12a3-4x5" keeps 123-45, and a tenth digit is refused.
    const struct
    {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"123-45-6789", "123-45-6789"},
        {"123456789", "123456789"},
        {"1234567890", "123456789"},
        {"12a3-4x5", "123-45"},
        {"1-2", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        panel->SSN()->clear();
        QTest::keyClicks(panel->SSN(), QString::fromLatin1(c.typed));
        EXPECT_EQ(panel->SSN()->text(), c.kept);
    }
}
} // namespace
