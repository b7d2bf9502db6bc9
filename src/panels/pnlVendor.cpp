/*
 * Builds the payee panel in a set order: lay out the control table, turn twenty text fields into
 * AmountField inputs, fill three code popups, connect the button and popup handlers, then set the
 * opening state. The popups are filled before hookHandlers runs. Event_Opening runs last, after
 * the handlers exist. ListQuery feeds a name list of all payees, and LoadQuery reads one payee by
 * rowid. The stored TIN type and combined Fed/State code sit in hidden carrier fields, separate
 * from the i_TINType and i_FedStCd popups the user picks from. Each accessor looks its control up
 * by name through PanelFactory on every call; lblBox and box build that name from a box suffix.
 */
#include "panels/pnlVendor.h"

#include "panels/AmountField.h"
#include "panels/PanelFactory.h"
#include "panels/TextField.h"
#include "panels/pnlVendorCodes.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"

#include <QCheckBox>
#include <QLabel>

namespace
{
using K = ControlKind;
// Background of the three hidden carrier fields: Id, TINType and CombineFedStateCd.
constexpr QRgb kCarrier = 0xFFFFFB00;
// Amounts take 13 typed characters: ten whole digits, the point and two cents; ten whole digits and two cents are
// the twelve positions of an amount in the B record.
constexpr int kAmountLength = 13;
// Passed together with kAmountLength to AmountField::attach for all twenty names in kAmounts, so
// every amount field gets the same limits.
constexpr int kAmountWholeDigits = 10;

// clang-format off
constexpr ControlDesign kControls[] = {
    // Data fields, in the order the binding walks them.
    {.kind = K::TextField, .name = "BoxB", .geometry = {244, 394, 104, 22}, .hint = "Box B", .tabOrder = 22},
    {.kind = K::TextField, .name = "Name2", .geometry = {10, 63, 472, 22}, .maxLength = 40, .tabOrder = 1},
    {.kind = K::TextField, .name = "Box7", .geometry = {244, 334, 104, 22}, .hint = "Box 7", .tabOrder = 18},
    {.kind = K::TextField, .name = "AccountNo", .geometry = {82, 200, 202, 22}, .maxLength = 20, .tabOrder = 10},
    {.kind = K::TextField, .name = "Box5", .geometry = {244, 304, 104, 22}, .hint = "Box 5", .tabOrder = 16},
    {.kind = K::TextField, .name = "Box4", .geometry = {590, 274, 104, 22}, .hint = "Box 4", .tabOrder = 15},
    {.kind = K::TextField, .name = "Zip", .geometry = {272, 155, 59, 22}, .maxLength = 9, .hint = "Zip", .tabOrder = 5},
    {.kind = K::TextField, .name = "Box3", .geometry = {244, 274, 104, 22}, .hint = "Box 3", .tabOrder = 14},
    {.kind = K::TextField, .name = "Box6", .geometry = {590, 304, 104, 22}, .hint = "Box 6", .tabOrder = 17},
    {.kind = K::TextField, .name = "Box9", .geometry = {244, 364, 104, 22}, .hint = "Box 9", .tabOrder = 20},
    {.kind = K::TextField, .name = "BoxA", .geometry = {590, 364, 104, 22}, .hint = "Box A", .tabOrder = 21},
    {.kind = K::TextField, .name = "BoxG", .geometry = {590, 454, 104, 22}, .hint = "Box G", .tabOrder = 27},
    {.kind = K::TextField, .name = "BoxF", .geometry = {244, 454, 104, 22}, .hint = "Box F", .tabOrder = 26},
    {.kind = K::TextField, .name = "BoxE", .geometry = {590, 424, 104, 22}, .hint = "Box E", .tabOrder = 25},
    {.kind = K::TextField, .name = "BoxC", .geometry = {590, 394, 104, 22}, .hint = "Box C", .tabOrder = 23},
    {.kind = K::TextField, .name = "ForeignCountry", .geometry = {200, 574, 494, 22}, .maxLength = 40, .tabOrder = 34},
    {.kind = K::TextField, .name = "CUSIP", .geometry = {590, 544, 104, 22}, .maxLength = 13, .tabOrder = 33},
    {.kind = K::TextField, .name = "BoxH", .geometry = {244, 484, 104, 22}, .hint = "Box H", .tabOrder = 28},
    {.kind = K::TextField, .name = "BoxJ", .geometry = {590, 484, 104, 22}, .hint = "Box J", .tabOrder = 29},
    {.kind = K::TextField, .name = "StateIncomeTax", .geometry = {244, 514, 104, 22}, .tabOrder = 30},
    {.kind = K::TextField, .name = "LocalIncomeTax", .geometry = {590, 514, 104, 22}, .tabOrder = 31},
    {.kind = K::TextField, .name = "Addr", .geometry = {10, 110, 472, 22}, .maxLength = 40, .tabOrder = 2},
    {.kind = K::TextField, .name = "TIN", .geometry = {339, 155, 83, 22}, .maxLength = 9, .tabOrder = 6},
    {.kind = K::TextField, .name = "Name1", .geometry = {10, 36, 472, 22}, .maxLength = 40, .tabOrder = 0},
    {.kind = K::TextField, .name = "State", .geometry = {231, 155, 36, 22}, .maxLength = 2, .hint = "State", .tabOrder = 4},
    {.kind = K::TextField, .name = "Box1", .geometry = {244, 244, 104, 22}, .hint = "Box 1", .tabOrder = 12},
    {.kind = K::TextField, .name = "City", .geometry = {10, 155, 208, 22}, .maxLength = 40, .hint = "City", .tabOrder = 3},
    {.kind = K::TextField, .name = "Box2", .geometry = {590, 244, 104, 22}, .hint = "Box 2", .tabOrder = 13},
    {.kind = K::TextField, .name = "Box8", .geometry = {590, 334, 104, 22}, .hint = "Box 8", .tabOrder = 19},
    {.kind = K::TextField, .name = "BoxD", .geometry = {244, 424, 104, 22}, .hint = "Box D", .tabOrder = 24},
    // Indicators, captions and the corrected-return popup.
    {.kind = K::CheckBox, .name = "s_TIN2", .caption = "TIN 2", .geometry = {323, 604, 71, 22}, .tabOrder = 36},
    {.kind = K::CheckBox, .name = "s_DirectSales", .caption = "Direct Sales", .geometry = {200, 604, 100, 22}, .tabOrder = 35},
    {.kind = K::Label, .name = "Label1", .caption = "Name", .geometry = {10, 14, 54, 20}, .bold = true},
    {.kind = K::Label, .name = "Label2", .caption = "Address", .geometry = {10, 89, 64, 20}, .bold = true},
    {.kind = K::Label, .name = "Label7", .caption = "TIN Type", .geometry = {427, 133, 65, 20}},
    {.kind = K::Label, .name = "Label8", .caption = "Account No.", .geometry = {82, 178, 80, 20}},
    {.kind = K::Label, .name = "lblB1", .caption = "Box 1", .geometry = {10, 244, 226, 22}},
    {.kind = K::Label, .name = "lblB2", .caption = "Box 2", .geometry = {360, 244, 226, 22}},
    {.kind = K::Label, .name = "lblB3", .caption = "Box 3", .geometry = {10, 274, 226, 22}},
    {.kind = K::Label, .name = "lblB4", .caption = "Box 4", .geometry = {360, 274, 226, 22}},
    {.kind = K::Label, .name = "lblB5", .caption = "Box 5", .geometry = {10, 304, 226, 22}},
    {.kind = K::Label, .name = "lblB6", .caption = "Box 6", .geometry = {360, 304, 226, 22}},
    {.kind = K::Label, .name = "lblB7", .caption = "Box 7", .geometry = {10, 334, 226, 22}},
    {.kind = K::Label, .name = "lblB8", .caption = "Box 8", .geometry = {360, 334, 226, 22}},
    {.kind = K::Label, .name = "lblB9", .caption = "Box 9", .geometry = {10, 364, 226, 22}},
    {.kind = K::Label, .name = "lblBA", .caption = "Box A", .geometry = {360, 364, 226, 22}},
    {.kind = K::Label, .name = "lblBB", .caption = "Box B", .geometry = {10, 394, 226, 22}},
    {.kind = K::Label, .name = "lblBC", .caption = "Box C", .geometry = {360, 394, 226, 22}},
    {.kind = K::Label, .name = "lblBD", .caption = "Box D", .geometry = {10, 424, 226, 22}},
    {.kind = K::Label, .name = "lblBE", .caption = "Box E", .geometry = {360, 424, 226, 22}},
    {.kind = K::Label, .name = "lblBF", .caption = "Box F", .geometry = {10, 454, 226, 22}},
    {.kind = K::Label, .name = "lblBG", .caption = "Box G", .geometry = {360, 454, 226, 22}},
    {.kind = K::Label, .name = "lblBH", .caption = "Box H", .geometry = {10, 484, 226, 22}},
    {.kind = K::Label, .name = "lblBJ", .caption = "Box J", .geometry = {360, 484, 226, 22}},
    {.kind = K::Label, .name = "lblForCou", .caption = "Foreign Country", .geometry = {10, 574, 100, 22}},
    {.kind = K::Label, .name = "lblCUSIP", .caption = "CUSIP", .geometry = {360, 544, 226, 22}},
    {.kind = K::Label, .name = "lblStateTax", .caption = "State Tax", .geometry = {10, 514, 226, 22}},
    {.kind = K::Label, .name = "lblLocalTax", .caption = "Local Tax", .geometry = {360, 514, 226, 22}},
    {.kind = K::Label, .name = "lblFedState", .caption = "Fed/State", .geometry = {10, 544, 65, 22}},
    {.kind = K::Popup, .name = "CorReturnInd", .geometry = {10, 200, 65, 22}, .tabOrder = 9},
    // Code popups, remaining captions, buttons and the hidden carriers.
    {.kind = K::Popup, .name = "i_TINType", .geometry = {427, 155, 65, 22}, .tabOrder = 7},
    {.kind = K::Label, .name = "Label6", .caption = "TIN", .geometry = {339, 133, 40, 20}, .bold = true},
    {.kind = K::Label, .name = "Label5", .caption = "Corrected", .geometry = {10, 179, 67, 20}, .bold = true},
    {.kind = K::CheckBox, .name = "s_FATCA", .caption = "FATCA", .geometry = {406, 604, 81, 22}, .tabOrder = 37},
    {.kind = K::Popup, .name = "i_FedStCd", .geometry = {200, 544, 148, 22}, .tabOrder = 32},
    {.kind = K::Label, .name = "Label33", .caption = "City, State, Zip", .geometry = {10, 133, 100, 20}, .bold = true},
    {.kind = K::PushButton, .name = "btnSave", .caption = "Save", .geometry = {604, 20, 80, 20}, .tabOrder = 38},
    {.kind = K::TextField, .name = "TINType", .geometry = {515, 36, 16, 22}, .hidden = true, .background = kCarrier},
    {.kind = K::TextField, .name = "CombineFedStateCd", .geometry = {535, 36, 16, 22}, .hidden = true, .background = kCarrier},
    {.kind = K::CheckBox, .name = "s_ForeignInd", .caption = "Foreign Indicator", .geometry = {296, 200, 137, 20}, .tabOrder = 11},
    {.kind = K::PushButton, .name = "btnAdd", .caption = "Add", .geometry = {604, 52, 80, 20}, .tabOrder = 39},
    {.kind = K::PushButton, .name = "btnDelete", .caption = "Delete", .geometry = {604, 84, 80, 20}, .tabOrder = 40},
    {.kind = K::TextField, .name = "Id", .geometry = {499, 36, 16, 22}, .hidden = true, .background = kCarrier},
};
// clang-format on

constexpr const char* kAmounts[]
    = {"Box1", "Box2", "Box3", "Box4", "Box5", "Box6", "Box7", "Box8", "Box9",           "BoxA",
       "BoxB", "BoxC", "BoxD", "BoxE", "BoxF", "BoxG", "BoxH", "BoxJ", "StateIncomeTax", "LocalIncomeTax"};
} // namespace

