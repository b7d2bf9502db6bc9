/*
 * Runs the same checks on each single-record panel (company, preparer and W2 parameters) through a
 * parameterized suite. One set of checks compares the built controls, focus chain, disabled
 * palette and typing limits against each panel's PanelDesign. Another runs a save, load and update
 * round trip through utlData using the main window's load query. The helpers fill every
 * non-carrier TextField and PopupMenu with distinct values, and read them back into a map keyed by
 * object name, so two panels can be compared by value. Popups are built empty, so addPopupRows
 * must run before filling or loading a panel. Further tests cover the W2 popups and caption set,
 * the SSN typing rule and the typed accessors.
 */
#include "data/utlData.h"
#include "panels/PanelFactory.h"
#include "panels/TextField.h"
#include "panels/pnlCompany.h"
#include "panels/pnlEmployee.h"
#include "panels/pnlParamW2.h"
#include "panels/pnlPreparer.h"
#include "support/VoviTest.h"
#include "ui/PopupMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace
{
// One case per single-record panel: how to build it, the table it shows and the main window's load query.
struct PanelCase
{
    const char* name;
    // Builds a fresh panel each time it is called, so one test can hold a saved panel and a
    // separate reloaded one.
    std::function<std::unique_ptr<BoundPanel>()> make;
    PanelDesign design;
    const char* table;
    // Each query selects rowid as Id first, which is how loadDTC fills the hidden Id field.
    const char* loadSql;
};

// Lets googletest print the case name in failure output instead of the raw bytes of the struct.
void PrintTo(const PanelCase& pc, std::ostream* os)
{
    *os << pc.name;
}

std::vector<PanelCase> panelCases()
{
    return {
        {"pnlCompany",
         [] { return std::make_unique<pnlCompany>(); },
         pnlCompany::design(),
         "Company",
         "SELECT rowid AS Id, CompanyName, Add1, Add2, City, State, Zip, Phone, FederalId, StateTaxId, SSN FROM "
         "Company"},
        {"pnlPreparer",
         [] { return std::make_unique<pnlPreparer>(); },
         pnlPreparer::design(),
         "Preparer",
         "SELECT rowid AS Id, Preparer, Add1, Add2, City, State, Zip, Phone, EIN, PIN, Email FROM Preparer"},
        {"pnlParamW2",
         [] { return std::make_unique<pnlParamW2>(); },
         pnlParamW2::design(),
         "Params",
         "SELECT rowid AS Id, SubContactName, SubContactPhone, SubContactEmail, EmpContactName, EmpContactPhone, "
         "EmpContactEmail, TerminatingBusiness, EmploymentCode, TaxJurisdictionCode, KindEmployer, PreparerCode, "
         "OtherEIN, TaxYear FROM Params"},
    };
}

// The third row differs from its stored text only in case in the W2 popup test.
const QStringList kPopupRows = {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Regular (all others)")};

void addPopupRows(BoundPanel& panel)
{
    for (QWidget* c : panel.controls()) {
        if (auto* popup = qobject_cast<PopupMenu*>(c)) {
            // Every popup gets the same three rows, so fillPanel's cycling index is always valid.
            popup->AddRows(kPopupRows);
        }
    }
}

// Fills every visible field with a distinct value (commas and apostrophes included) and selects a popup row.
std::map<QString, QString> fillPanel(BoundPanel& panel, const QString& salt)
{
    std::map<QString, QString> values;
    int n = 0;
    for (QWidget* c : panel.controls()) {
        const QString name = c->objectName();
        if (auto* field = qobject_cast<TextField*>(c); field && !field->isCarrier()) {
            // The counter runs across fields and popups in control order, giving values such as
            // "O'Brien 0" and "O'Brien 1", so no two fields match and the apostrophe tests quoting
            // in the SQL.
            const QString value = salt + QString::number(n++);
            field->setText(value);
            values[name] = value;
        } else if (auto* popup = qobject_cast<PopupMenu*>(c)) {
            // The counter modulo 3 cycles the selection through the rows; a popup with no rows
            // would divide by zero, so addPopupRows must run first.
            popup->setSelectedRowIndex(n++ % popup->RowCount());
            values[name] = popup->SelectedRowText();
        }
    }
    return values;
}

std::map<QString, QString> panelValues(const BoundPanel& panel)
{
    // Reads the same controls fillPanel writes, so the two maps compare key for key.
    std::map<QString, QString> values;
    for (QWidget* c : panel.controls()) {
        if (auto* field = qobject_cast<TextField*>(c); field && !field->isCarrier()) {
            values[c->objectName()] = field->text();
        } else if (auto* popup = qobject_cast<PopupMenu*>(c)) {
            values[c->objectName()] = popup->SelectedRowText();
        }
    }
    return values;
}

class GeneralPanels : public VoviTest, public ::testing::WithParamInterface<PanelCase>
{
};

std::string caseName(const ::testing::TestParamInfo<PanelCase>& info)
{
    // Gives each instantiated test the panel name as its suffix.
    return info.param.name;
}
} // namespace

TEST_P(GeneralPanels, BuildsEveryDesignedControlInCreationOrder)
{
    const PanelCase& pc = GetParam();
    auto panel = pc.make();
    // The panel must hold exactly one control per design entry, matched by index in creation
    // order.
    ASSERT_EQ(panel->ControlCount(), static_cast<int>(pc.design.controls.size()));
    for (int i = 0; i < panel->ControlCount(); ++i) {
        const ControlDesign& d = pc.design.controls[i];
        QWidget* c = panel->ControlAt(i);
        SCOPED_TRACE(d.name);
        EXPECT_EQ(c->objectName(), QString::fromUtf8(d.name));
        // A caption's box takes the room around its designed box, centred on it, so one line shows where designed.
        if (d.kind == ControlKind::Label) {
            EXPECT_EQ(c->geometry().center().y(), d.geometry.center().y());
        } else {
            EXPECT_EQ(c->y(), d.geometry.top());
        }
        // A right-aligned control is placed by its right edge, so that edge is compared instead of
        // the left.
        if (d.alignment & Qt::AlignRight) {
            EXPECT_EQ(c->geometry().right(), d.geometry.right());
        } else {
            EXPECT_EQ(c->x(), d.geometry.left());
        }
        EXPECT_EQ(c->font().bold(), d.bold);
        switch (d.kind) {
        case ControlKind::TextField: {
            auto* field = qobject_cast<TextField*>(c);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->typingLimit(), d.maxLength);
            EXPECT_EQ(field->placeholderText(), QString::fromUtf8(d.hint ? d.hint : ""));
            EXPECT_TRUE(field->text().isEmpty());
            EXPECT_TRUE(field->inputMask().isEmpty());
            // A text field keeps its designed size exactly; only captions may grow.
            EXPECT_EQ(field->size(), d.geometry.size());
            break;
        }
        case ControlKind::Label: {
            auto* label = qobject_cast<QLabel*>(c);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QString::fromUtf8(d.caption));
            EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
            // A caption may be taller than designed, but never shorter.
            EXPECT_GE(label->height(), d.geometry.height());
            break;
        }
        case ControlKind::Popup: {
            auto* popup = qobject_cast<PopupMenu*>(c);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->RowCount(), 0);
            EXPECT_EQ(popup->SelectedRowIndex(), -1);
            break;
        }
        default:
            ADD_FAILURE() << "no other kind on these panels";
        }
    }
}

