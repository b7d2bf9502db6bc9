/*
 * Builds the 1099 parameter panel from a fixed control table, fills its return-type popup from
 * Build1099ReturnType::all(), and connects the popup and the Federal/State box to their handlers.
 * The same Build1099ReturnType table drives three things: the popup rows, and both static lookups
 * between a row's text and its stored code. So a popup text can always be looked up as a code. The
 * constructor works in a set order: build the controls, fill the popup, connect the signals, then
 * let Event_Opening clear the selection. Every control accessor finds its widget by object name
 * through PanelFactory on each call and keeps no pointer.
 */
#include "panels/pnlParam1099.h"

#include "filing/window/Build1099ReturnType.h"
#include "panels/PanelFactory.h"
#include "panels/TextField.h"
#include "ui/PopupMenu.h"

#include <QCheckBox>
#include <QLabel>

#include <array>
#include <utility>

namespace
{
using K = ControlKind;
// Background given to the two hidden carrier fields, ReturnType and Id.
constexpr QRgb kCarrier = 0xFFFFFB00;

// clang-format off
constexpr ControlDesign kControls[] = {
    {.kind = K::TextField, .name = "PayYr", .geometry = {188, 48, 288, 22}, .maxLength = 4, .tabOrder = 1},
    {.kind = K::CheckBox, .name = "p_PriorYr", .caption = "Prior Year Indicator", .geometry = {20, 273, 156, 22}, .bold = true, .tabOrder = 9},
    {.kind = K::TextField, .name = "TransTIN", .geometry = {188, 76, 288, 22}, .maxLength = 10, .tabOrder = 2},
    {.kind = K::TextField, .name = "TransCtrlCd", .geometry = {188, 104, 288, 22}, .maxLength = 5, .tabOrder = 3},
    {.kind = K::TextField, .name = "ContactName", .geometry = {188, 132, 288, 22}, .maxLength = 40, .tabOrder = 4},
    {.kind = K::TextField, .name = "ContactPhone", .geometry = {188, 159, 288, 22}, .maxLength = 15, .tabOrder = 5},
    {.kind = K::TextField, .name = "ContactEmail", .geometry = {188, 186, 288, 22}, .maxLength = 50, .tabOrder = 6},
    {.kind = K::CheckBox, .name = "s_FedState", .caption = "Federal / State", .geometry = {20, 220, 116, 22}, .bold = true, .tabOrder = 7},
    {.kind = K::CheckBox, .name = "s_LastFilingInd", .caption = "Last Filing Indicator", .geometry = {20, 247, 145, 22}, .tabOrder = 8},
    {.kind = K::Popup, .name = "n_ReturnType", .geometry = {188, 20, 288, 22}, .tabOrder = 0},
    {.kind = K::CheckBox, .name = "s_ForeignInd", .caption = "Foreign Indicator", .geometry = {20, 299, 128, 22}, .tabOrder = 10},
    {.kind = K::CheckBox, .name = "s_TransAgentInd", .caption = "Transmitter Agent Indicator", .geometry = {20, 325, 205, 22}, .tabOrder = 11},
    {.kind = K::Label, .name = "Label1", .caption = "Pay Year", .geometry = {20, 48, 100, 22}, .bold = true},
    {.kind = K::Label, .name = "Label2", .caption = "Transmitter TIN", .geometry = {20, 76, 116, 22}, .bold = true},
    {.kind = K::Label, .name = "Label3", .caption = "Transmitter Control Code", .geometry = {20, 104, 168, 22}, .bold = true},
    {.kind = K::Label, .name = "Label4", .caption = "Contact Name", .geometry = {20, 132, 100, 22}, .bold = true},
    {.kind = K::Label, .name = "Label5", .caption = "Contact Phone", .geometry = {20, 159, 100, 22}, .bold = true},
    {.kind = K::Label, .name = "Label6", .caption = "Contact Email", .geometry = {20, 186, 100, 22}, .bold = true},
    {.kind = K::Label, .name = "Label7", .caption = "Return Type", .geometry = {20, 20, 100, 22}, .bold = true},
    {.kind = K::TextField, .name = "ReturnType", .geometry = {132, 20, 41, 22}, .hidden = true, .background = kCarrier},
    // Tab place 12 after the indicators, so "Test File Indicator" comes last.
    {.kind = K::CheckBox, .name = "t_TestInd", .caption = "Test File Indicator", .geometry = {266, 220, 143, 22}, .bold = true, .tabOrder = 12},
    {.kind = K::TextField, .name = "Id", .geometry = {132, 48, 44, 22}, .hidden = true, .background = kCarrier},
};
// clang-format on

} // namespace

// The query has no WHERE clause, so it returns every row of Params1099. rowid comes back as Id,
// which is the name of the hidden Id field.
const QString pnlParam1099::LoadQuery
    = QStringLiteral("SELECT rowid AS Id, PayYr, PriorYr, TransTIN, TransCtrlCd, ContactName, ContactPhone, "
                     "ContactEmail, FedState, ReturnType, ForeignInd, TransAgentInd, LastFilingInd, TestInd "
                     "FROM Params1099");

