#pragma once

#include <QMenuBar>

class QAction;

// The program's menu bar: File, Edit, Actions and Help. Every menu and item is a QAction whose objectName is the
// item's Name; the main window binds its handlers by that Name. The Edit items act on the focused control.
class mnuBar : public QMenuBar
{
    Q_OBJECT
public:
    explicit mnuBar(QWidget* parent = nullptr);

    // The menu or item with this Name at any depth (menus included); nullptr when there is none.
    QAction* item(const QString& name) const;
    // Every menu and item in bar order: each menu followed by its items.
    QList<QAction*> allItems() const;

private:
    void FileMenu();
    void EditMenu();
    void ActionMenu();
    void HelpMenu();

    struct ItemDesign
    {
        const char* name;
        const char* text;
        const char* shortcut; // nullptr: a separator, whose shortcut is never set
    };
    void addMenu(const char* name, const char* text, std::initializer_list<ItemDesign> items);
};
