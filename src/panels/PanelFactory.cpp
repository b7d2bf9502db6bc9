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
    // A caption longer than its room takes further lines rather than being cut.
    label->setWordWrap(true);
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

// A check box or push button must show its caption whole: where the designed box is too small for the font here, it
// grows to the right and downwards.
void fitButton(QWidget* control, const ControlDesign& d)
{
    if (d.kind != ControlKind::CheckBox && d.kind != ControlKind::PushButton) {
        return;
    }
    const QSize hint = control->sizeHint();
    QRect box = control->geometry();
    box.setWidth(std::max(box.width(), hint.width()));
    box.setHeight(std::max(box.height(), hint.height()));
    control->setGeometry(box);
}

// The least room between a caption's text and its neighbours.
constexpr int kCaptionClearance = 3;

bool overlapsRows(const QRect& a, const QRect& b)
{
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool overlapsColumns(const QRect& a, const QRect& b)
{
    return a.left() <= b.right() && b.left() <= a.right();
}

// The box of a caption label: all the room its design leaves it. From its aligned edge it reaches to the next
// control beside it (or the panel's edge), and it grows as far above its designed box as below, up to the controls
// above and below it, so a one-line caption stays where it was designed and a longer one wraps onto further lines
// inside that room. Neighbours count with their designed boxes (captions) or their actual ones (everything else).
QRect captionRoom(const QRect& designed, bool rightAligned, const QSize& panel, const std::vector<QRect>& others)
{
    int left = designed.left();
    int right = designed.right();
    if (rightAligned) {
        left = 0;
        for (const QRect& o : others) {
            if (overlapsRows(o, designed) && o.right() < designed.right()) {
                left = std::max(left, o.right() + 1 + kCaptionClearance);
            }
        }
    } else {
        right = panel.width() - 1;
        for (const QRect& o : others) {
            if (overlapsRows(o, designed) && o.left() > designed.left()) {
                right = std::min(right, o.left() - 1 - kCaptionClearance);
            }
        }
    }
    if (right < left) {
        // No room at all beside it: the designed box is the best there is.
        return designed;
    }
    const QRect columns(QPoint(left, designed.top()), QPoint(right, designed.bottom()));
    int above = designed.top();
    int below = panel.height() - 1 - designed.bottom();
    for (const QRect& o : others) {
        if (!overlapsColumns(o, columns)) {
            continue;
        }
        if (o.bottom() < designed.top()) {
            above = std::min(above, designed.top() - o.bottom() - 1 - kCaptionClearance);
        } else if (o.top() > designed.bottom()) {
            below = std::min(below, o.top() - designed.bottom() - 1 - kCaptionClearance);
        }
    }
    const int grow = std::max(0, std::min(above, below));
    return columns.adjusted(0, -grow, 0, grow);
}

void giveCaptionsRoom(const PanelDesign& design, const std::vector<QWidget*>& made)
{
    std::vector<QRect> boxes;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const ControlDesign& d = design.controls[i];
        // Hidden carriers are never drawn: an empty box is in nobody's way.
        boxes.push_back(d.hidden ? QRect() : d.kind == ControlKind::Label ? d.geometry : made[i]->geometry());
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        const ControlDesign& d = design.controls[i];
        if (d.kind != ControlKind::Label) {
            continue;
        }
        std::vector<QRect> others = boxes;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
        made[i]->setGeometry(captionRoom(d.geometry, (d.alignment & Qt::AlignRight) != 0, design.size, others));
    }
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

    std::vector<QWidget*> made;
    for (const ControlDesign& d : design.controls) {
        made.push_back(create(panel, d));
    }
    giveCaptionsRoom(design, made);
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
    fitButton(control, d);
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