// ORDER BY Name sorts on the Name1 alias, so a row whose Name1 is "B" lists before one whose Name1
// is "C". Each row carries its rowid as Id.
const QString pnlVendor::ListQuery = QStringLiteral("SELECT rowid AS Id, Name1 AS Name FROM Vendor ORDER BY Name");
// The single ? is the payee's rowid, so at most one row comes back. The TIN type column is named
// TINType, matching the hidden carrier rather than the i_TINType popup. Likewise CombineFedStateCd
// matches its carrier, not i_FedStCd.
const QString pnlVendor::LoadQuery = QStringLiteral(
    "SELECT rowid AS Id, CorReturnInd, TINType, TIN, AccountNo, Box1, Box2, Box3, Box4, Box5, Box6, Box7, Box8, "
    "Box9, BoxA, BoxB, BoxC, BoxD, BoxE, BoxF, BoxG, BoxH, BoxJ, ForeignInd, Name1, Name2, Addr, City, State, Zip, "
    "TIN2, ForeignCountry, DirectSales, CUSIP, FATCA, StateIncomeTax, LocalIncomeTax, CombineFedStateCd "
    "FROM Vendor WHERE rowid = ?");

pnlVendor::pnlVendor(QWidget* parent)
    : BoundPanel(parent)
{
    setObjectName(QStringLiteral("pnlVendor"));
    // Builds every control in kControls on a 704 by 646 panel. The lookups that follow find
    // controls by these names, so they must come after it.
    PanelFactory::build(*this, {QSize(704, 646), kControls});
    // Every name in kAmounts has a TextField entry in kControls, so each lookup finds a field.
    // StateIncomeTax and LocalIncomeTax get the same limits as the numbered and lettered boxes.
    for (const char* name : kAmounts) {
        AmountField::attach(
            PanelFactory::get<TextField>(*this, QLatin1String(name)), kAmountLength, kAmountWholeDigits);
    }
    // The first row is an empty string, so index 0 gives a blank choice besides the two letter
    // codes. Event_Opening still starts this popup with no row selected.
    CorReturnInd()->AddRows({QString(), QStringLiteral("G"), QStringLiteral("C")});
    // Row texts come from pnlVendorCodes; which code each row stands for is not set in this file.
    i_TINType()->AddRows(pnlVendorCodes::tinTypeRows());
    // Filled here, before hookHandlers connects i_FedStCd, so adding these rows runs no handler.
    i_FedStCd()->AddRows(pnlVendorCodes::fedStateRows());
    // The popups are filled before the handlers are hooked, so filling them writes no code.
    hookHandlers();
    // Runs after hookHandlers, so the -1 selections it makes reach the i_TINType and i_FedStCd
    // handlers whenever they change the current index.
    Event_Opening();
}