TEST_P(GeneralPanels, IdIsHiddenUnfocusableAndNotEditable)
{
    auto panel = GetParam().make();
    auto* id = panel->controlAs<TextField>(QStringLiteral("Id"));
    ASSERT_NE(id, nullptr);
    panel->show();
    EXPECT_FALSE(id->isVisible());
    EXPECT_EQ(id->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(id->isReadOnly());
    // Id has no typing limit of its own; being read-only is what keeps typing out.
    EXPECT_EQ(id->typingLimit(), 0);
    // Showing every control (as the binding can) still leaves it out of the focus chain and the keyboard.
    utlData::visibleDTC(panel.get(), true);
    // Walks the whole focus chain from the panel until it comes back round, checking that no
    // tab-focusable widget is Id.
    for (QWidget* w = panel->nextInFocusChain(); w != panel.get(); w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus) {
            EXPECT_NE(w, id);
        }
    }
    id->setText(QStringLiteral("7"));
    QTest::keyClicks(id, QStringLiteral("99"));
    // The typed digits are ignored, so the value set in code stays.
    EXPECT_EQ(id->text(), QStringLiteral("7"));
}

TEST_P(GeneralPanels, TabFollowsTabOrderValuesAmongFocusableControls)
{
    const PanelCase& pc = GetParam();
    auto panel = pc.make();
    std::vector<const ControlDesign*> expected;
    for (const ControlDesign& d : pc.design.controls) {
        // Captions and hidden controls take no Tab, so only the rest are expected in the chain.
        if (d.kind != ControlKind::Label && !d.hidden) {
            expected.push_back(&d);
        }
    }
    // stable_sort keeps design order among controls that share a tabOrder value.
    std::stable_sort(expected.begin(), expected.end(), [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });

    QStringList chain;
    QWidget* first = panel->control(QString::fromUtf8(expected.front()->name));
    QWidget* w = first;
    do {
        // Only direct children that take Tab are recorded. The walk starts at the first expected
        // control, so the lists line up from their first entry.
        if ((w->focusPolicy() & Qt::TabFocus) && w->parentWidget() == panel.get()) {
            chain << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != first);
    QStringList want;
    for (const ControlDesign* d : expected) {
        want << QString::fromUtf8(d->name);
    }
    EXPECT_EQ(chain, want);
}

// Fixed colours hold for the usable state only: a disabled field or caption takes the style's disabled colours.
TEST_P(GeneralPanels, DisabledControlsTakeTheStylesDisabledColours)
{
    auto panel = GetParam().make();
    panel->setEnabled(false);
    for (QWidget* c : panel->controls()) {
        SCOPED_TRACE(c->objectName().toStdString());
        // The application palette for this widget's class is the style's own, unaffected by
        // colours fixed on the control.
        const QPalette style = QApplication::palette(c);
        std::vector<QPalette::ColorRole> roles;
        if (qobject_cast<QLabel*>(c)) {
            roles = {QPalette::WindowText};
        } else if (qobject_cast<TextField*>(c)) {
            roles = {QPalette::Text, QPalette::Base};
        }
        for (QPalette::ColorRole role : roles) {
            EXPECT_EQ(c->palette().color(QPalette::Disabled, role), style.color(QPalette::Disabled, role));
            // The active colour must differ from the style's disabled one, so a disabled control
            // really changes colour.
            EXPECT_NE(c->palette().color(QPalette::Active, role), style.color(QPalette::Disabled, role));
        }
    }
}

TEST_P(GeneralPanels, TypingStopsAtEveryFieldsLimit)
{
    auto panel = GetParam().make();
    for (QWidget* c : panel->controls()) {
        auto* field = qobject_cast<TextField*>(c);
        // The employer's SSN stops sooner, at its typing rule (below).
        if (!field || field->isCarrier() || field->objectName() == QLatin1String("SSN")) {
            continue;
        }
        SCOPED_TRACE(field->objectName().toStdString());
        const int limit = field->typingLimit();
        // A field with limit 30 gets 31 keys and keeps 30. A limit of 0 means no limit, so all 120
        // keys are kept.
        const int typed = limit > 0 ? limit + 1 : 120;
        QTest::keyClicks(field, QString(typed, QLatin1Char('7')));
        EXPECT_EQ(field->text().size(), limit > 0 ? limit : typed);
    }
}

TEST_P(GeneralPanels, SavesAsInsertReloadsAndUpdatesThroughTheBinding)
{
    const PanelCase& pc = GetParam();
    SQLiteDatabase& db = openAppDatabase();
    ASSERT_TRUE(utlData::createTables(&db));
    const QString table = QString::fromUtf8(pc.table);

    auto panel = pc.make();
    addPopupRows(*panel);
    const auto typed = fillPanel(*panel, QStringLiteral("O'Brien "));
    auto* id = panel->controlAs<TextField>(QStringLiteral("Id"));
    // Insert mode returns the new rowid, and an empty result means the save failed; Id is still
    // empty at this point.
    const QString rowid = utlData::saveDTC(&db, panel.get(), table, QStringLiteral("i"), id->text());
    ASSERT_FALSE(rowid.isEmpty());
    id->setText(rowid);

    auto reloaded = pc.make();
    addPopupRows(*reloaded);
    // Row 0 of the load query is the only row, the one just inserted.
    ASSERT_TRUE(utlData::loadDTC(&db, QString::fromUtf8(pc.loadSql), 0, reloaded.get()));
    EXPECT_EQ(panelValues(*reloaded), typed);
    EXPECT_EQ(reloaded->controlAs<TextField>(QStringLiteral("Id"))->text(), rowid);

    const auto changed = fillPanel(*reloaded, QStringLiteral("changed "));
    // Update mode rewrites the same row, so the table still holds one record.
    utlData::saveDTC(&db, reloaded.get(), table, QStringLiteral("u"), rowid);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table), QStringLiteral("1"));

    auto third = pc.make();
    addPopupRows(*third);
    ASSERT_TRUE(utlData::loadDTC(&db, QString::fromUtf8(pc.loadSql), 0, third.get()));
    EXPECT_EQ(panelValues(*third), changed);
    // No step of the round trip showed a message.
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_P(GeneralPanels, ValueLongerThanTheLimitLoadsAndSavesBackWhole)
{
    const PanelCase& pc = GetParam();
    SQLiteDatabase& db = openAppDatabase();
    ASSERT_TRUE(utlData::createTables(&db));
    auto panel = pc.make();
    addPopupRows(*panel);
    fillPanel(*panel, QString());
    TextField* limited = nullptr;
    for (QWidget* c : panel->controls()) {
        auto* field = qobject_cast<TextField*>(c);
        // Picks the field with the smallest positive limit, as the field most likely to cut a
        // stored value.
        if (field && field->typingLimit() > 0 && (!limited || field->typingLimit() < limited->typingLimit())) {
            limited = field;
        }
    }
    ASSERT_NE(limited, nullptr);
    // setText bypasses the typing limit, so a value 9 characters over it can be stored. Loading
    // and saving it back must neither cut it nor fail.
    const QString longValue(limited->typingLimit() + 9, QLatin1Char('W'));
    limited->setText(longValue);
    const QString table = QString::fromUtf8(pc.table);
    const QString rowid = utlData::saveDTC(&db, panel.get(), table, QStringLiteral("i"), QString());

    auto reloaded = pc.make();
    addPopupRows(*reloaded);
    ASSERT_TRUE(utlData::loadDTC(&db, QString::fromUtf8(pc.loadSql), 0, reloaded.get()));
    EXPECT_EQ(reloaded->controlAs<TextField>(limited->objectName())->text(), longValue);
    utlData::saveDTC(&db, reloaded.get(), table, QStringLiteral("u"), rowid);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT ") + limited->objectName() + QStringLiteral(" FROM ") + table),
              longValue);
}

