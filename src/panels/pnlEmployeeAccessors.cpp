/*
 * Gives each control of the employee panel a typed accessor. None caches a pointer: each call asks
 * PanelFactory for the control by the name used in the design table, so the result matches the
 * controls that exist at that moment, and a missing name throws rather than returning null. First
 * differs in form: it reaches the indexed caption set through PanelFactory::member with an index
 * instead of a type. The accessors follow the order in which pnlEmployeeDesign.cpp creates their
 * controls.
 */
#include "panels/PanelFactory.h"
#include "panels/TextField.h"
#include "panels/pnlEmployee.h"
#include "ui/PushButton.h"

#include <QCheckBox>
#include <QLabel>

// Each accessor finds its control by name at every call, as the binding does; a missing control throws.

TextField* pnlEmployee::FirstName() const
{
    // FirstName is where the Add handler puts focus after clearing the panel.
    return PanelFactory::get<TextField>(*this, QStringLiteral("FirstName"));
}

TextField* pnlEmployee::MI() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("MI"));
}

TextField* pnlEmployee::LastName() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("LastName"));
}

TextField* pnlEmployee::Add1() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Add1"));
}

TextField* pnlEmployee::Add2() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Add2"));
}

TextField* pnlEmployee::City() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("City"));
}

TextField* pnlEmployee::State() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("State"));
}

TextField* pnlEmployee::Zip() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Zip"));
}

// Here SSN has a limit of 11 along with kSsnPattern, unlike the company panel's 13.
TextField* pnlEmployee::SSN() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("SSN"));
}

// No type argument: member returns QLabel* for the set named First. Indices 30 to 37 are never
// created, so asking for them throws PanelFactory::MissingControl, as does any other index outside
// 0-29 and 38-59.
QLabel* pnlEmployee::First(qint64 index) const
{
    return PanelFactory::member(*this, QStringLiteral("First"), index);
}

// FedWages is the first amount field. Its limit of 14 puts it in amountNames, so the constructor
// attaches AmountField formatting and the amount pattern to it, and Save rewrites its text to the
// finished form first.
TextField* pnlEmployee::FedWages() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("FedWages"));
}

TextField* pnlEmployee::FedTax() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("FedTax"));
}

TextField* pnlEmployee::SSWages() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("SSWages"));
}

TextField* pnlEmployee::SSTax() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("SSTax"));
}

TextField* pnlEmployee::McareWages() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("McareWages"));
}

TextField* pnlEmployee::McareTax() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("McareTax"));
}

TextField* pnlEmployee::SSTips() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("SSTips"));
}

TextField* pnlEmployee::DepCare() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("DepCare"));
}

TextField* pnlEmployee::Sec457() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Sec457"));
}

TextField* pnlEmployee::NQPD() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("NQPD"));
}

TextField* pnlEmployee::AllocTips() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("AllocTips"));
}

TextField* pnlEmployee::UncolTips() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("UncolTips"));
}

TextField* pnlEmployee::Inc409A() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Inc409A"));
}

// The three check boxes sit between the identity fields and the amount grid in focus order, at 12
// to 14.
QCheckBox* pnlEmployee::RetirePlan() const
{
    return PanelFactory::get<QCheckBox>(*this, QStringLiteral("RetirePlan"));
}

QCheckBox* pnlEmployee::Statutory() const
{
    return PanelFactory::get<QCheckBox>(*this, QStringLiteral("Statutory"));
}

QCheckBox* pnlEmployee::ThirdParty() const
{
    return PanelFactory::get<QCheckBox>(*this, QStringLiteral("ThirdParty"));
}

// Id holds the rowid of the employee shown. When it is empty there is no stored row: Save then
// uses 0, which matches no row, and Delete presses Add once Save has cleared it.
TextField* pnlEmployee::Id() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Id"));
}

TextField* pnlEmployee::k401() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("k401"));
}

TextField* pnlEmployee::b403() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("b403"));
}

TextField* pnlEmployee::k408() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("k408"));
}

TextField* pnlEmployee::b457() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("b457"));
}

TextField* pnlEmployee::c501() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("c501"));
}

TextField* pnlEmployee::TermLife() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("TermLife"));
}

TextField* pnlEmployee::Simple() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Simple"));
}

TextField* pnlEmployee::Stock() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Stock"));
}

TextField* pnlEmployee::NonTaxCombat() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("NonTaxCombat"));
}

TextField* pnlEmployee::Roth401k() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Roth401k"));
}

TextField* pnlEmployee::Roth403b() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Roth403b"));
}

TextField* pnlEmployee::a409() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("a409"));
}

TextField* pnlEmployee::HealthCoverage() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("HealthCoverage"));
}

TextField* pnlEmployee::HealthSavings() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("HealthSavings"));
}

TextField* pnlEmployee::MedSav() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("MedSav"));
}

TextField* pnlEmployee::Adoption() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Adoption"));
}

TextField* pnlEmployee::Roth457() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Roth457"));
}

TextField* pnlEmployee::QualEquity() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("QualEquity"));
}

TextField* pnlEmployee::AggDefer() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("AggDefer"));
}

TextField* pnlEmployee::SmallEmpHealth() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("SmallEmpHealth"));
}

// Add disables itself when pressed; only Save turns it back on.
PushButton* pnlEmployee::btnEmpAdd() const
{
    return PanelFactory::get<PushButton>(*this, QStringLiteral("btnEmpAdd"));
}

PushButton* pnlEmployee::btnEmpDel() const
{
    return PanelFactory::get<PushButton>(*this, QStringLiteral("btnEmpDel"));
}

// Delete also hands this button to pressSaveToDelete along with the edit mode.
PushButton* pnlEmployee::btnSave() const
{
    return PanelFactory::get<PushButton>(*this, QStringLiteral("btnSave"));
}

TextField* pnlEmployee::McaidWaiver() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("McaidWaiver"));
}

// Country, ForeignState and ForeignPostCode are plain text fields: their limits of 2, 23 and 15
// keep them out of amountNames.
TextField* pnlEmployee::Country() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Country"));
}

TextField* pnlEmployee::ForeignState() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("ForeignState"));
}

TextField* pnlEmployee::ForeignPostCode() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("ForeignPostCode"));
}

// This amount and UncolMcareLifeIns carry tooltips with their full names, while their captions are
// abbreviated.
TextField* pnlEmployee::UncolSSLifeIns() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("UncolSSLifeIns"));
}

TextField* pnlEmployee::UncolMcareLifeIns() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("UncolMcareLifeIns"));
}

TextField* pnlEmployee::RetireFund() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("RetireFund"));
}

// The Puerto Rico amounts fill grid row 7 from column 2 to 6 and row 8 column 1, and each carries
// a tooltip with its full name.
TextField* pnlEmployee::PRTaxWages() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("PRTaxWages"));
}

TextField* pnlEmployee::PRComm() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("PRComm"));
}

TextField* pnlEmployee::PRAllow() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("PRAllow"));
}

TextField* pnlEmployee::PRTips() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("PRTips"));
}

TextField* pnlEmployee::PRTtlWages() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("PRTtlWages"));
}

TextField* pnlEmployee::PRTax() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("PRTax"));
}

TextField* pnlEmployee::ISWages() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("ISWages"));
}

// ISWages and ISTax, at row 8 columns 2 and 3, are the last amounts in focus order, at 58 and 59,
// before the buttons from 100.
TextField* pnlEmployee::ISTax() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("ISTax"));
}
