#pragma once

#include "data/BoundPanel.h"
#include "panels/PanelDesign.h"

#include <QString>

class QCheckBox;
class QLabel;
class QTreeWidget;
class PushButton;
class TextField;

// The W-2 employee panel: one row of Employee, bound by control name, with an edit mode and the Add, Delete and
// Save actions. The main window embeds one instance (pnlEmployee1) beside its employee list.
class pnlEmployee : public BoundPanel
{
    Q_OBJECT
public:
    explicit pnlEmployee(QWidget* parent = nullptr);
    ~pnlEmployee() override;

    static PanelDesign design();
    // The bound amount fields, in creation order.
    static QStringList amountNames();
    // The one query of the main window's employee list: it fills the list, and a click reads it again to check its
    // row.
    static const QString ListQuery;

    // What the next Save does: "i" insert, "u" update the row in Id, "d" delete it.
    QString fEditType = QStringLiteral("u");

    // Accessors, in the order each name is first created.
    TextField* FirstName() const;
    TextField* MI() const;
    TextField* LastName() const;
    TextField* Add1() const;
    TextField* Add2() const;
    TextField* City() const;
    TextField* State() const;
    TextField* Zip() const;
    TextField* SSN() const;
    // The caption set: indices 0-29 and 38-59. Throws PanelFactory::MissingControl for any other index.
    QLabel* First(qint64 index) const;
    TextField* FedWages() const;
    TextField* FedTax() const;
    TextField* SSWages() const;
    TextField* SSTax() const;
    TextField* McareWages() const;
    TextField* McareTax() const;
    TextField* SSTips() const;
    TextField* DepCare() const;
    TextField* Sec457() const;
    TextField* NQPD() const;
    TextField* AllocTips() const;
    TextField* UncolTips() const;
    TextField* Inc409A() const;
    QCheckBox* RetirePlan() const;
    QCheckBox* Statutory() const;
    QCheckBox* ThirdParty() const;
    TextField* Id() const;
    TextField* k401() const;
    TextField* b403() const;
    TextField* k408() const;
    TextField* b457() const;
    TextField* c501() const;
    TextField* TermLife() const;
    TextField* Simple() const;
    TextField* Stock() const;
    TextField* NonTaxCombat() const;
    TextField* Roth401k() const;
    TextField* Roth403b() const;
    TextField* a409() const;
    TextField* HealthCoverage() const;
    TextField* HealthSavings() const;
    TextField* MedSav() const;
    TextField* Adoption() const;
    TextField* Roth457() const;
    TextField* QualEquity() const;
    TextField* AggDefer() const;
    TextField* SmallEmpHealth() const;
    PushButton* btnEmpAdd() const;
    PushButton* btnEmpDel() const;
    PushButton* btnSave() const;
    TextField* McaidWaiver() const;
    TextField* Country() const;
    TextField* ForeignState() const;
    TextField* ForeignPostCode() const;
    TextField* UncolSSLifeIns() const;
    TextField* UncolMcareLifeIns() const;
    TextField* RetireFund() const;
    TextField* PRTaxWages() const;
    TextField* PRComm() const;
    TextField* PRAllow() const;
    TextField* PRTips() const;
    TextField* PRTtlWages() const;
    TextField* PRTax() const;
    TextField* ISWages() const;
    TextField* ISTax() const;

    // Empties the panel for a new employee: mode "i", Add disabled until the next Save or load.
    virtual void btnEmpAdd_Pressed(PushButton* sender);
    // Asks before deleting the employee shown; a confirmed delete runs Save in mode "d".
    virtual void btnEmpDel_Pressed(PushButton* sender);
    // Inserts, updates or deletes as the mode says, then refills the employee list.
    virtual void btnSave_Pressed(PushButton* sender);

protected:
    // The main window's employee list; nullptr while there is no main window (the refill is then skipped).
    virtual QTreeWidget* employeeList() const;

private:
    void connectButton(PushButton* button, void (pnlEmployee::*handler)(PushButton*));
    // Gives every amount still being typed its finished form, so that a save never stores "5." or ".".
    void finishAmounts();
};
