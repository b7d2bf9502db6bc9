/*
 * Tests the utlData routines that move data between a BoundPanel of Qt controls and a SQLite
 * table: saveDTC inserts, updates or deletes one row chosen by a mode letter, loadDTC fills the
 * controls from the first row of a query, clearDTC empties them and visibleDTC shows or hides
 * them. The fixture builds one panel holding a control of each kind, named after Person's columns
 * or with the prefixes t_, s_, i_ and n_. Each test drives the routines through that panel, then
 * checks the table with scalar queries and the controls directly. Failures are expected as
 * messages taken from prompt(), and most tests end by asserting that none were raised.
 */
#include "data/BoundPanel.h"
#include "data/utlData.h"
#include "platform/SQLiteDatabase.h"
#include "support/VoviTest.h"
#include "ui/PopupMenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{
// Aliasing rowid as Id lets the Id control receive the row number on load, and the single
// placeholder is bound to the id argument of loadDTC.
const char* const loadQuery = "SELECT rowid AS Id, * FROM Person WHERE rowid = ?";
}

// A small panel with one control of every kind the binding knows, over a table of its own.
class utlDataBindingTest : public VoviTest
{
protected:
    // Person declares no key, so every save and load addresses rows by rowid; the t_ and s_ boxes
    // land in TestInd and FedState, while i_TINType and n_ReturnType have no Person column at all.
    void SetUp() override
    {
        VoviTest::SetUp();
        db = &openAppDatabase();
        // RetirePlan is an integer column for the unprefixed box, while TestInd and FedState are
        // text columns for the prefixed boxes, which store text rather than 0 and 1.
        db->ExecuteSQL("CREATE TABLE Person (FirstName text, Answer text, Amount real, Notes text, "
                       "RetirePlan int DEFAULT 0, TestInd text, FedState text)");
        // The panel must exist before the first add call, since add hands each control to it.
        panel = std::make_unique<BoundPanel>();
        id = add<QLineEdit>("Id");
        firstName = add<QLineEdit>("FirstName");
        answer = add<PopupMenu>("Answer");
        // Row order sets the indexes: Yes is 0 and No is 1, so setSelectedRowIndex(0) saves the
        // text "Yes".
        answer->AddRows({"Yes", "No"});
        amount = add<QLineEdit>("Amount");
        notes = add<QPlainTextEdit>("Notes");
        retirePlan = add<QCheckBox>("RetirePlan");
        testInd = add<QCheckBox>("t_TestInd");
        fedState = add<QCheckBox>("s_FedState");
        tinType = add<PopupMenu>("i_TINType");
        tinType->AddRows({"EIN", "SSN"});
        returnType = add<PopupMenu>("n_ReturnType");
        returnType->AddRows({"1099-MISC", "1099-NEC"});
        label = add<QLabel>("Label1");
        label->setText("Caption");
        button = add<QPushButton>("btnSave");
    }

    // Nothing here deletes the control, so the raw pointers kept in the fields rely on the panel
    // keeping each control alive for the whole test.
    template<typename T> T* add(const QString& name)
    {
        auto* control = new T;
        control->setObjectName(name);
        panel->addControl(control);
        return control;
    }

    // The columns text is pasted into the statement, so callers pass expressions such as quote(A)
    // || quote(B) to read a whole row as one string; only the rowid is bound.
    QString row(const QString& columns, qint64 rowid)
    {
        return scalar(*db, "SELECT " + columns + " FROM Person WHERE rowid = ?", {rowid});
    }

    // Each control pointer below refers to a control held by panel.
    SQLiteDatabase* db = nullptr;
    std::unique_ptr<BoundPanel> panel;
    QLineEdit* id = nullptr;
    QLineEdit* firstName = nullptr;
    PopupMenu* answer = nullptr;
    QLineEdit* amount = nullptr;
    QPlainTextEdit* notes = nullptr;
    QCheckBox* retirePlan = nullptr;
    QCheckBox* testInd = nullptr;
    QCheckBox* fedState = nullptr;
    PopupMenu* tinType = nullptr;
    PopupMenu* returnType = nullptr;
    QLabel* label = nullptr;
    QPushButton* button = nullptr;
};