pnlVendor::~pnlVendor() = default;

// Sets the opening state: all three popups unselected and the hidden carriers parked out of the
// way.
void pnlVendor::Event_Opening()
{
    i_FedStCd()->setSelectedRowIndex(-1);
    i_TINType()->setSelectedRowIndex(-1);
    // No handler is connected to CorReturnInd, so clearing its selection runs no code beyond the
    // popup itself.
    CorReturnInd()->setSelectedRowIndex(-1);
    // The carriers become visible with every arrangement (it shows all data controls), so they are parked as one
    // 1-pixel strip at the right end of Name1, where they show no text.
    for (TextField* carrier : {Id(), TINType(), CombineFedStateCd()}) {
        // x 482 is the right edge of Name1 (10 + 472) and y 36 is its top, so all three carriers
        // stack on one spot at the end of that field.
        carrier->move(482, 36);
    }
    for (TextField* carrier : {Id(), TINType(), CombineFedStateCd()}) {
        // Width 1 with the table height of 22 kept leaves each carrier one pixel wide over that
        // spot.
        carrier->resize(1, carrier->height());
    }
}

// Called once from the constructor, after the popups are filled. Qt allows duplicate connections
// by default, so calling it again would run each handler twice per signal.
void pnlVendor::hookHandlers()
{
    // currentIndexChanged fires for changes made by code as well as by the user, including the -1
    // from Event_Opening.
    connect(i_TINType(), &QComboBox::currentIndexChanged, this, &pnlVendor::i_TINType_SelectionChanged);
    connect(i_FedStCd(), &QComboBox::currentIndexChanged, this, &pnlVendor::i_FedStCd_SelectionChanged);
    // The three buttons report through PushButton's own Pressed signal.
    connect(btnSave(), &PushButton::Pressed, this, &pnlVendor::btnSave_Pressed);
    connect(btnAdd(), &PushButton::Pressed, this, &pnlVendor::btnAdd_Pressed);
    connect(btnDelete(), &PushButton::Pressed, this, &pnlVendor::btnDelete_Pressed);
}

