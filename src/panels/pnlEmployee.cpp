#include "panels/pnlEmployee.h"

#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "data/utlData.h"
#include "panels/AmountField.h"
#include "panels/ConfirmDelete.h"
#include "panels/PanelFactory.h"
#include "panels/ReportSave.h"
#include "panels/TextField.h"
#include "platform/Guard.h"
#include "platform/Prompt.h"
#include "ui/PushButton.h"

#include <QTreeWidget>

#include <exception>

namespace
{
// The amount rule of the typed text: at most nine digits before the point (the W-2 file holds 999,999,999.99 at
// most), grouping commas anywhere among them, and at most two decimals.
const char* const kAmountPattern = "^(?:,*[0-9]){0,9},*(?:\\.[0-9]{0,2})?$";
constexpr int kAmountLength = 14;
} // namespace

const QString pnlEmployee::ListQuery = QStringLiteral(
    "SELECT rowid AS Id, CONCAT(LastName, ', ', FirstName, ' ', MI) AS Name FROM Employee ORDER BY Name");

pnlEmployee::pnlEmployee(QWidget* parent)
    : BoundPanel(parent)
{
    PanelFactory::build(*this, design());
    for (const QString& name : amountNames()) {
        TextField* field = PanelFactory::get<TextField>(*this, name);
        AmountField::attach(field, kAmountLength);
        field->setTypingPattern(QString::fromLatin1(kAmountPattern));
    }
    connectButton(btnEmpAdd(), &pnlEmployee::btnEmpAdd_Pressed);
    connectButton(btnEmpDel(), &pnlEmployee::btnEmpDel_Pressed);
    connectButton(btnSave(), &pnlEmployee::btnSave_Pressed);
}

pnlEmployee::~pnlEmployee() = default;

void pnlEmployee::connectButton(PushButton* button, void (pnlEmployee::*handler)(PushButton*))
{
    // Through the virtual handler, so a subclass's override is the one that runs. Nothing may escape into Qt's
    // event loop: whatever the handler did not expect is shown and the press ends there.
    connect(
        button, &PushButton::Pressed, this, [this, button, handler] { guarded([&] { (this->*handler)(button); }); });
}

void pnlEmployee::btnEmpAdd_Pressed(PushButton* sender)
{
    utlData::clearDTC(this);
    fEditType = QStringLiteral("i");
    sender->setEnabled(false);
    FirstName()->setFocus();
}

void pnlEmployee::btnEmpDel_Pressed(PushButton*)
{
    if (!confirmDelete()) {
        return;
    }
    pressSaveToDelete(fEditType, btnSave());
    // A refused delete keeps the employee shown and addressed, so the next Save updates it. Once the row is gone
    // (Save then lets go of its Id), what is shown is stored nowhere: the panel waits for a new employee.
    if (Id()->text().isEmpty()) {
        btnEmpAdd()->Press();
    }
}

void pnlEmployee::btnSave_Pressed(PushButton*)
{
    finishAmounts();
    const QString mode = fEditType;
    QString id = Id()->text();
    if (id.isEmpty()) {
        // No row has rowid 0, so an update or delete without a row changes nothing.
        id = QStringLiteral("0");
    }
    utlData::SaveOutcome outcome = utlData::SaveOutcome::Failed;
    const QString result = utlData::saveDTC(App().gDB.get(), this, QStringLiteral("Employee"), mode, id, &outcome);
    bool insertFailed = false;
    if (mode == QLatin1String("i")) {
        Id()->setText(result);
        insertFailed = result.isEmpty();
    } else if (reportSave(outcome, mode, QStringLiteral("employee"))) {
        Id()->clear();
    }
    if (QTreeWidget* list = employeeList()) {
        utlData::loadList(App().gDB.get(), ListQuery, 0, list);
    }
    // A failed insert leaves the record new, so the next Save tries the insert again rather than updating nothing.
    fEditType = insertFailed ? QStringLiteral("i") : QStringLiteral("u");
    btnEmpAdd()->setEnabled(true);
}

QTreeWidget* pnlEmployee::employeeList() const
{
    frmMain* window = frmMain::instance();
    return window ? window->lstEmployee : nullptr;
}

void pnlEmployee::finishAmounts()
{
    for (const QString& name : amountNames()) {
        TextField* field = PanelFactory::get<TextField>(*this, name);
        const QString shown = AmountField::display(field->text());
        if (shown != field->text()) {
            field->setText(shown);
        }
    }
}
