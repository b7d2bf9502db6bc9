/*
 * Builds the preparer panel from a fixed control table and gives one accessor per control, each
 * finding its widget by name through PanelFactory on every call. Construction connects no
 * handlers. design() exposes the 425 by 323 size and the table as a static value.
 */
#include "panels/pnlPreparer.h"

#include "panels/PanelFactory.h"
#include "panels/TextField.h"

#include <QLabel>

namespace
{
using K = ControlKind;

// clang-format off
constexpr ControlDesign kControls[] = {
    {.kind = K::TextField, .name = "Preparer", .geometry = {10, 62, 405, 22}, .maxLength = 75, .tabOrder = 0},
    {.kind = K::TextField, .name = "Add1", .geometry = {10, 113, 405, 22}, .maxLength = 75, .tabOrder = 1},
    {.kind = K::TextField, .name = "Add2", .geometry = {10, 139, 405, 22}, .maxLength = 75, .tabOrder = 2},
    {.kind = K::TextField, .name = "City", .geometry = {10, 191, 207, 22}, .maxLength = 30, .hint = "City", .tabOrder = 3},
    {.kind = K::TextField, .name = "State", .geometry = {220, 191, 31, 22}, .maxLength = 2, .hint = "State", .tabOrder = 4},
    {.kind = K::TextField, .name = "Zip", .geometry = {254, 191, 70, 22}, .maxLength = 5, .hint = "Zip", .tabOrder = 5},
    {.kind = K::TextField, .name = "Email", .geometry = {10, 242, 405, 22}, .maxLength = 40, .tabOrder = 6},
    {.kind = K::TextField, .name = "Phone", .geometry = {10, 293, 139, 22}, .maxLength = 15, .tabOrder = 7},
    {.kind = K::TextField, .name = "EIN", .geometry = {161, 293, 102, 22}, .maxLength = 10, .tabOrder = 8},
    {.kind = K::TextField, .name = "PIN", .geometry = {275, 293, 102, 22}, .maxLength = 8, .tabOrder = 9},
    {.kind = K::Label, .name = "Label1", .caption = "Preparer Name", .geometry = {10, 38, 100, 20}, .bold = true},
    {.kind = K::Label, .name = "Label2", .caption = "Address", .geometry = {10, 89, 100, 20}, .bold = true},
    {.kind = K::Label, .name = "Label4", .caption = "City, State, Zip", .geometry = {10, 167, 115, 20}, .bold = true},
    {.kind = K::Label, .name = "Label5", .caption = "Phone", .geometry = {10, 269, 100, 20}, .bold = true},
    {.kind = K::Label, .name = "Label6", .caption = "EIN", .geometry = {161, 269, 100, 20}, .bold = true},
    {.kind = K::Label, .name = "Label7", .caption = "SSA BSO User ID", .geometry = {275, 269, 111, 20}, .bold = true},
    {.kind = K::Label, .name = "Label8", .caption = "Email", .geometry = {10, 218, 100, 20}},
    {.kind = K::TextField, .name = "Id", .geometry = {376, 87, 39, 22}, .tabOrder = 18, .hidden = true, .background = 0xFFFFFB00},
    {.kind = K::Label, .name = "Label9", .caption = "Preparer", .geometry = {10, 10, 100, 20}, .bold = true, .underline = true},
    {.kind = K::Label, .name = "Label10", .caption = "Bold = REQUIRED!", .geometry = {294, 10, 121, 20}, .bold = true, .textColor = 0xFF0433FF, .alignment = Qt::AlignRight | Qt::AlignVCenter},
};
// clang-format on
} // namespace

// Only builds the controls from design(); no signals are connected.
pnlPreparer::pnlPreparer(QWidget* parent)
    : BoundPanel(parent)
{
    PanelFactory::build(*this, design());
}

// Static, so the layout can be read without constructing the panel.
PanelDesign pnlPreparer::design()
{
    return {QSize(425, 323), kControls};
}

TextField* pnlPreparer::Preparer() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Preparer"));
}

TextField* pnlPreparer::Add1() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Add1"));
}

TextField* pnlPreparer::Add2() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Add2"));
}

// City, State and Zip share one row and one caption (Label4). Each field carries its own hint text
// naming its part.
TextField* pnlPreparer::City() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("City"));
}

// At most two characters.
TextField* pnlPreparer::State() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("State"));
}

// At most five characters, so a nine-digit ZIP+4 does not fit here. The payee panel's Zip allows
// nine.
TextField* pnlPreparer::Zip() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Zip"));
}

// Its caption, Label8, is the one field caption that is not bold, so Email is not marked as
// required.
TextField* pnlPreparer::Email() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Email"));
}

TextField* pnlPreparer::Phone() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Phone"));
}

TextField* pnlPreparer::EIN() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("EIN"));
}

// Limited to 8 characters. Its caption, Label7, reads "SSA BSO User ID" rather than PIN.
TextField* pnlPreparer::PIN() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("PIN"));
}

QLabel* pnlPreparer::Label1() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label1"));
}

QLabel* pnlPreparer::Label2() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label2"));
}

// Caption over the shared City, State and Zip row.
QLabel* pnlPreparer::Label4() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label4"));
}

QLabel* pnlPreparer::Label5() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label5"));
}

QLabel* pnlPreparer::Label6() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label6"));
}

QLabel* pnlPreparer::Label7() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label7"));
}

QLabel* pnlPreparer::Label8() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label8"));
}

// Hidden field holding the row's Id, placed at the right end of the Address caption row.
TextField* pnlPreparer::Id() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Id"));
}

// Underlined bold heading at the top left. It titles the panel rather than labelling a field.
QLabel* pnlPreparer::Label9() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label9"));
}

// Right-aligned legend at the top right that states the bold-means-required convention. Its text
// colour is set in the table.
QLabel* pnlPreparer::Label10() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label10"));
}