// clang-format off
TextField* pnlVendor::BoxB() const { return PanelFactory::get<TextField>(*this, QStringLiteral("BoxB")); }
// Second name line, limited to 40 characters like Name1.
TextField* pnlVendor::Name2() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Name2")); }
TextField* pnlVendor::Box7() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Box7")); }
// Limited to 20 characters.
TextField* pnlVendor::AccountNo() const { return PanelFactory::get<TextField>(*this, QStringLiteral("AccountNo")); }
TextField* pnlVendor::Box5() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Box5")); }
TextField* pnlVendor::Box4() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Box4")); }
// Up to 9 characters, so a nine-digit ZIP+4 fits. It shares its row with City (40) and State (2).
TextField* pnlVendor::Zip() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Zip")); }
TextField* pnlVendor::Box3() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Box3")); }
TextField* pnlVendor::Box6() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Box6")); }
TextField* pnlVendor::Box9() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Box9")); }
TextField* pnlVendor::BoxA() const { return PanelFactory::get<TextField>(*this, QStringLiteral("BoxA")); }
TextField* pnlVendor::BoxG() const { return PanelFactory::get<TextField>(*this, QStringLiteral("BoxG")); }
TextField* pnlVendor::BoxF() const { return PanelFactory::get<TextField>(*this, QStringLiteral("BoxF")); }
TextField* pnlVendor::BoxE() const { return PanelFactory::get<TextField>(*this, QStringLiteral("BoxE")); }
TextField* pnlVendor::BoxC() const { return PanelFactory::get<TextField>(*this, QStringLiteral("BoxC")); }
// Limited to 40 characters. Its caption is lblForCou.
TextField* pnlVendor::ForeignCountry() const { return PanelFactory::get<TextField>(*this, QStringLiteral("ForeignCountry")); }
// Limited to 13 characters. It is not an amount field and is not listed in kAmounts.
TextField* pnlVendor::CUSIP() const { return PanelFactory::get<TextField>(*this, QStringLiteral("CUSIP")); }
TextField* pnlVendor::BoxH() const { return PanelFactory::get<TextField>(*this, QStringLiteral("BoxH")); }
TextField* pnlVendor::BoxJ() const { return PanelFactory::get<TextField>(*this, QStringLiteral("BoxJ")); }
// An amount field like the boxes, but its caption is lblStateTax, so lblBox cannot reach that
// caption and box() cannot reach this field.
TextField* pnlVendor::StateIncomeTax() const { return PanelFactory::get<TextField>(*this, QStringLiteral("StateIncomeTax")); }
TextField* pnlVendor::LocalIncomeTax() const { return PanelFactory::get<TextField>(*this, QStringLiteral("LocalIncomeTax")); }
TextField* pnlVendor::Addr() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Addr")); }
// At most nine characters, so a TIN typed with separators does not fit.
TextField* pnlVendor::TIN() const { return PanelFactory::get<TextField>(*this, QStringLiteral("TIN")); }
TextField* pnlVendor::Name1() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Name1")); }
TextField* pnlVendor::State() const { return PanelFactory::get<TextField>(*this, QStringLiteral("State")); }
TextField* pnlVendor::Box1() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Box1")); }
TextField* pnlVendor::City() const { return PanelFactory::get<TextField>(*this, QStringLiteral("City")); }
TextField* pnlVendor::Box2() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Box2")); }
TextField* pnlVendor::Box8() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Box8")); }
TextField* pnlVendor::BoxD() const { return PanelFactory::get<TextField>(*this, QStringLiteral("BoxD")); }
// Indicator box whose LoadQuery column is TIN2.
QCheckBox* pnlVendor::s_TIN2() const { return PanelFactory::get<QCheckBox>(*this, QStringLiteral("s_TIN2")); }
QCheckBox* pnlVendor::s_DirectSales() const { return PanelFactory::get<QCheckBox>(*this, QStringLiteral("s_DirectSales")); }
QLabel* pnlVendor::Label1() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("Label1")); }
QLabel* pnlVendor::Label2() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("Label2")); }
QLabel* pnlVendor::Label7() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("Label7")); }
QLabel* pnlVendor::Label8() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("Label8")); }
// Prefixes "lblB": lblBox("7") finds lblB7 and lblBox("J") finds lblBJ. The Foreign Country,
// CUSIP, tax and Fed/State captions have other names and are reached through their own accessors.
QLabel* pnlVendor::lblBox(const QString& box) const { return PanelFactory::get<QLabel>(*this, QStringLiteral("lblB") + box); }
QLabel* pnlVendor::lblForCou() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("lblForCou")); }
QLabel* pnlVendor::lblCUSIP() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("lblCUSIP")); }
QLabel* pnlVendor::lblStateTax() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("lblStateTax")); }
QLabel* pnlVendor::lblLocalTax() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("lblLocalTax")); }
// Enabled and disabled together with i_FedStCd by the 1099 parameter panel's Federal/State box.
QLabel* pnlVendor::lblFedState() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("lblFedState")); }
// Holds the rows "", "G" and "C", added in the constructor, and has no handler in this panel.
PopupMenu* pnlVendor::CorReturnInd() const { return PanelFactory::get<PopupMenu>(*this, QStringLiteral("CorReturnInd")); }
// The visible TIN type choice. The value LoadQuery reads sits in the hidden TINType field.
PopupMenu* pnlVendor::i_TINType() const { return PanelFactory::get<PopupMenu>(*this, QStringLiteral("i_TINType")); }
QLabel* pnlVendor::Label6() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("Label6")); }
QLabel* pnlVendor::Label5() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("Label5")); }
QCheckBox* pnlVendor::s_FATCA() const { return PanelFactory::get<QCheckBox>(*this, QStringLiteral("s_FATCA")); }
// Usable only while the 1099 parameter panel's Federal/State box is ticked. Its stored value sits
// in the hidden CombineFedStateCd field.
PopupMenu* pnlVendor::i_FedStCd() const { return PanelFactory::get<PopupMenu>(*this, QStringLiteral("i_FedStCd")); }
QLabel* pnlVendor::Label33() const { return PanelFactory::get<QLabel>(*this, QStringLiteral("Label33")); }
PushButton* pnlVendor::btnSave() const { return PanelFactory::get<PushButton>(*this, QStringLiteral("btnSave")); }
// Hidden carrier for the TINType column. Event_Opening parks it one pixel wide at the end of
// Name1.
TextField* pnlVendor::TINType() const { return PanelFactory::get<TextField>(*this, QStringLiteral("TINType")); }
// Hidden carrier for the CombineFedStateCd column. When the user unticks the 1099 panel's
// Federal/State box, that column is nulled for every payee. The shown payee's value is then
// cleared through ownWriteToShownRecord.
TextField* pnlVendor::CombineFedStateCd() const { return PanelFactory::get<TextField>(*this, QStringLiteral("CombineFedStateCd")); }
QCheckBox* pnlVendor::s_ForeignInd() const { return PanelFactory::get<QCheckBox>(*this, QStringLiteral("s_ForeignInd")); }
PushButton* pnlVendor::btnAdd() const { return PanelFactory::get<PushButton>(*this, QStringLiteral("btnAdd")); }
PushButton* pnlVendor::btnDelete() const { return PanelFactory::get<PushButton>(*this, QStringLiteral("btnDelete")); }
// Hidden carrier for the rowid that LoadQuery returns as Id.
TextField* pnlVendor::Id() const { return PanelFactory::get<TextField>(*this, QStringLiteral("Id")); }
// Prefixes "Box": box("1") finds Box1 and box("A") finds BoxA. StateIncomeTax, LocalIncomeTax and
// the other data fields are not reachable through it.
TextField* pnlVendor::box(const QString& box) const { return PanelFactory::get<TextField>(*this, QStringLiteral("Box") + box); }
// clang-format on
