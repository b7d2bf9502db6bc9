#include "panels/PanelFactory.h"

#include "panels/SetLabel.h"
#include "panels/TextField.h"
#include "ui/FixedColour.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace
{
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

QColor colourOr(QRgb value, QRgb fallback)
{
    return QColor::fromRgb(value ? value : fallback);
}

QWidget* makeTextField(const ControlDesign& d, QWidget* parent)
{
    auto* field = new TextField(parent);
    FixedColour::set(field, QPalette::Base, colourOr(d.background, kWhite));
    FixedColour::set(field, QPalette::Text, colourOr(d.textColor, kBlack));
    field->setTypingLimit(d.maxLength);
    field->setTypingPattern(text(d.pattern));
    field->setPlaceholderText(text(d.hint));
    if (d.alignment) {
        field->setAlignment(d.alignment);
    }
    field->setCarrier(d.hidden);
    return field;
}

QWidget* makeLabel(const ControlDesign& d, QWidget* parent)
{
    QLabel* label = d.index >= 0 ? new SetLabel(d.index, parent) : new QLabel(parent);
    FixedColour::set(label, QPalette::WindowText, colourOr(d.textColor, kBlack));
    label->setText(text(d.caption));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
    if (d.alignment) {
        label->setAlignment(d.alignment);
    }
    return label;
}

QWidget* makeControl(const ControlDesign& d, QWidget* parent)
{
    switch (d.kind) {
    case ControlKind::TextField:
        return makeTextField(d, parent);
    case ControlKind::Label:
        return makeLabel(d, parent);
    case ControlKind::Popup:
        return new PopupMenu(parent);
    case ControlKind::CheckBox:
        return new QCheckBox(text(d.caption), parent);
    case ControlKind::PushButton:
        return new PushButton(text(d.caption), parent);
    }
    return nullptr;
}

bool takesFocus(const ControlDesign& d)
{
    return d.kind != ControlKind::Label && !d.hidden && d.tabOrder >= 0;
}

// A caption must show whole: where the designed box is too small for the font here, the box grows downwards and
// away from its aligned edge (a right-aligned caption keeps its right edge, any other its left edge).
void fitCaption(QWidget* control, const ControlDesign& d)
{
    if (d.kind != ControlKind::Label && d.kind != ControlKind::CheckBox && d.kind != ControlKind::PushButton) {
        return;
    }
    const QSize hint = control->sizeHint();
    QRect box = control->geometry();
    if (hint.width() > box.width()) {
        if (d.alignment & Qt::AlignRight) {
            box.setLeft(box.right() + 1 - hint.width());
        } else {
            box.setWidth(hint.width());
        }
    }
    box.setHeight(std::max(box.height(), hint.height()));
    control->setGeometry(box);
}
} // namespace

namespace PanelFactory
{
void build(BoundPanel& panel, const PanelDesign& design)
{
    // The panel holds a white background but paints none: the tab page behind it shows between the controls.
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kWhite));
    panel.setPalette(palette);
    panel.setAutoFillBackground(false);
    panel.setFocusPolicy(Qt::NoFocus);
    panel.setToolTip(QString());
    panel.setGeometry(0, 0, design.size.width(), design.size.height());

    for (const ControlDesign& d : design.controls) {
        create(panel, d);
    }
    applyTabOrder(panel, design.controls);
}

QWidget* create(BoundPanel& panel, const ControlDesign& d)
{
    QWidget* control = makeControl(d, &panel);
    control->setObjectName(text(d.name));
    panel.addControl(control);
    if (d.bold || d.underline) {
        QFont font = control->font();
        font.setBold(d.bold);
        font.setUnderline(d.underline);
        control->setFont(font);
    }
    control->setToolTip(text(d.tooltip));
    control->setGeometry(d.geometry);
    fitCaption(control, d);
    return control;
}

void applyTabOrder(BoundPanel& panel, std::span<const ControlDesign> controls)
{
    std::vector<const ControlDesign*> order;
    for (const ControlDesign& d : controls) {
        if (takesFocus(d)) {
            order.push_back(&d);
        }
    }
    std::stable_sort(order.begin(), order.end(), [](const ControlDesign* a, const ControlDesign* b) {
        return a->tabOrder < b->tabOrder;
    });
    QWidget* previous = nullptr;
    for (const ControlDesign* d : order) {
        QWidget* current = panel.control(text(d->name));
        if (!current) {
            continue;
        }
        if (previous) {
            QWidget::setTabOrder(previous, current);
        }
        previous = current;
    }
}

QLabel* findMember(const BoundPanel& panel, const QString& name, qint64 index)
{
    for (QWidget* c : panel.controls()) {
        auto* label = qobject_cast<SetLabel*>(c);
        if (label && label->index() == index && label->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            return label;
        }
    }
    return nullptr;
}

QLabel* member(const BoundPanel& panel, const QString& name, qint64 index)
{
    if (QLabel* label = findMember(panel, name, index)) {
        return label;
    }
    throw MissingControl(name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
}
} // namespace PanelFactory
