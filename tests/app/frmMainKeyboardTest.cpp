/*
 * Drives the main window through real key events to check two behaviours. First, the Edit menu,
 * opened by Alt+E or by Alt alone then E, applies copy, cut, delete and paste to the company-name
 * field's selection. Second, moving to a tab with no return type chosen shows a notice box, and
 * only one of three ways of closing that box moves the tabs on. openActive shows and activates the
 * window first so that key events reach the menu bar. The second test routes prompts to real
 * message boxes and gives the fixture's prompt back at its end.
 */
#include "MainWindowFixture.h"
#include "panels/pnlCompany.h"
#include "support/ModalAnswer.h"
#include "ui/WidgetPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The main window driven as a user drives it: shown, active, with key events through the menu bar and real boxes.
class frmMainKeyboardTest : public MainWindowFixture
{
protected:
    frmMain& openActive()
    {
        frmMain& w = open();
        w.show();
        w.activateWindow();
        // Key clicks on a window the system does not yet report as active may reach no focus
        // widget, so the Edit menu would never open.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
};

TEST_F(frmMainKeyboardTest, EditItemsChosenByKeyboardActOnTheFieldsSelection)
{
    struct Case
    {
        const char* name;
        bool altAlone; // Alt pressed and released first, then E; otherwise Alt+E
        bool backwards; // the selection was made from its end towards its start
        Qt::Key item;
        const char* clipboard;
        const char* field;
    };
    // Every case starts from "Acme Widgets" with "Widgets" selected and "Tools" on the clipboard:
    // cut gives field "Acme " and clipboard "Widgets", delete gives "Acme " and leaves "Tools",
    // paste gives "Acme Tools".
    const Case cases[] = {
        {"copy", false, false, Qt::Key_C, "Widgets", "Acme Widgets"},
        {"cut", false, false, Qt::Key_T, "Widgets", "Acme "},
        {"delete", false, false, Qt::Key_D, "Tools", "Acme "},
        {"paste", false, false, Qt::Key_P, "Tools", "Acme Tools"},
        {"cut after Alt alone", true, true, Qt::Key_T, "Widgets", "Acme "},
        {"delete after Alt alone", true, false, Qt::Key_D, "Tools", "Acme "},
    };
    frmMain& w = openActive();
    auto* field = w.pnlCompany1->controlAs<QLineEdit>("CompanyName");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->setFocus();
        field->setText("Acme Widgets");
        if (c.backwards) {
            // Anchor 12 (the text's end) with length -7 selects positions 5 to 12, the same
            // "Widgets" as the forward case, but with the cursor at its start.
            field->setSelection(12, -7);
        } else {
            field->setSelection(5, 7);
        }
        QGuiApplication::clipboard()->setText("Tools");
        if (c.altAlone) {
            QTest::keyClick(&w, Qt::Key_Alt, Qt::AltModifier);
            // The E goes to whichever widget holds focus after the lone Alt, as a user's next
            // keypress would, rather than to the window.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
        } else {
            QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
        }
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr) << "the Edit menu did not open";
        // Checking the object name makes a case fail if some other popup opened instead of the
        // Edit menu.
        EXPECT_EQ(menu->objectName(), "EditMenu");
        QTest::keyClick(menu, c.item);
        // Picking an item must also close the menu.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard);
        EXPECT_EQ(field->text(), c.field);
        if (c.item == Qt::Key_C) {
            // Copy alone must leave the selection in place; the other items change the text.
            EXPECT_EQ(field->selectedText(), "Widgets");
        }
    }
}

TEST_F(frmMainKeyboardTest, TabNoticeLeadsToTheReturnTypeOnlyThroughOk)
{
    enum class Close
    {
        Ok,
        Escape,
        CloseButton,
    };
    const std::pair<const char*, Close> ways[]
        = {{"OK", Close::Ok}, {"Escape", Close::Escape}, {"close button", Close::CloseButton}};
    frmMain& w = openActive();
    WidgetPrompt boxes(VellumcordLite::ProductName());
    Prompt::setBackend(&boxes);
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        w.tpW2->setCurrentIndex(1);
        w.tpParam->setCurrentIndex(0);
        bool shown = false;
        int visibleButtons = 0;
        // way is copied into the lambda because a structured binding cannot be captured before
        // C++20. The callback returns false for anything that is not a message box. For a box, it
        // records whether the box shows the notice, counts its visible buttons, then closes it the
        // chosen way.
        const ModalAnswer answer([&shown, &visibleButtons, way = way](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                return false;
            }
            shown = box->text().startsWith("You need to select a Return Type");
            for (QAbstractButton* button : box->buttons()) {
                visibleButtons += button->isVisible() ? 1 : 0;
            }
            if (way == Close::Ok) {
                QPushButton* ok = nullptr;
                for (QAbstractButton* button : box->buttons()) {
                    // OK is found by its visible text; if no such button exists nothing is
                    // clicked, and the check below still closes the box.
                    if (button->isVisible() && button->text() == "OK") {
                        ok = qobject_cast<QPushButton*>(button);
                    }
                }
                if (ok) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                }
            } else if (way == Close::Escape) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                box->windowHandle()->close();
            }
            // Whatever happened, the box must not stay open and hang the test.
            if (box->isVisible()) {
                // done(-1) closes the box with a result matching none of its buttons.
                box->done(-1);
            }
            return true;
        });
        // Leaving the parameter tab at index 0 and switching the W2 tabs to index 2 is what brings
        // up the notice.
        w.tpW2->setCurrentIndex(2);
        EXPECT_TRUE(answer.answered()) << "no box was shown";
        EXPECT_TRUE(shown);
        EXPECT_EQ(visibleButtons, 1);
        // Only OK sends the W2 tabs to index 0 and the parameter tabs to index 1; Escape and the
        // close button leave both where the switch put them.
        if (way == Close::Ok) {
            EXPECT_EQ(w.tpW2->currentIndex(), 0);
            EXPECT_EQ(w.tpParam->currentIndex(), 1);
        } else {
            EXPECT_EQ(w.tpW2->currentIndex(), 2);
            EXPECT_EQ(w.tpParam->currentIndex(), 0);
        }
    }
    // The fixture's prompt is restored so later tests record messages instead of opening real
    // boxes.
    Prompt::setBackend(&prompt());
}
