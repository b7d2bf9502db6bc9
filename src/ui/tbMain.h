#pragma once

#include <QToolBar>

class QAction;

// The main window's toolbar: three pairs of push buttons separated by two spacers. Each item is a QAction whose
// objectName is the item's Name; a press raises Pressed with the item, and the main window dispatches on its Name.
class tbMain : public QToolBar
{
    Q_OBJECT
public:
    explicit tbMain(QWidget* parent = nullptr);

    QAction* tiImportW2 = nullptr;
    QAction* tiImport1099 = nullptr;
    QAction* ToolItem1 = nullptr;
    QAction* tiFileW2 = nullptr;
    QAction* tiFile1099 = nullptr;
    QAction* ToolItem2 = nullptr;
    QAction* tiBackup = nullptr;
    QAction* tiNew = nullptr;

    // The items in order, spacers included.
    QList<QAction*> items() const;
    // Presses an item as the user would (spacers included, which do nothing in the main window).
    void press(QAction* item);

signals:
    void Pressed(QAction* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addButton(const char* name, const char* caption, const QIcon& icon);
    QAction* addSpacer(const char* name);
};
