#pragma once

#include <QMainWindow>

class QTreeWidget;
class QTabWidget;
class pnlCompany;
class pnlPreparer;
class pnlParamW2;
class pnlParam1099;
class pnlEmployee;
class pnlVendor;

// The main window: the "General", "W2" and "1099" tabs, the employee and payee lists and the six panels.
// One instance, reached through frmMain::instance() (null while none exists, as in panel tests).
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    static frmMain* instance();

    QTabWidget* tpMain = nullptr;
    QTreeWidget* lstEmployee = nullptr;
    QTreeWidget* lstVendor = nullptr;
    pnlCompany* pnlCompany1 = nullptr;
    pnlPreparer* pnlPreparer1 = nullptr;
    pnlParamW2* pnlParam1 = nullptr;
    pnlParam1099* pnlParam10991 = nullptr;
    pnlEmployee* pnlEmployee1 = nullptr;
    pnlVendor* pnlVendor1 = nullptr;
};
