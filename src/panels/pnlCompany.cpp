/*
 * Lays out the employer panel from one constant table and reaches each control by name. The table
 * gives every control its kind, name and geometry and, for text fields, a length limit, an
 * optional hint and a focus position. The constructor hands the whole table to
 * PanelFactory::build, and each accessor then looks its control up again by the same name on every
 * call. Focus runs through the ten visible fields in table order, 0 to 9, while the hidden Id
 * field sits apart at 17.
 */
#include "panels/pnlCompany.h"

#include "panels/PanelFactory.h"
#include "panels/TextField.h"

#include <QLabel>

namespace
{
using K = ControlKind;

// clang-format off
constexpr ControlDesign kControls[] = {
    {.kind = K::TextField, .name = "CompanyName", .geometry = {10, 62, 405, 22}, .maxLength = 75, .tabOrder = 0},
    {.kind = K::TextField, .name = "Add1", .geometry = {10, 113, 405, 22}, .maxLength = 75, .tabOrder = 1},
    {.kind = K::TextField, .name = "Add2", .geometry = {10, 139, 405, 22}, .maxLength = 75, .tabOrder = 2},
    {.kind = K::TextField, .name = "City", .geometry = {10, 191, 207, 22}, .maxLength = 30, .hint = "City", .tabOrder = 3},
    {.kind = K::TextField, .name = "State", .geometry = {221, 191, 31, 22}, .maxLength = 2, .hint = "State", .tabOrder = 4},
    {.kind = K::TextField, .name = "Zip", .geometry = {256, 191, 70, 22}, .maxLength = 5, .hint = "Zip", .tabOrder = 5},
    {.kind = K::TextField, .name = "Phone", .geometry = {10, 242, 140, 22}, .maxLength = 15, .tabOrder = 6},
    {.kind = K::TextField, .name = "FederalId", .geometry = {162, 242, 124, 22}, .maxLength = 10, .tabOrder = 7},
    {.kind = K::TextField, .name = "StateTaxId", .geometry = {10, 293, 140, 22}, .maxLength = 20, .tabOrder = 8},
    {.kind = K::TextField, .name = "SSN", .geometry = {162, 293, 124, 22}, .maxLength = 13, .tabOrder = 9, .pattern = kSsnPattern},
    {.kind = K::Label, .name = "Label1", .caption = "Company Name", .geometry = {10, 38, 100, 20}, .bold = true},
    {.kind = K::Label, .name = "Label2", .caption = "Address", .geometry = {10, 89, 100, 20}, .bold = true},
    {.kind = K::Label, .name = "Label3", .caption = "City, State, Zip", .geometry = {10, 167, 100, 20}, .bold = true},
    {.kind = K::Label, .name = "Label4", .caption = "Phone", .geometry = {10, 218, 100, 20}},
    {.kind = K::Label, .name = "Label5", .caption = "Federal ID", .geometry = {162, 218, 100, 20}},
    {.kind = K::Label, .name = "Label6", .caption = "State ID", .geometry = {10, 269, 100, 20}},
    {.kind = K::Label, .name = "Label7", .caption = "SSN", .geometry = {162, 269, 100, 20}},
    {.kind = K::TextField, .name = "Id", .geometry = {359, 89, 56, 22}, .tabOrder = 17, .hidden = true, .background = 0xFFFFFB00},
    {.kind = K::Label, .name = "Label8", .caption = "Employer", .geometry = {10, 10, 100, 20}, .bold = true, .underline = true},
};
// clang-format on
} // namespace

// Building in the constructor means every name in kControls exists before any accessor can run; an
// accessor whose name is not in the table throws rather than returning null.
pnlCompany::pnlCompany(QWidget* parent)
    : BoundPanel(parent)
{
    PanelFactory::build(*this, design());
}

// Static, so the size and controls can be read without an instance; kControls has static storage,
// so whatever the returned design keeps of it stays valid for the whole run.
PanelDesign pnlCompany::design()
{
    return {QSize(425, 325), kControls};
}

// The string must match the table's name exactly; renaming an entry in kControls breaks this
// lookup only at run time, not at compile time.
TextField* pnlCompany::CompanyName() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("CompanyName"));
}

TextField* pnlCompany::Add1() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Add1"));
}

TextField* pnlCompany::Add2() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Add2"));
}

TextField* pnlCompany::City() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("City"));
}

// The table gives State a limit of 2 and Zip a limit of 5, the smallest on this panel.
TextField* pnlCompany::State() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("State"));
}

TextField* pnlCompany::Zip() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Zip"));
}

TextField* pnlCompany::Phone() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Phone"));
}

TextField* pnlCompany::FederalId() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("FederalId"));
}

TextField* pnlCompany::StateTaxId() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("StateTaxId"));
}

// SSN is the only entry in this table with a pattern, kSsnPattern, on top of its limit of 13.
TextField* pnlCompany::SSN() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("SSN"));
}

// The labels are captions only: Label1 to Label3 are bold, and Label4 to Label7 are plain.
QLabel* pnlCompany::Label1() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label1"));
}

QLabel* pnlCompany::Label2() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label2"));
}

QLabel* pnlCompany::Label3() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label3"));
}

QLabel* pnlCompany::Label4() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label4"));
}

QLabel* pnlCompany::Label5() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label5"));
}

QLabel* pnlCompany::Label6() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label6"));
}

QLabel* pnlCompany::Label7() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label7"));
}

// Id is the one hidden field, with a background value of its own and focus position 17, after
// every visible field.
TextField* pnlCompany::Id() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Id"));
}

// Label8 is the bold, underlined Employer heading at the top of the panel, placed last in the
// table.
QLabel* pnlCompany::Label8() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label8"));
}
