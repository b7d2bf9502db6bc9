/*
 * Builds the W-2 parameter panel from a fixed control table and exposes each control through an
 * accessor that finds it by name through PanelFactory on every call. The twelve captions named
 * Label1 form one indexed group, reached by index through PanelFactory::member. The Tax Year
 * caption stands apart as Label2. The constructor connects no handlers and adds no popup rows.
 * design() returns the size and table as a static value, so the layout can be read without a panel
 * instance.
 */
#include "panels/pnlParamW2.h"

#include "panels/PanelFactory.h"
#include "panels/TextField.h"
#include "ui/PopupMenu.h"

#include <QLabel>

namespace
{
using K = ControlKind;

// The length limits are the widths of the matching fields of the RA and RE records. The captions of the nine values
// a W-2 build requires are bold. Labels carry tab-order values too, but never take the focus.
// clang-format off
constexpr ControlDesign kControls[] = {
    {.kind = K::TextField, .name = "SubContactName", .geometry = {179, 20, 310, 22}, .maxLength = 27, .tabOrder = 0},
    {.kind = K::TextField, .name = "SubContactPhone", .geometry = {179, 52, 310, 22}, .maxLength = 15, .tabOrder = 1},
    {.kind = K::TextField, .name = "SubContactEmail", .geometry = {179, 86, 310, 22}, .maxLength = 40, .tabOrder = 2},
    {.kind = K::TextField, .name = "EmpContactName", .geometry = {179, 120, 310, 22}, .maxLength = 27, .tabOrder = 3},
    {.kind = K::TextField, .name = "EmpContactPhone", .geometry = {179, 154, 310, 22}, .maxLength = 15, .tabOrder = 4},
    {.kind = K::TextField, .name = "EmpContactEmail", .geometry = {179, 188, 310, 22}, .maxLength = 40, .tabOrder = 5},
    {.kind = K::Label, .name = "Label1", .index = 0, .caption = "Submitter Contact Name", .geometry = {9, 20, 173, 20}, .bold = true, .tabOrder = 6},
    {.kind = K::Label, .name = "Label1", .index = 1, .caption = "Submitter Contact Phone", .geometry = {9, 52, 173, 20}, .bold = true, .tabOrder = 7},
    {.kind = K::Label, .name = "Label1", .index = 2, .caption = "Submitter Contact Email", .geometry = {9, 86, 173, 20}, .bold = true, .tabOrder = 8},
    {.kind = K::Label, .name = "Label1", .index = 3, .caption = "Employer Contact Name", .geometry = {9, 120, 173, 20}, .bold = true, .tabOrder = 9},
    {.kind = K::Label, .name = "Label1", .index = 4, .caption = "Employer Contact Phone", .geometry = {9, 154, 173, 20}, .bold = true, .tabOrder = 10},
    {.kind = K::Label, .name = "Label1", .index = 5, .caption = "Employer Contact Email", .geometry = {9, 188, 173, 20}, .tabOrder = 11},
    {.kind = K::Popup, .name = "TerminatingBusiness", .geometry = {179, 220, 310, 20}, .tabOrder = 6},
    {.kind = K::Popup, .name = "EmploymentCode", .geometry = {179, 254, 310, 20}, .tabOrder = 7},
    {.kind = K::Popup, .name = "TaxJurisdictionCode", .geometry = {179, 286, 310, 20}, .tabOrder = 8},
    {.kind = K::Label, .name = "Label1", .index = 6, .caption = "Terminating Business", .geometry = {9, 222, 158, 20}, .tabOrder = 16},
    {.kind = K::Label, .name = "Label1", .index = 7, .caption = "Employment Code", .geometry = {9, 254, 139, 20}, .bold = true, .tabOrder = 17},
    {.kind = K::Label, .name = "Label1", .index = 8, .caption = "Tax Jurisdiction Code", .geometry = {9, 286, 158, 20}, .bold = true, .tabOrder = 18},
    {.kind = K::Popup, .name = "KindEmployer", .geometry = {179, 318, 310, 20}, .tabOrder = 9},
    {.kind = K::Label, .name = "Label1", .index = 9, .caption = "Kind of Employer", .geometry = {9, 318, 139, 20}, .bold = true, .tabOrder = 20},
    {.kind = K::TextField, .name = "Id", .geometry = {113, 382, 41, 22}, .tabOrder = 22, .hidden = true, .background = 0xFFFFFB00},
    {.kind = K::TextField, .name = "OtherEIN", .geometry = {179, 382, 310, 22}, .maxLength = 9, .tabOrder = 11},
    {.kind = K::Label, .name = "Label1", .index = 10, .caption = "Other EIN", .geometry = {9, 382, 100, 20}, .tabOrder = 24},
    {.kind = K::Popup, .name = "PreparerCode", .geometry = {179, 350, 310, 20}, .tabOrder = 10},
    {.kind = K::Label, .name = "Label1", .index = 11, .caption = "Preparer Code", .geometry = {9, 350, 123, 20}, .tabOrder = 26},
    {.kind = K::TextField, .name = "TaxYear", .geometry = {179, 416, 310, 22}, .tabOrder = 12},
    {.kind = K::Label, .name = "Label2", .caption = "Tax Year", .geometry = {9, 416, 100, 22}, .bold = true, .tabOrder = 28},
};
// clang-format on
} // namespace