INSTANTIATE_TEST_SUITE_P(SingleRecord, GeneralPanels, ::testing::ValuesIn(panelCases()), caseName);

class ParamW2Popups : public VoviTest
{
};

TEST_F(ParamW2Popups, AddedRowsLeaveNoSelectionAndStoredTextSelectsIgnoringCase)
{
    SQLiteDatabase& db = openAppDatabase();
    ASSERT_TRUE(utlData::createTables(&db));
    pnlParamW2 panel;
    addPopupRows(panel);
    for (PopupMenu* popup : {panel.TerminatingBusiness(),
                             panel.EmploymentCode(),
                             panel.TaxJurisdictionCode(),
                             panel.KindEmployer(),
                             panel.PreparerCode()}) {
        EXPECT_EQ(popup->RowCount(), kPopupRows.size());
        EXPECT_EQ(popup->SelectedRowIndex(), -1) << popup->objectName().toStdString();
    }

    // KindEmployer is set to "No" first, to show that its empty column leaves this selection
    // alone.
    panel.KindEmployer()->setSelectedRowIndex(1);
    // The stored texts differ in case from the popup rows: "yes" must select "Yes" and the
    // upper-case text must select row 2.
    db.ExecuteSQL(QStringLiteral("INSERT INTO Params (TerminatingBusiness, EmploymentCode, KindEmployer) "
                                 "VALUES ('yes', 'REGULAR (ALL OTHERS)', '')"));
    ASSERT_TRUE(utlData::loadDTC(&db, QString::fromUtf8(panelCases()[2].loadSql), 0, &panel));
    EXPECT_EQ(panel.TerminatingBusiness()->SelectedRowText(), QStringLiteral("Yes"));
    EXPECT_EQ(panel.EmploymentCode()->SelectedRowIndex(), 2);
    // An empty or NULL column keeps whatever the popup showed.
    EXPECT_EQ(panel.KindEmployer()->SelectedRowText(), QStringLiteral("No"));
    // TaxJurisdictionCode is NULL in the row and had no selection, so it stays at -1.
    EXPECT_EQ(panel.TaxJurisdictionCode()->SelectedRowIndex(), -1);

    // Emptying the panel drops the selections and keeps the rows.
    utlData::clearDTC(&panel);
    EXPECT_EQ(panel.TerminatingBusiness()->SelectedRowIndex(), -1);
    EXPECT_EQ(panel.TerminatingBusiness()->RowCount(), kPopupRows.size());
}