pnlParam1099::pnlParam1099(QWidget* parent)
    : BoundPanel(parent)
{
    setObjectName(QStringLiteral("pnlParam1099"));
    // Creates every control in kControls on a 485 by 367 panel. The accessors below look controls
    // up by these names, so they are used only after this call.
    PanelFactory::build(*this, {QSize(485, 367), kControls});
    // The forms and codes the 1099 builder files, so the popup can offer no other.
    for (const Build1099ReturnType& type : Build1099ReturnType::all()) {
        // The popup shows only each type's form text. The code that gets stored comes from
        // ReturnTypeCode once a row is chosen, and the row order follows all().
        n_ReturnType()->AddRow(QString::fromLatin1(type.form));
    }
    // Hooked after the rows exist, so filling the popup runs no handler.
    connect(n_ReturnType(), &QComboBox::currentIndexChanged, this, &pnlParam1099::n_ReturnType_SelectionChanged);
    // toggled fires on every change of the box, whether code or the user sets it, so the payee
    // controls also follow a load.
    connect(s_FedState(), &QCheckBox::toggled, this, &pnlParam1099::s_FedState_ValueChanged);
    // clicked fires only when the box is activated, not on setChecked, so a load never reaches the
    // handler that clears payee codes.
    connect(s_FedState(), &QCheckBox::clicked, this, &pnlParam1099::s_FedState_Clicked);
    // Runs after the connections. Its -1 selection reaches n_ReturnType_SelectionChanged, which
    // returns at once for an index below zero.
    Event_Opening();
}

pnlParam1099::~pnlParam1099() = default;

// Linear search over the type table with an exact, case-sensitive comparison. A text that differs
// only in case, or an empty text, matches nothing and gives an empty string. If two entries shared
// a form, the first would win.
QString pnlParam1099::ReturnTypeCode(const QString& returnType)
{
    for (const Build1099ReturnType& type : Build1099ReturnType::all()) {
        if (returnType == QLatin1String(type.form)) {
            return QString::fromLatin1(type.code);
        }
    }
    return QString();
}

// The reverse search, from code to form text. When this returns empty for a stored code,
// RestoreReturnType clears the popup selection instead of choosing a row.
QString pnlParam1099::ReturnTypeText(const QString& code)
{
    for (const Build1099ReturnType& type : Build1099ReturnType::all()) {
        if (code == QLatin1String(type.code)) {
            return QString::fromLatin1(type.form);
        }
    }
    return QString();
}

void pnlParam1099::Event_Opening()
{
    // Index -1 leaves no row selected. The hidden ReturnType field is left as it is.
    n_ReturnType()->setSelectedRowIndex(-1);
}

// clang-format off
TextField* pnlParam1099::PayYr() const { return PanelFactory::get<TextField>(*this, QStringLiteral("PayYr")); }
QCheckBox* pnlParam1099::p_PriorYr() const { return PanelFactory::get<QCheckBox>(*this, QStringLiteral("p_PriorYr")); }
TextField* pnlParam1099::TransTIN() const { return PanelFactory::get<TextField>(*this, QStringLiteral("TransTIN")); }
TextField* pnlParam1099::TransCtrlCd() const { return PanelFactory::get<TextField>(*this, QStringLiteral("TransCtrlCd")); }
TextField* pnlParam1099::ContactName() const { return PanelFactory::get<TextField>(*this, QStringLiteral("ContactName")); }
TextField* pnlParam1099::ContactPhone() const { return PanelFactory::get<TextField>(*this, QStringLiteral("ContactPhone")); }
TextField* pnlParam1099::ContactEmail() const { return PanelFactory::get<TextField>(*this, QStringLiteral("ContactEmail")); }
QCheckBox* pnlParam1099::s_FedState() const { return PanelFactory::get<QCheckBox>(*this, QStringLiteral("s_FedState")); }
QCheckBox* pnlParam1099::s_LastFilingInd() const { return PanelFactory::get<QCheckBox>(*this, QStringLiteral("s_LastFilingInd")); }
// Its rows are form texts only. The chosen code lives in the hidden ReturnType field, not in the
// popup.
PopupMenu* pnlParam1099::n_ReturnType() const { return PanelFactory::get<PopupMenu>(*this, QStringLiteral("n_ReturnType")); }
QCheckBox* pnlParam1099::s_ForeignInd() const { return PanelFactory::get<QCheckBox>(*this, QStringLiteral("s_ForeignInd")); }
QCheckBox* pnlParam1099::s_TransAgentInd() const { return PanelFactory::get<QCheckBox>(*this, QStringLiteral("s_TransAgentInd")); }
// Builds the control name from the number: Label(3) looks up "Label3", the Transmitter Control
// Code caption. kControls defines Label1 through Label7.
QLabel* pnlParam1099::Label(int number) const { return PanelFactory::get<QLabel>(*this, QStringLiteral("Label%1").arg(number)); }
// Hidden field holding the stored return-type code. The popup handler writes to it only when
// ReturnTypeCode finds a code for the chosen text.
TextField* pnlParam1099::ReturnType() const { return PanelFactory::get<TextField>(*this, QStringLiteral("ReturnType")); }
QCheckBox* pnlParam1099::t_TestInd() const { return PanelFactory::get<QCheckBox>(*this, QStringLiteral("t_TestInd")); }
// Hidden field that carries the rowid which LoadQuery returns as Id.
TextField* pnlParam1099::Id() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Id")); }
// clang-format on
