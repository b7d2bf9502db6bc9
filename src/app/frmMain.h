#pragma once

#include "data/utlData.h"

#include <QMainWindow>

#include <functional>

class BoundPanel;
class QAction;
class QTreeWidget;
class QTabWidget;
class PushButton;
class SQLiteDatabase;
class mnuBar;
class tbMain;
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

    // The opening: data folder, database, schema, layouts, lists, panels and the stored return type. Returns false
    // when the user chose to quit rather than try again; the program then ends.
    bool Event_Opening();

    QTabWidget* tpW2 = nullptr;
    pnlPreparer* pnlPreparer1 = nullptr;
    QTreeWidget* lstEmployee = nullptr;
    pnlCompany* pnlCompany1 = nullptr;
    pnlEmployee* pnlEmployee1 = nullptr;
    PushButton* btnGenSave = nullptr;
    QTreeWidget* lstVendor = nullptr;
    QTabWidget* tpParam = nullptr;
    pnlParamW2* pnlParam1 = nullptr;
    pnlParam1099* pnlParam10991 = nullptr;
    pnlVendor* pnlVendor1 = nullptr;
    tbMain* tbMain1 = nullptr;
    mnuBar* menuBar1 = nullptr;

    // The menu or menu item with this Name (FileOpenBackup, ActionBackup, ...), looked up afresh each time.
    QAction* menuItem(const QString& name) const;

    // Event handlers, public so that tests can run them as the platform would.
    void lstEmployee_SelectionChanged();
    void lstVendor_SelectionChanged();
    void btnGenSave_Pressed();
    void tpW2_PanelChanged(int index);
    void tbMain1_Pressed(QAction* item);

    bool _ActionBackup_Action();
    bool _ActionFile1099_Action();
    bool _ActionFileW2_Action();
    bool _ActionImport1099_Action();
    bool _ActionImportW2_Action();
    bool _ActionNewCompany_Action();
    bool _FileAbout_Action();
    bool _FileOpenBackup_Action();
    bool _FileQuit_Action();
    bool _HelpVellumcordLite_Action();

    // The company database file: "Quenby.db" in the folder "VellumcordLite" of the per-user data folder.
    static QString dataFolder();
    static QString databaseFile();

    // Fills the lists and the four single-record panels from gDB and restores the stored return type.
    void reloadAll(bool emptyPanelsFirst);
    // Puts the employee and payee panels into new-record mode.
    void pressAddButtons();

private:
    void CreateControls();
    void AddMenuHandlers();
    void addW2ParameterRows();
    void restoreReturnType();
    void openAndLoad(bool& returnTypeRestored);
    void leaveAsIfEmpty(bool returnTypeRestored);
    void openBackup();
    void closeBackup();
    bool switchDatabase(const QString& file, const QString& failurePrefix, bool untrusted);
    void loadSelected(QTreeWidget* list,
                      BoundPanel* panel,
                      const QString& listSql,
                      const QString& noun,
                      const std::function<utlData::LoadOutcome(qint64)>& load);
};