TEST_F(utlDataBindingTest, InsertUpdateDeleteRoundTrip)
{
    id->setText("999"); // never a column: the table has none called Id, so writing it would fail
    // The expected row shows commas dropped from line-edit text (FirstName loses its comma, Amount
    // "1,234.50" becomes the real 1234.5), while the plain-text Notes keeps its comma.
    firstName->setText("O'Brien, Jr.");
    answer->setSelectedRowIndex(0);
    amount->setText("1,234.50");
    notes->setPlainText("Suite 5, Floor 2");
    retirePlan->setChecked(true);
    testInd->setChecked(true);
    fedState->setChecked(false);

    // Lower-case "i" inserts and returns the new rowid as text; the "999" passed from the Id
    // control plays no part in the insert.
    EXPECT_EQ(utlData::saveDTC(db, panel.get(), "Person", "i", id->text()), "1");
    // quote() makes the stored types visible: the real 1234.5 and the integer 1 appear without
    // quotes, a ticked prefixed box stores 'T' and an unticked one stores empty text.
    EXPECT_EQ(row("quote(FirstName) || quote(Answer) || quote(Amount) || quote(Notes) || quote(RetirePlan) || "
                  "quote(TestInd) || quote(FedState)",
                  1),
              "'O''Brien Jr.''Yes'1234.5'Suite 5, Floor 2'1'T'''");

    // Clearing first ensures every value checked below comes from the load, not from what the
    // panel still held.
    utlData::clearDTC(panel.get());
    utlData::loadDTC(db, loadQuery, 1, panel.get());
    EXPECT_EQ(id->text(), "1");
    EXPECT_EQ(firstName->text(), "O'Brien Jr.");
    EXPECT_EQ(answer->SelectedRowText(), "Yes");
    // The real column reads back as 1234.5, not as the typed 1234.50.
    EXPECT_EQ(amount->text(), "1234.5");
    EXPECT_EQ(notes->toPlainText(), "Suite 5, Floor 2");
    EXPECT_TRUE(retirePlan->isChecked());
    EXPECT_TRUE(testInd->isChecked());
    EXPECT_FALSE(fedState->isChecked());

    // Stored verbatim, this text shows that values are bound rather than pasted into the
    // statement; the table survives for the delete below.
    firstName->setText("x'); DROP TABLE Person; --");
    // No selection saves Answer as empty text, as the expected '' after O'Brien's replacement
    // shows.
    answer->setSelectedRowIndex(-1);
    retirePlan->setChecked(false);
    testInd->setChecked(false);
    fedState->setChecked(true);
    // Upper-case "U" updates the row whose rowid the load put into Id; only inserts return a
    // rowid, so updates and deletes return empty text.
    EXPECT_EQ(utlData::saveDTC(db, panel.get(), "Person", "U", id->text()), "");
    // Unticked: "0" in the integer column, empty text (not NULL, not "0") for the prefixed box.
    EXPECT_EQ(row("quote(FirstName) || quote(Answer) || quote(RetirePlan) || quote(TestInd) || quote(FedState)", 1),
              "'x''); DROP TABLE Person; --'''0'''1'");

    EXPECT_EQ(utlData::saveDTC(db, panel.get(), "Person", "D", id->text()), "");
    EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM Person"), "0");
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(utlDataBindingTest, InsertReturnsTheNewRowid)
{
    // Four rows take rowids 1 to 4, so the next insert on this connection is row 5.
    for (int i = 0; i < 4; ++i) {
        db->ExecuteSQL("INSERT INTO Person (FirstName) VALUES ('x')");
    }
    // A write on another connection must not change what this insert reports.
    SQLiteDatabase other(db->DatabaseFile);
    other.Connect();
    other.ExecuteSQL("CREATE TABLE Other (a)");
    other.ExecuteSQL("INSERT INTO Other VALUES (1)");
    // Both cases of the letter insert, and an empty panel still inserts a row.
    EXPECT_EQ(utlData::saveDTC(db, panel.get(), "Person", "I", ""), "5");
    EXPECT_EQ(utlData::saveDTC(db, panel.get(), "Person", "i", ""), "6");
}

TEST_F(utlDataBindingTest, OtherModesAndUnknownRowsWriteNothing)
{
    db->ExecuteSQL("INSERT INTO Person (FirstName) VALUES ('Keep')");
    firstName->setText("Changed");
    // Only the single letters i, u and d in either case act; empty, unknown and two-letter modes
    // return empty text and write nothing.
    for (const QString& mode : QStringList {"x", "", "iu", "ud"}) {
        EXPECT_EQ(utlData::saveDTC(db, panel.get(), "Person", mode, "1"), "") << mode.toStdString();
    }
    for (const QString& mode : QStringList {"u", "d"}) {
        // A zero, absent, empty or non-numeric rowid matches no row, and neither update nor delete
        // raises a message for it.
        for (const QString& rowid : QStringList {"0", "7", "", "abc"}) {
            EXPECT_EQ(utlData::saveDTC(db, panel.get(), "Person", mode, rowid), "");
        }
    }
    EXPECT_EQ(scalar(*db, "SELECT group_concat(FirstName) FROM Person"), "Keep");
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(utlDataBindingTest, CheckBoxesLoadByTheirKind)
{
    // Stored values for the integer box and the t_ text box, with the tick each should show after
    // the load.
    struct Case
    {
        QVariant retirePlan;
        QVariant testInd;
        bool retireTicked;
        bool testTicked;
    } cases[] = {
        {QVariant(), QVariant(), false, false},
        {QString(""), QString(""), false, false},
        {QString("0"), QString("0"), false, true}, // a prefixed box ticks for any text
        {QString("1"), QString("T"), true, true},
        {QString("7"), QString(" "), true, true},
    };
    for (const Case& c : cases) {
        db->ExecuteSQL("INSERT INTO Person (RetirePlan, TestInd) VALUES (?, ?)", {c.retirePlan, c.testInd});
        // Setting the opposite state first proves that the load sets each box in every case,
        // unticking included.
        retirePlan->setChecked(!c.retireTicked);
        testInd->setChecked(!c.testTicked);
        // LastRowID picks the row just inserted for this case.
        utlData::loadDTC(db, loadQuery, db->LastRowID(), panel.get());
        EXPECT_EQ(retirePlan->isChecked(), c.retireTicked) << c.retirePlan.toString().toStdString();
        EXPECT_EQ(testInd->isChecked(), c.testTicked) << c.testInd.toString().toStdString();
    }
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(utlDataBindingTest, PopupsSelectByTextIgnoringCase)
{
    // Stored Answer text, the selection before the load and the selection expected after it.
    struct Case
    {
        QVariant stored;
        int before;
        int after;
    } cases[] = {
        {QString("yes"), -1, 0},
        {QString("NO"), 0, 1},
        {QVariant(), 1, 1}, // nothing stored: the popup keeps its selection
        {QString(""), 0, 0},
        {QString("Maybe"), 0, -1}, // a text no row carries: no selection, and the load goes on
    };
    for (const Case& c : cases) {
        // Amount is stored as 42 on every row, so the amount check shows the load goes on past the
        // popup even when its text matches no row.
        db->ExecuteSQL("INSERT INTO Person (Answer, Amount) VALUES (?, 42)", {c.stored});
        answer->setSelectedRowIndex(c.before);
        amount->clear();
        utlData::loadDTC(db, loadQuery, db->LastRowID(), panel.get());
        EXPECT_EQ(answer->SelectedRowIndex(), c.after) << c.stored.toString().toStdString();
        // A real 42 comes back as the text "42.0".
        EXPECT_EQ(amount->text(), "42.0");
    }
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(utlDataBindingTest, LoadLeavesUnboundControlsAlone)
{
    db->ExecuteSQL("INSERT INTO Person (FirstName) VALUES ('Ann')");
    // Non-default selections that must survive a load whose query has no column for these popups.
    tinType->setSelectedRowIndex(1);
    returnType->setSelectedRowIndex(0);
    // The query has no column for the popups named with "_", the label or the button.
    utlData::loadDTC(db, loadQuery, 1, panel.get());
    EXPECT_EQ(firstName->text(), "Ann");
    EXPECT_EQ(tinType->SelectedRowIndex(), 1);
    EXPECT_EQ(returnType->SelectedRowIndex(), 0);
    EXPECT_EQ(label->text(), "Caption");
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(utlDataBindingTest, LoadAppliesTheFirstRowOnlyAndBindsTheId)
{
    db->ExecuteSQL("INSERT INTO Person (rowid, FirstName) VALUES (-5, 'Minus'), (3, 'Three'), (7, 'Seven')");
    // With id 0 and a query that has no placeholder, the first row of the descending order, rowid
    // 7, fills the panel.
    utlData::loadDTC(db, "SELECT rowid AS Id, * FROM Person ORDER BY rowid DESC", 0, panel.get());
    EXPECT_EQ(id->text(), "7");
    EXPECT_EQ(firstName->text(), "Seven");
    // A negative id is bound like any other.
    utlData::loadDTC(db, loadQuery, -5, panel.get());
    EXPECT_EQ(id->text(), "-5");
    EXPECT_EQ(firstName->text(), "Minus");
    // No row: the panel stays as it was, Id included.
    utlData::loadDTC(db, loadQuery, 42, panel.get());
    EXPECT_EQ(id->text(), "-5");
    EXPECT_EQ(firstName->text(), "Minus");
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(utlDataBindingTest, LoadFailuresAreReportedAndLeaveThePanelAlone)
{
    db->ExecuteSQL("INSERT INTO Person (FirstName, Notes) VALUES ('Ann', 'n')");
    firstName->setText("Before");
    id->setText("9");
    struct Case
    {
        const char* query;
        const char* message;
    } cases[] = {
        {"SELECT rowid AS Id, FirstName, Answer, Amount, RetirePlan, TestInd, FedState FROM Person",
         "Form Load Error: No column with name Notes"},
        {"SELECT * FROM Nowhere", "Form Load Error: no such table: Nowhere"},
        {"SELEC nothing", "Form Load Error: near \"SELEC\": syntax error"},
    };
    for (const Case& c : cases) {
        // A failed load returns false and adds one message, "Form Load Error: " followed by
        // SQLite's own text.
        EXPECT_FALSE(utlData::loadDTC(db, c.query, 0, panel.get()));
        EXPECT_EQ(prompt().takeMessages(), QStringList(c.message));
        // FirstName and Id keep their values even in the first case, whose query could have filled
        // them, so a failure leaves every control as it was.
        EXPECT_EQ(firstName->text(), "Before");
        EXPECT_EQ(id->text(), "9");
    }
}

TEST_F(utlDataBindingTest, SaveFailuresAreReportedAndReturnNothing)
{
    firstName->setText("Ann");
    // Insert and update on a missing table each report "Form Save Error: " with SQLite's text and
    // return empty text.
    EXPECT_EQ(utlData::saveDTC(db, panel.get(), "Nowhere", "i", ""), "");
    EXPECT_EQ(utlData::saveDTC(db, panel.get(), "Nowhere", "u", "1"), "");
    db->ExecuteSQL("CREATE TABLE Narrow (FirstName text)");
    // Narrow has FirstName but no Answer; the message names Answer rather than Id, in line with Id
    // never being written.
    EXPECT_EQ(utlData::saveDTC(db, panel.get(), "Narrow", "i", ""), "");
    EXPECT_EQ(prompt().takeMessages(),
              QStringList({"Form Save Error: no such table: Nowhere",
                           "Form Save Error: no such table: Nowhere",
                           "Form Save Error: table Narrow has no column named Answer"}));
}

TEST_F(utlDataBindingTest, ANullHandleShowsOnlyTheGuardsMessage)
{
    firstName->setText("Before");
    // With no handle, each routine adds only the guard's message, once, and the panel is left as
    // it was.
    EXPECT_FALSE(utlData::loadDTC(nullptr, loadQuery, 1, panel.get()));
    EXPECT_EQ(utlData::saveDTC(nullptr, panel.get(), "Person", "i", ""), "");
    EXPECT_EQ(prompt().takeMessages(), QStringList(2, "You are not connected to the database!"));
    EXPECT_EQ(firstName->text(), "Before");
}

TEST_F(utlDataBindingTest, NamesFromControlsAreQuotedInSql)
{
    // Names that would break or change a statement pasted in bare.
    db->ExecuteSQL("CREATE TABLE \"Odd \"\"Table\"\"\" (\"Order\" text, \"Group\" text)");
    // A separate panel whose controls match only this table.
    BoundPanel odd;
    for (const char* name : {"Id", "Order", "Group"}) {
        auto* field = new QLineEdit;
        field->setObjectName(name);
        odd.addControl(field);
    }
    auto* order = odd.controlAs<QLineEdit>("Order");
    auto* group = odd.controlAs<QLineEdit>("Group");
    order->setText("first");
    group->setText("g");
    // The table name is passed unquoted; saveDTC must quote it and the column names itself for the
    // insert, update and delete to run.
    const QString rowid = utlData::saveDTC(db, &odd, "Odd \"Table\"", "i", "");
    EXPECT_EQ(rowid, "1");
    order->setText("second");
    utlData::saveDTC(db, &odd, "Odd \"Table\"", "u", rowid);
    utlData::clearDTC(&odd);
    // loadDTC runs the query as given, so here the name is quoted by hand.
    utlData::loadDTC(db, "SELECT rowid AS Id, * FROM \"Odd \"\"Table\"\"\"", 0, &odd);
    EXPECT_EQ(order->text(), "second");
    EXPECT_EQ(group->text(), "g");
    utlData::saveDTC(db, &odd, "Odd \"Table\"", "d", rowid);
    EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM \"Odd \"\"Table\"\"\""), "0");
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(utlDataBindingTest, ClearEmptiesDataControlsButKeepsTheReturnType)
{
    id->setText("3");
    firstName->setText("Ann");
    notes->setPlainText("n");
    retirePlan->setChecked(true);
    testInd->setChecked(true);
    answer->setSelectedRowIndex(1);
    tinType->setSelectedRowIndex(1);
    returnType->setSelectedRowIndex(1);
    // Afterwards the i_ popup is cleared while the n_ popup keeps its selection, and the label
    // keeps its caption.
    utlData::clearDTC(panel.get());
    EXPECT_EQ(id->text(), "");
    EXPECT_EQ(firstName->text(), "");
    EXPECT_EQ(notes->toPlainText(), "");
    EXPECT_FALSE(retirePlan->isChecked());
    EXPECT_FALSE(testInd->isChecked());
    EXPECT_EQ(answer->SelectedRowIndex(), -1);
    EXPECT_EQ(tinType->SelectedRowIndex(), -1);
    EXPECT_EQ(returnType->SelectedRowIndex(), 1);
    EXPECT_EQ(label->text(), "Caption");
}

TEST_F(utlDataBindingTest, VisibleShowsAndHidesAllButButtons)
{
    // Hiding Id beforehand lets the second pass show that visibleDTC(true) also shows a control
    // hidden before the call.
    id->hide();
    utlData::visibleDTC(panel.get(), false);
    for (QWidget* control : panel->controls()) {
        // Every control but the button is hidden; the button keeps its state.
        EXPECT_EQ(control->isHidden(), control != button) << control->objectName().toStdString();
    }
    utlData::visibleDTC(panel.get(), true);
    for (QWidget* control : panel->controls()) {
        EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
    }
}