// Builds the controls from design() and does nothing more: no signals are connected and no popup
// receives rows here.
pnlParamW2::pnlParamW2(QWidget* parent)
    : BoundPanel(parent)
{
    PanelFactory::build(*this, design());
}

// Static, so a caller can get the 499 by 458 size and the control table without constructing the
// panel. The table is a constexpr array, so every call yields the same layout.
PanelDesign pnlParamW2::design()
{
    return {QSize(499, 458), kControls};
}

TextField* pnlParamW2::SubContactName() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("SubContactName"));
}

// Limited to 15 characters, the same as the employer contact phone.
TextField* pnlParamW2::SubContactPhone() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("SubContactPhone"));
}

TextField* pnlParamW2::SubContactEmail() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("SubContactEmail"));
}

// Limited to 27 characters, the same as the submitter contact name.
TextField* pnlParamW2::EmpContactName() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("EmpContactName"));
}

TextField* pnlParamW2::EmpContactPhone() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("EmpContactPhone"));
}

// Limited to 40 characters. Its caption, Label1 index 5, is the only contact caption that is not
// bold, so it is not marked as required.
TextField* pnlParamW2::EmpContactEmail() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("EmpContactEmail"));
}

// The index selects within the Label1 group and follows the .index values in kControls, not table
// order. Label1(0) is the Submitter Contact Name caption and Label1(11) the Preparer Code caption.
// Index 6, Terminating Business, is listed after the three popups.
QLabel* pnlParamW2::Label1(qint64 index) const
{
    return PanelFactory::member(*this, QStringLiteral("Label1"), index);
}

// One of the five popups. Its rows come from outside this panel, and its caption (Label1 index 6)
// is not bold.
PopupMenu* pnlParamW2::TerminatingBusiness() const
{
    return PanelFactory::get<PopupMenu>(*this, QStringLiteral("TerminatingBusiness"));
}

PopupMenu* pnlParamW2::EmploymentCode() const
{
    return PanelFactory::get<PopupMenu>(*this, QStringLiteral("EmploymentCode"));
}

PopupMenu* pnlParamW2::TaxJurisdictionCode() const
{
    return PanelFactory::get<PopupMenu>(*this, QStringLiteral("TaxJurisdictionCode"));
}

PopupMenu* pnlParamW2::KindEmployer() const
{
    return PanelFactory::get<PopupMenu>(*this, QStringLiteral("KindEmployer"));
}

// Hidden field for the row's Id. It sits on the Other EIN row, left of the OtherEIN field.
TextField* pnlParamW2::Id() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("Id"));
}

// Limited to 9 characters by the table. Its caption, Label1 index 10, is not bold.
TextField* pnlParamW2::OtherEIN() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("OtherEIN"));
}

PopupMenu* pnlParamW2::PreparerCode() const
{
    return PanelFactory::get<PopupMenu>(*this, QStringLiteral("PreparerCode"));
}

// The table gives TaxYear no maxLength, so unlike the contact fields its length is not limited
// here.
TextField* pnlParamW2::TaxYear() const
{
    return PanelFactory::get<TextField>(*this, QStringLiteral("TaxYear"));
}

// The bold Tax Year caption. It is named apart from the Label1 group, so Label1(index) cannot
// reach it.
QLabel* pnlParamW2::Label2() const
{
    return PanelFactory::get<QLabel>(*this, QStringLiteral("Label2"));
}
