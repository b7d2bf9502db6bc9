/*
 * Tests the menu bar's items in order with their names, texts, shortcuts and separators, and the
 * toolbar's eight items with spacers among them and its Pressed signal. It also checks that every
 * picture has 1x, 2x and 3x images at matching sizes, and that the edit commands act on a line
 * edit through the clipboard and undo.
 */
#include "support/VoviTest.h"
#include "ui/EditCommands.h"
#include "ui/Pictures.h"
#include "ui/mnuBar.h"
#include "ui/tbMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QToolTip>

class MenuToolbarTest : public VoviTest
{
};

TEST_F(MenuToolbarTest, MenuBarHasEveryItemInOrderWithTextAndShortcut)
{
    struct Expected
    {
        const char* name;
        const char* text;
        const char* shortcut;
        bool separator;
    };
    // One row per item of allItems: each menu comes before its own entries, in menu order.
    // Separators are checked only for name, flag and an empty shortcut.
    const Expected expected[] = {
        {"FileMenu", "&File", "", false},
        {"FileAbout", "About", "", false},
        {"FileOpenBackup", "Open Backup", "", false},
        {"FileQuit", "E&xit", "", false},
        {"EditMenu", "&Edit", "", false},
        {"EditUndo", "&Undo", "Ctrl+Z", false},
        {"EditSeparator1", "", "", true},
        {"EditCut", "Cu&t", "Ctrl+X", false},
        {"EditCopy", "&Copy", "Ctrl+C", false},
        {"EditPaste", "&Paste", "Ctrl+V", false},
        {"EditClear", "&Delete", "", false},
        {"EditSeparator2", "", "", true},
        {"EditSelectAll", "Select &All", "Ctrl+A", false},
        {"ActionMenu", "Actions", "", false},
        {"ActionImportW2", "Import W2", "", false},
        {"ActionImport1099", "Import 1099", "", false},
        {"UntitledSeparator", "", "", true},
        {"ActionFileW2", "File W2", "", false},
        {"ActionFile1099", "File 1099", "", false},
        {"UntitledSeparator0", "", "", true},
        {"ActionBackup", "Backup", "", false},
        {"ActionNewCompany", "New Company", "", false},
        {"HelpMenu", "&Help", "", false},
        {"HelpVellumcordLite", "Vellumcord Vovi Help", "", false},
    };
    mnuBar bar;
    const QList<QAction*> items = bar.allItems();
    // Sizes must match first, so the index loop below never reads past either list.
    ASSERT_EQ(items.size(), static_cast<qsizetype>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        QAction* item = items.at(static_cast<qsizetype>(i));
        SCOPED_TRACE(e.name);
        EXPECT_EQ(item->objectName(), e.name);
        EXPECT_EQ(item->isSeparator(), e.separator);
        if (!e.separator) {
            EXPECT_EQ(item->text(), e.text);
        }
        // An empty string gives an empty QKeySequence, so items without a shortcut must have none.
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromUtf8(e.shortcut)));
        EXPECT_TRUE(item->isVisible());
        // item(name) must find the same object as the list, so lookup by name and order agree.
        EXPECT_EQ(bar.item(e.name), item);
    }
}

TEST_F(MenuToolbarTest, ToolbarHasSixButtonsInThreePairsWithIcons)
{
    tbMain toolbar;
    // ToolItem1 and ToolItem2 are the spacers between the three pairs, so the toolbar holds eight
    // items for six buttons.
    const char* const names[]
        = {"tiImportW2", "tiImport1099", "ToolItem1", "tiFileW2", "tiFile1099", "ToolItem2", "tiBackup", "tiNew"};
    const char* const captions[]
        = {"Import W2", "Import 1099", "Untitled", "File W2", "File 1099", "Untitled", "Backup", "New Company"};
    const QList<QAction*> items = toolbar.items();
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(toolbar.actions(), items);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(items[i]->objectName(), names[i]);
        EXPECT_EQ(items[i]->text(), captions[i]);
        QWidget* button = toolbar.widgetForAction(items[i]);
        ASSERT_NE(button, nullptr);
        // A tooltip event at the button's corner must show nothing: the buttons carry no tooltip.
        QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), button->mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(button, &tip);
        EXPECT_TRUE(QToolTip::text().isEmpty()) << "a tooltip showed: " << QToolTip::text().toStdString();
        // Only the spacers have no icon; every button has one.
        const bool spacer = QByteArrayView(names[i]).startsWith("ToolItem");
        EXPECT_EQ(items[i]->icon().isNull(), spacer);
        EXPECT_TRUE(items[i]->isEnabled());
    }
    QList<QString> pressed;
    // Pressed fires both for an item triggered directly and for one passed to press(), even a
    // spacer.
    QObject::connect(&toolbar, &tbMain::Pressed, [&](QAction* item) { pressed << item->objectName(); });
    toolbar.tiFile1099->trigger();
    toolbar.press(toolbar.ToolItem1);
    EXPECT_EQ(pressed, (QList<QString> {"tiFile1099", "ToolItem1"}));
}

TEST_F(MenuToolbarTest, EveryPictureHasThreeResolutions)
{
    for (const char* name :
         {"file1099", "fileW2", "import1099", "importEmp", "newCompany", "saveBackup", "CorvaneLogo", "Vellumcord"}) {
        SCOPED_TRACE(name);
        const QString base = QStringLiteral(":/pictures/") + name;
        EXPECT_FALSE(Pictures::picture(name).isNull());
        const QImage one(base + ".png");
        const QImage two(base + "@2x.png");
        const QImage three(base + "@3x.png");
        ASSERT_FALSE(one.isNull());
        // The 2x and 3x images must be exactly twice and three times the base size in both
        // directions.
        EXPECT_EQ(two.size(), one.size() * 2);
        EXPECT_EQ(three.size(), one.size() * 3);
    }
    // The same cacheKey on two calls shows the two calls return the same pixmap.
    EXPECT_EQ(Pictures::fileW2().cacheKey(), Pictures::fileW2().cacheKey());
}

TEST_F(MenuToolbarTest, EditCommandsActOnTheTextField)
{
    QLineEdit from;
    QLineEdit to;
    from.setText("Suite 5");
    EditCommands::runOn(&from, "EditSelectAll");
    EditCommands::runOn(&from, "EditCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Suite 5");
    EditCommands::runOn(&to, "EditPaste");
    EXPECT_EQ(to.text(), "Suite 5");
    EditCommands::runOn(&to, "EditSelectAll");
    EditCommands::runOn(&to, "EditClear");
    EXPECT_EQ(to.text(), "");
    // Undo on the target brings back the pasted text, which shows Delete was one undoable step.
    EditCommands::runOn(&to, "EditUndo");
    EXPECT_EQ(to.text(), "Suite 5");
}
