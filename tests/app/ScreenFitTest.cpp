#include "MainWindowFixture.h"
#include "panels/pnlCompany.h"
#include "panels/pnlEmployee.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlParamW2.h"
#include "panels/pnlPreparer.h"
#include "panels/pnlVendor.h"
#include "ui/PopupMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

#include <optional>
#include <sstream>

namespace
{
// "A few pixels": the least room between a caption's text and anything else drawn beside, above or below it.
constexpr int kClear = 3;

std::string describe(const QRect& r)
{
    std::ostringstream out;
    out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    return out.str();
}

// Where a caption's text is drawn, in its own coordinates, as the widget lays it out; nullopt for a control that
// draws no caption.
std::optional<QRect> captionInk(QWidget* c)
{
    if (auto* label = qobject_cast<QLabel*>(c)) {
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
    }
    if (auto* box = qobject_cast<QCheckBox*>(c)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const QRect text = box->fontMetrics().boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter, box->text());
        return indicator.united(text);
    }
    if (qobject_cast<QPushButton*>(c)) {
        // A button draws its whole face.
        return c->rect();
    }
    return std::nullopt;
}

// What a control occupies on its panel: its text for a caption, its whole box for anything else.
QRect occupied(QWidget* c)
{
    const std::optional<QRect> ink = captionInk(c);
    return ink ? ink->translated(c->pos()) : c->geometry();
}

// Every caption of the panel shows whole (its text inside its box and inside the panel) and keeps kClear pixels from
// whatever else the panel shows.
void expectCaptionsWhole(const BoundPanel& panel, const char* arrangement)
{
    SCOPED_TRACE(panel.objectName().toStdString() + " " + arrangement);
    QList<QWidget*> shown;
    for (QWidget* c : panel.controls()) {
        if (c->isVisibleTo(&panel)) {
            shown << c;
        }
    }
    for (QWidget* c : shown) {
        const std::optional<QRect> ink = captionInk(c);
        if (!ink) {
            continue;
        }
        const QString text
            = qobject_cast<QLabel*>(c) ? qobject_cast<QLabel*>(c)->text() : qobject_cast<QAbstractButton*>(c)->text();
        SCOPED_TRACE(c->objectName().toStdString() + " \"" + text.toStdString() + "\" at " + describe(occupied(c)));
        if (qobject_cast<QPushButton*>(c)) {
            // The face holds the caption when it is at least as large as the style asks.
            EXPECT_LE(c->sizeHint().width(), c->width());
            EXPECT_LE(c->sizeHint().height(), c->height());
        } else {
            EXPECT_TRUE(c->rect().contains(*ink)) << "cut by its box " << describe(c->geometry());
        }
        EXPECT_TRUE(panel.rect().contains(occupied(c))) << "cut by the panel " << describe(panel.rect());
        const QRect kept = occupied(c).adjusted(-kClear, -kClear, kClear, kClear);
        for (QWidget* other : shown) {
            if (other != c) {
                EXPECT_FALSE(kept.intersects(occupied(other)))
                    << "touches " << other->objectName().toStdString() << " at " << describe(occupied(other));
            }
        }
    }
}

class ScreenFitTest : public MainWindowFixture
{
protected:
    void expectAllCaptionsWhole(const char* arrangement)
    {
        frmMain& w = *m_window;
        for (const BoundPanel* panel : std::initializer_list<const BoundPanel*> {
                 w.pnlPreparer1, w.pnlCompany1, w.pnlParam1, w.pnlParam10991, w.pnlEmployee1, w.pnlVendor1}) {
            expectCaptionsWhole(*panel, arrangement);
        }
    }
};

// Captions set when the return type changes are held to the same rule as those set when the panels are built.
TEST_F(ScreenFitTest, EveryCaptionShowsWholeInEveryArrangement)
{
    frmMain& w = open();
    w.show();
    expectAllCaptionsWhole("as opened");
    // "1099-NEC" shows the fewest boxes; "1099-DIV" after it brings nearly all back, with the longest captions.
    for (const char* type : {"1099-DIV", "1099-INT", "1099-MISC", "1099-NEC", "1099-DIV"}) {
        ASSERT_TRUE(w.pnlParam10991->n_ReturnType()->SelectRowWithText(QString::fromLatin1(type)));
        expectAllCaptionsWhole(type);
    }
    EXPECT_EQ(w.pnlVendor1->lblBox(QStringLiteral("G"))->text(),
              QStringLiteral("Spec private activity bond interest dividends"));
}

// Every panel, list and tab panel lies whole inside the page that holds it, the parameter tab panel of the
// "General" tab included.
TEST_F(ScreenFitTest, PagesHoldTheirControlsWhole)
{
    frmMain& w = open();
    w.show();
    // With a return type chosen, the "1099" page opens without its notice.
    ASSERT_TRUE(w.pnlParam10991->n_ReturnType()->SelectRowWithText(QStringLiteral("1099-NEC")));
    for (QTabWidget* tabs : {w.tpW2, w.tpParam}) {
        for (int i = 0; i < tabs->count(); ++i) {
            // A page is sized when it is shown.
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            QWidget* page = tabs->widget(i);
            for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                SCOPED_TRACE(child->objectName().toStdString());
                EXPECT_TRUE(page->rect().contains(child->geometry()))
                    << describe(child->geometry()) << " on a page of " << describe(page->rect());
            }
        }
    }
    w.tpW2->setCurrentIndex(0);
}
} // namespace