TEST(ParamW2Captions, Label1SetHoldsTwelveCaptionsByIndex)
{
    pnlParamW2 panel;
    const QStringList captions = {"Submitter Contact Name",
                                  "Submitter Contact Phone",
                                  "Submitter Contact Email",
                                  "Employer Contact Name",
                                  "Employer Contact Phone",
                                  "Employer Contact Email",
                                  "Terminating Business",
                                  "Employment Code",
                                  "Tax Jurisdiction Code",
                                  "Kind of Employer",
                                  "Other EIN",
                                  "Preparer Code"};
    // Bold flags by index, matching the twelve captions above one for one.
    const std::vector<bool> bold = {true, true, true, true, true, false, false, true, true, true, false, false};
    for (int i = 0; i < captions.size(); ++i) {
        QLabel* label = panel.Label1(i);
        EXPECT_EQ(label->objectName(), QStringLiteral("Label1"));
        EXPECT_EQ(label->text(), captions[i]);
        EXPECT_EQ(label->font().bold(), bold[i]) << i;
    }
    EXPECT_EQ(panel.Label2()->text(), QStringLiteral("Tax Year"));
    // Index 12 is one past the set, so the lookup finds nothing and the accessor throws.
    EXPECT_EQ(PanelFactory::findMember(panel, QStringLiteral("Label1"), 12), nullptr);
    EXPECT_THROW(panel.Label1(12), PanelFactory::MissingControl);
}

