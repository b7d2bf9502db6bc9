#include "app/frmMain.h"

#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

namespace
{
frmMain* theWindow = nullptr;
}

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    theWindow = this;
    setWindowTitle(QStringLiteral("Vellumcord Vovi"));
    tpMain = new QTabWidget(this);
    lstEmployee = new QTreeWidget(this);
    lstVendor = new QTreeWidget(this);
    tpMain->addTab(new QLabel(tr("The main window is being built."), tpMain), QStringLiteral("General"));
    tpMain->addTab(lstEmployee, QStringLiteral("W2"));
    tpMain->addTab(lstVendor, QStringLiteral("1099"));
    setCentralWidget(tpMain);
}

frmMain::~frmMain()
{
    if (theWindow == this) {
        theWindow = nullptr;
    }
}

frmMain* frmMain::instance()
{
    return theWindow;
}
