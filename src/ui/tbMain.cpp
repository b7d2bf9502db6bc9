/*
 * Builds the fixed toolbar. addButton and addSpacer each append a named action, and the member
 * pointers keep them in the order items() returns. Any triggered item is re-emitted as Pressed;
 * press() emits it directly. An event filter on every item's widget suppresses tooltips.
 */
#include "ui/tbMain.h"

#include "ui/Pictures.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

tbMain::tbMain(QWidget* parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("tbMain1"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    tiImportW2 = addButton("tiImportW2", "Import W2", Pictures::importEmp());
    tiImport1099 = addButton("tiImport1099", "Import 1099", Pictures::import1099());
    ToolItem1 = addSpacer("ToolItem1");
    tiFileW2 = addButton("tiFileW2", "File W2", Pictures::fileW2());
    tiFile1099 = addButton("tiFile1099", "File 1099", Pictures::file1099());
    ToolItem2 = addSpacer("ToolItem2");
    tiBackup = addButton("tiBackup", "Backup", Pictures::saveBackup());
    tiNew = addButton("tiNew", "New Company", Pictures::newCompany());
    // A signal-to-signal link: a click on any item emits Pressed with that action.
    connect(this, &QToolBar::actionTriggered, this, &tbMain::Pressed);
    // The items have no tooltip; Qt would otherwise show each button's caption as one.
    for (QAction* item : items()) {
        // Spacers have a widget too, the gap, so it is filtered as well.
        if (QWidget* button = widgetForAction(item)) {
            button->installEventFilter(this);
        }
    }
}

bool tbMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Swallowing the event stops Qt from showing a tooltip at all, including its fallback to
        // the caption.
        return true;
    }
    return QToolBar::eventFilter(watched, event);
}

QAction* tbMain::addButton(const char* name, const char* caption, const QIcon& icon)
{
    QAction* action = addAction(icon, QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    action->setToolTip(QString());
    return action;
}

QAction* tbMain::addSpacer(const char* name)
{
    auto* gap = new QWidget(this);
    // 24 pixels of empty space between groups.
    gap->setFixedWidth(24);
    QAction* action = addWidget(gap);
    action->setObjectName(QString::fromUtf8(name));
    // Only the gap widget is drawn; the text just labels the action.
    action->setText(QStringLiteral("Untitled"));
    return action;
}

QList<QAction*> tbMain::items() const
{
    return {tiImportW2, tiImport1099, ToolItem1, tiFileW2, tiFile1099, ToolItem2, tiBackup, tiNew};
}

void tbMain::press(QAction* item)
{
    // Emits without triggering the action, so spacers can be pressed too.
    emit Pressed(item);
}