// The employer's SSN takes what the employee's SSN takes: nine digits, dashes where a formatted number has them.
TEST(CompanySsn, TakesTheEmployeeSsnTypingRule)
{
    // Letters are dropped, digits stop at nine, and a dash is kept only after the third and fifth
    // digit, once. "1-2" therefore keeps "12" and "123--45" keeps "123-45".
    const struct
    {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"abc-de", ""},
        {"123-45-6789", "123-45-6789"},
        {"123456789", "123456789"},
        {"123-45-67890", "123-45-6789"},
        {"12a3-4x5", "123-45"},
        {"1-2", "12"},
        {"123--45", "123-45"},
    };
    pnlCompany company;
    pnlEmployee employee;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (QLineEdit* ssn : {static_cast<QLineEdit*>(company.SSN()), static_cast<QLineEdit*>(employee.SSN())}) {
            ssn->clear();
            QTest::keyClicks(ssn, QString::fromLatin1(c.typed));
            EXPECT_EQ(ssn->text().toStdString(), c.kept);
        }
    }
    // The limit of 13 is above the eleven characters the rule lets through, so the rule, not the
    // limit, stops typing.
    EXPECT_EQ(company.SSN()->typingLimit(), 13);
}

TEST(PanelAccessors, ReturnControlsByNameAndKind)
{
    pnlCompany company;
    EXPECT_EQ(company.SSN()->objectName(), QStringLiteral("SSN"));
    EXPECT_EQ(company.Label8()->text(), QStringLiteral("Employer"));
    EXPECT_TRUE(company.Label8()->font().underline());
    pnlPreparer preparer;
    EXPECT_EQ(preparer.Label10()->text(), QStringLiteral("Bold = REQUIRED!"));
    EXPECT_EQ(preparer.Label10()->palette().color(QPalette::WindowText), QColor(0x04, 0x33, 0xFF));
    EXPECT_TRUE(preparer.Label10()->alignment() & Qt::AlignRight);
    // A right-aligned caption that needs more room grows to the left: its box still ends with the fields at 415.
    EXPECT_EQ(preparer.Label10()->geometry().right() + 1, 415);
    // get throws when a control of that name exists but is of another kind, as well as when the
    // name is missing.
    EXPECT_THROW(PanelFactory::get<PopupMenu>(preparer, QStringLiteral("EIN")), PanelFactory::MissingControl);
    EXPECT_THROW(PanelFactory::get<TextField>(preparer, QStringLiteral("Label3")), PanelFactory::MissingControl);
}
