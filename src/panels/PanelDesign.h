#pragma once

#include <QRect>
#include <QRgb>
#include <QSize>
#include <Qt>

#include <span>

// The design data of one data-entry panel: one row per control, in creation order, kept as a constant table in the
// panel's own .cpp and handed to PanelFactory::build. Write rows with designated initialisers in member order and
// list only what differs from the kind's defaults.
enum class ControlKind
{
    TextField,
    Label,
    Popup,
    CheckBox,
    PushButton
};

struct ControlDesign
{
    ControlKind kind;
    // The control's objectName: the bound column for data controls, the set's name for a control-set member.
    const char* name;
    // Index within a control set (several labels sharing one name); -1 for a control outside a set.
    int index = -1;
    // Caption of a label, check box or push button.
    const char* caption = nullptr;
    QRect geometry;
    // Typing limit of a text field; 0 means none. Text set from code is never cut.
    int maxLength = 0;
    // Placeholder shown while a text field is empty.
    const char* hint = nullptr;
    const char* tooltip = nullptr;
    bool bold = false;
    bool underline = false;
    // Focus order among the panel's focusable controls, lowest first; labels and hidden controls take no focus.
    int tabOrder = -1;
    // Hidden carriers (Id, code mirrors): never shown, never focused, never typed into.
    bool hidden = false;
    // Explicit colours; 0 keeps the kind's default (text fields white on black, labels black text).
    QRgb background = 0;
    QRgb textColor = 0;
    Qt::Alignment alignment = {};
    // A text field's rule for typed text, as a regular expression the whole text must (partially) match; typed
    // characters that break it are refused, text set from code is kept.
    const char* pattern = nullptr;
};

// The typing rule of every SSN field: nine digits, dashes where a formatted number has them. Fields take no input
// mask: a mask's separators would be stored even for an empty field ("--").
inline constexpr const char* kSsnPattern = "^[0-9]{3}-?[0-9]{2}-?[0-9]{4}$";

struct PanelDesign
{
    QSize size;
    std::span<const ControlDesign> controls;
};
