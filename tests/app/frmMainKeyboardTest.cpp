#include "MainWindowFixture.h"
#include "panels/pnlCompany.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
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
            field->setSelection(12, -7);
        } else {
            field->setSelection(5, 7);
        }
        QGuiApplication::clipboard()->setText("Tools");
        if (c.altAlone) {
            QTest::keyClick(&w, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
        } else {
            QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
        }
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr) << "the Edit menu did not open";
        EXPECT_EQ(menu->objectName(), "EditMenu");
        QTest::keyClick(menu, c.item);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard);
        EXPECT_EQ(field->text(), c.field);
        if (c.item == Qt::Key_C) {
            EXPECT_EQ(field->selectedText(), "Widgets");
        }
    }
}
