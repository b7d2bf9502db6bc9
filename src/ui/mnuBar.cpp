/*
 * Builds the menu bar from tables of item designs. Each of the four builders passes addMenu a menu
 * Name, a caption and (Name, caption, shortcut) triples, and addMenu creates the menu and its
 * actions. The constructor's call order is the bar's order. Names go on both the QMenu and its
 * menuAction, so item() can look up menus and items alike through allItems(). Only the Edit items
 * get handlers here, each routed by its Name to EditCommands::run.
 */
#include "ui/mnuBar.h"

#include "ui/EditCommands.h"
#include "ui/SelectionKeeper.h"

#include <QMenu>

mnuBar::mnuBar(QWidget* parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("mnuBar"));
    new SelectionKeeper(this);
    FileMenu();
    EditMenu();
    ActionMenu();
    HelpMenu();
}

void mnuBar::addMenu(const char* name, const char* text, std::initializer_list<ItemDesign> items)
{
    QMenu* menu = QMenuBar::addMenu(QString::fromUtf8(text));
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    for (const ItemDesign& design : items) {
        QAction* action = nullptr;
        // A "-" caption marks a separator, whose shortcut field is never read, which is why those
        // entries may pass nullptr.
        if (QByteArrayView(design.text) == "-") {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(QString::fromUtf8(design.text));
            // An empty shortcut string gives an empty key sequence, that is, no shortcut.
            action->setShortcut(QKeySequence(QString::fromUtf8(design.shortcut)));
        }
        action->setObjectName(QString::fromUtf8(design.name));
        // The bar, not the menu, becomes each action's QObject parent.
        action->setParent(this);
    }
}

void mnuBar::FileMenu()
{
    addMenu("FileMenu",
            "&File",
            {{"FileAbout", "About", ""}, {"FileOpenBackup", "Open Backup", ""}, {"FileQuit", "E&xit", ""}});
}

void mnuBar::EditMenu()
{
    addMenu("EditMenu",
            "&Edit",
            {{"EditUndo", "&Undo", "Ctrl+Z"},
             {"EditSeparator1", "-", nullptr},
             {"EditCut", "Cu&t", "Ctrl+X"},
             {"EditCopy", "&Copy", "Ctrl+C"},
             {"EditPaste", "&Paste", "Ctrl+V"},
             {"EditClear", "&Delete", ""},
             {"EditSeparator2", "-", nullptr},
             {"EditSelectAll", "Select &All", "Ctrl+A"}});
    // Each Name must appear in the table above, because item() returns nullptr for an unknown one.
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        QAction* action = item(QString::fromUtf8(name));
        const QString command = action->objectName();
        // The lambda captures the Name string by value, not the action.
        connect(action, &QAction::triggered, this, [command] { EditCommands::run(command); });
    }
}

void mnuBar::ActionMenu()
{
    addMenu("ActionMenu",
            "Actions",
            {{"ActionImportW2", "Import W2", ""},
             {"ActionImport1099", "Import 1099", ""},
             {"UntitledSeparator", "-", nullptr},
             {"ActionFileW2", "File W2", ""},
             {"ActionFile1099", "File 1099", ""},
             {"UntitledSeparator0", "-", nullptr},
             {"ActionBackup", "Backup", ""},
             {"ActionNewCompany", "New Company", ""}});
}

void mnuBar::HelpMenu()
{
    addMenu("HelpMenu", "&Help", {{"HelpVellumcordLite", "Vellumcord Vovi Help", ""}});
}

QList<QAction*> mnuBar::allItems() const
{
    QList<QAction*> out;
    // Only one level deep, giving FileMenu, FileAbout, FileOpenBackup, FileQuit, EditMenu,
    // EditUndo and so on.
    for (QAction* menuAction : actions()) {
        out << menuAction;
        if (QMenu* menu = menuAction->menu()) {
            out << menu->actions();
        }
    }
    return out;
}

QAction* mnuBar::item(const QString& name) const
{
    // Linear search where the first match wins; item("EditMenu") returns the menu's action, which
    // comes before its items.
    for (QAction* action : allItems()) {
        if (action->objectName() == name) {
            return action;
        }
    }
    return nullptr;
}
