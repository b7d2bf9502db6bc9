#pragma once

#include "data/BoundPanel.h"
#include "panels/PanelDesign.h"

#include <QString>

#include <stdexcept>

class QLabel;

// Builds a data-entry panel from its design table.
//
// Usage, in a panel class derived from BoundPanel:
//
//     namespace {
//     constexpr ControlDesign kControls[] = {
//         {.kind = ControlKind::TextField, .name = "City", .geometry = {10, 191, 207, 22}, .maxLength = 30,
//          .hint = "City", .tabOrder = 3},
//         {.kind = ControlKind::Label, .name = "Label1", .caption = "Company Name", .geometry = {10, 38, 100, 20},
//          .bold = true},
//         {.kind = ControlKind::TextField, .name = "Id", .geometry = {359, 89, 56, 22}, .hidden = true,
//          .background = 0xFFFFFB00},
//     };
//     }
//     pnlCompany::pnlCompany(QWidget* parent) : BoundPanel(parent)
//     {
//         PanelFactory::build(*this, {QSize(425, 325), kControls});
//     }
//     TextField* pnlCompany::City() const { return PanelFactory::get<TextField>(*this, "City"); }
//     QLabel* pnlParamW2::Label1(qint64 i) const { return PanelFactory::member(*this, "Label1", i); }
//
// Kinds map to TextField, QLabel (SetLabel for a set member), PopupMenu, QCheckBox and PushButton. Controls are added
// to the panel in table order (the order the binding walks); Tab follows tabOrder, not creation order. A caption label
// gets all the room its neighbours leave it and wraps within it, so any caption set later shows whole too; a check box
// or push button is widened when its caption would not fit the designed width with the current font.
namespace PanelFactory
{
// Sets the container properties, creates every control of the design, gives the captions their room, then links the
// focus chain.
void build(BoundPanel& panel, const PanelDesign& design);

// Creates one control on the panel and registers it; build() calls this for each row.
QWidget* create(BoundPanel& panel, const ControlDesign& design);

// Links the focus chain of the rows' focusable controls in increasing tabOrder (ties keep table order). build() calls
// it; a panel made by several builders calls it once with all its rows.
void applyTabOrder(BoundPanel& panel, std::span<const ControlDesign> controls);

// The control-set member with this name and index; nullptr when the set has no such member.
QLabel* findMember(const BoundPanel& panel, const QString& name, qint64 index);

// Accessors' failure: no control of that name and kind on the panel.
class MissingControl : public std::logic_error
{
public:
    explicit MissingControl(const QString& name)
        : std::logic_error("No control named " + name.toStdString())
    {
    }
};

// The control named so, as its kind; throws MissingControl when there is none of that kind.
template<typename T> T* get(const BoundPanel& panel, const QString& name)
{
    if (T* control = panel.controlAs<T>(name)) {
        return control;
    }
    throw MissingControl(name);
}

// The control-set member; throws MissingControl when there is none.
QLabel* member(const BoundPanel& panel, const QString& name, qint64 index);
} // namespace PanelFactory
