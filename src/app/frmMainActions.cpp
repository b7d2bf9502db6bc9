#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "app/utlAppNav.h"
#include "data/utlData.h"
#include "panels/pnlCompany.h"
#include "panels/pnlEmployee.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlParamW2.h"
#include "panels/pnlPreparer.h"
#include "panels/pnlVendor.h"
#include "platform/Guard.h"
#include "platform/Prompt.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace
{
const char* const EmployeeSql
    = "SELECT rowid AS Id, FirstName, MI, LastName, Add1, Add2, City, State, Zip, SSN, ForeignState, ForeignPostCode, "
      "Country, FedWages, FedTax, SSWages, SSTax, McareWages, McareTax, SSTips, DepCare, k401, b403, k408, b457, c501, "
      "Sec457, NQPD, NonTaxCombat, TermLife, Stock, Simple, RetirePlan, Statutory, ThirdParty, HealthSavings, "
      "Roth401k, "
      "Roth403b, a409, AllocTips, UncolTips, MedSav, Adoption, HealthCoverage, SmallEmpHealth, QualEquity, AggDefer, "
      "McaidWaiver, UncolSSLifeIns, UncolMcareLifeIns, Inc409A, Roth457, PRTaxWages, PRComm, PRAllow, PRTips, "
      "PRTtlWages, PRTax, RetireFund, ISWages, ISTax FROM Employee WHERE rowid = ?";
// The row id in the hidden first column of the selected list row; 0 when no row is selected.
qint64 selectedRowId(QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) {
        return 0;
    }
    return selected.first()->text(0).toLongLong();
}

// The tables of this program; a file the user opens must have all of them.
const char* const ProgramTables[]
    = {"Company", "Employee", "FileLayout", "FileOut", "FileOutWrk", "Params", "Params1099", "Preparer", "Vendor"};
// A panel of the General tab that shows no stored row may add one only to an empty table: these tables keep one row,
// and the program shows and files the first. A stored row that the panel does not show was never loaded; adding
// another would go unseen, and updating it would wipe the fields the user never saw.
enum class FirstRow
{
    Free,
    Stored,
    // Could not be read; the reason was shown.
    Unknown,
};

FirstRow firstRowState(SQLiteDatabase* db, const QString& table)
{
    // Without a connection the save itself says so.
    if (!db) {
        return FirstRow::Free;
    }
    try {
        auto rows = db->SelectSQL(QStringLiteral("SELECT 1 FROM ") + SQLiteDatabase::quoteIdentifier(table)
                                  + QStringLiteral(" LIMIT 1"));
        return rows->AfterLastRow() ? FirstRow::Free : FirstRow::Stored;
    } catch (const DatabaseException& e) {
        Prompt::message(QStringLiteral("Form Save Error: ") + e.Message());
    }
    return FirstRow::Unknown;
}
} // namespace

void frmMain::lstEmployee_SelectionChanged()
{
    SQLiteDatabase* db = App().gDB.get();
    if (!utlData::IsDbOpen(db)) {
        return;
    }
    const qint64 id = selectedRowId(lstEmployee);
    if (id == 0) {
        return;
    }
    // A load that fails leaves the panel as it was, its mode too: an employee being typed stays new.
    switch (utlData::loadRecord(db, QString::fromUtf8(EmployeeSql), id, pnlEmployee1)) {
    case utlData::LoadOutcome::Loaded:
        pnlEmployee1->fEditType = QStringLiteral("u");
        pnlEmployee1->controlAs<PushButton>(QStringLiteral("btnEmpAdd"))->setEnabled(true);
        break;
    case utlData::LoadOutcome::NoRow:
        rowGone(lstEmployee, QStringLiteral("employee"), QString::fromUtf8(EmployeeListSql));
        break;
    case utlData::LoadOutcome::Failed:
        break;
    }
}

void frmMain::lstVendor_SelectionChanged()
{
    if (!utlData::IsDbOpen(App().gDB.get())) {
        return;
    }
    const qint64 id = selectedRowId(lstVendor);
    if (id != 0 && pnlVendor1->LoadPayee(id) == utlData::LoadOutcome::NoRow) {
        rowGone(lstVendor, QStringLiteral("payee"), QString::fromUtf8(VendorListSql));
    }
}

// The record of the selected row was removed by another program: said, and the list refilled once the selection
// change has run its course (its items must outlive the change that Qt is still making to them).
void frmMain::rowGone(QTreeWidget* list, const QString& noun, const QString& listSql)
{
    Prompt::message(QStringLiteral("This %1 is no longer stored.").arg(noun));
    QTimer::singleShot(
        0, list, [list, listSql] { guarded([&] { utlData::loadList(App().gDB.get(), listSql, 0, list); }); });
}

void frmMain::btnGenSave_Pressed()
{
    SQLiteDatabase* db = App().gDB.get();
    const std::pair<BoundPanel*, const char*> panels[]
        = {{pnlCompany1, "Company"}, {pnlPreparer1, "Preparer"}, {pnlParam1, "Params"}, {pnlParam10991, "Params1099"}};
    bool changed = false;
    bool notLoaded = false;
    // Why a load failed, where starting the program again would fail the same way (a column missing, say).
    QStringList lasting;
    for (const auto& [panel, table] : panels) {
        auto* id = panel->controlAs<QLineEdit>(QStringLiteral("Id"));
        if (!id->text().isEmpty()) {
            utlData::SaveOutcome outcome = utlData::SaveOutcome::Failed;
            utlData::saveDTC(db, panel, QString::fromUtf8(table), QStringLiteral("u"), id->text(), &outcome);
            if (outcome == utlData::SaveOutcome::Changed) {
                // The row under this rowid is not the one shown: another program's, which this Save leaves alone.
                changed = true;
            }
            if (outcome != utlData::SaveOutcome::NoRow) {
                continue;
            }
            // Another program removed the row: the panel shows no stored row any more.
            id->clear();
        }
        switch (firstRowState(db, QString::fromUtf8(table))) {
        case FirstRow::Free:
            id->setText(utlData::saveDTC(db, panel, QString::fromUtf8(table), QStringLiteral("i"), id->text()));
            break;
        case FirstRow::Stored:
            notLoaded = true;
            if (const auto& failure = panel->loadFailure();
                failure && !failure->busy && !lasting.contains(failure->message)) {
                lasting << failure->message;
            }
            break;
        case FirstRow::Unknown:
            break;
        }
    }
    if (changed) {
        Prompt::message(QStringLiteral("The data stored on the General tab were changed by another program since they "
                                       "were shown, so your changes to them were not saved. Quit the program and "
                                       "start it again to load them."));
    }
    if (!lasting.isEmpty()) {
        Prompt::message(QStringLiteral("The data stored on the General tab could not be read (")
                        + lasting.join(QStringLiteral("; "))
                        + QStringLiteral("), so your changes to them were not saved. Starting the program again will "
                                         "not mend this: restore the company file from a backup, or open a backup "
                                         "with Open Backup in the File menu."));
    } else if (notLoaded) {
        Prompt::message(QStringLiteral("The data stored on the General tab were not loaded, so your changes to them "
                                       "were not saved. Quit the program and start it again to load them."));
    }
}

void frmMain::tpW2_PanelChanged(int index)
{
    if (!App().g1099Type.isEmpty() || index != 2) {
        return;
    }
    const Prompt::Button answer
        = Prompt::question(QStringLiteral("You need to select a Return Type in the 1099 Parameters screen before "
                                          "adding 1099s!"),
                           QStringLiteral("The 1099 Return Type needs to be selected first"),
                           QStringLiteral("OK"),
                           false);
    if (answer != Prompt::Button::Action) {
        return;
    }
    tpW2->setCurrentIndex(0);
    tpParam->setCurrentIndex(1);
    pnlParam10991->control(QStringLiteral("n_ReturnType"))->setFocus();
}

void frmMain::tbMain1_Pressed(QAction* item)
{
    const QString name = item ? item->objectName() : QString();
    if (name == QLatin1String("tiImportW2")) {
        utlAppNav::openImportW2();
    } else if (name == QLatin1String("tiImport1099")) {
        utlAppNav::openImport1099();
    } else if (name == QLatin1String("tiFileW2")) {
        utlAppNav::openFileW2();
    } else if (name == QLatin1String("tiFile1099")) {
        utlAppNav::openFile1099();
    } else if (name == QLatin1String("tiBackup")) {
        utlData::backupDb(App().gDB.get());
    } else if (name == QLatin1String("tiNew")) {
        utlAppNav::openNewCompany();
    }
}

bool frmMain::_ActionBackup_Action()
{
    utlData::backupDb(App().gDB.get());
    return true;
}

bool frmMain::_ActionFile1099_Action()
{
    utlAppNav::openFile1099();
    return true;
}

bool frmMain::_ActionFileW2_Action()
{
    utlAppNav::openFileW2();
    return true;
}

bool frmMain::_ActionImport1099_Action()
{
    utlAppNav::openImport1099();
    return true;
}

bool frmMain::_ActionImportW2_Action()
{
    utlAppNav::openImportW2();
    return true;
}

bool frmMain::_ActionNewCompany_Action()
{
    utlAppNav::openNewCompany();
    return true;
}

bool frmMain::_FileAbout_Action()
{
    frmAbout about(VellumcordLite::ShortVersion());
    about.exec();
    return true;
}

bool frmMain::_HelpVellumcordLite_Action()
{
    frmHelp::instance()->show();
    frmHelp::instance()->raise();
    return true;
}

bool frmMain::_FileQuit_Action()
{
    if (App().gDB) {
        App().gDB->Close();
    }
    QApplication::exit(0);
    return true;
}

bool frmMain::_FileOpenBackup_Action()
{
    if (menuItem(QStringLiteral("FileOpenBackup"))->text() == QLatin1String("Open Backup")) {
        openBackup();
    } else {
        closeBackup();
    }
    return true;
}

void frmMain::openBackup()
{
    const std::optional<QString> file = Prompt::openFileName(QStringLiteral("Database (*.db)"));
    if (!file) {
        return;
    }
    if (switchDatabase(*file, QStringLiteral("The backup file could not be opened: "), true)) {
        menuItem(QStringLiteral("FileOpenBackup"))->setText(QStringLiteral("Close Backup"));
    }
}

void frmMain::closeBackup()
{
    if (switchDatabase(databaseFile(), QStringLiteral("The Vellumcord Vovi database could not be opened: "), false)) {
        menuItem(QStringLiteral("FileOpenBackup"))->setText(QStringLiteral("Open Backup"));
    }
}

// Opens and checks the new file first and switches only when it is one of our databases; otherwise the current file
// stays open and nothing on screen changes. A file the user picks is outside input: it is opened defensively.
bool frmMain::switchDatabase(const QString& file, const QString& failurePrefix, bool untrusted)
{
    auto db = std::make_unique<SQLiteDatabase>(file);
    try {
        if (!QFileInfo(file).isFile()) {
            throw DatabaseException(QStringLiteral("the file does not exist"));
        }
        SQLiteDatabase::OpenOptions options;
        options.untrusted = untrusted;
        db->Connect(options);
        for (const char* table : ProgramTables) {
            auto rows = db->SelectSQL(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                                     "name = ? COLLATE NOCASE"),
                                      {QString::fromUtf8(table)});
            if (rows->ColumnAt(0).IntegerValue() == 0) {
                throw DatabaseException(QStringLiteral("the file is not a Vellumcord Vovi database (no table %1)")
                                            .arg(QString::fromUtf8(table)));
            }
        }
    } catch (const DatabaseException& e) {
        Prompt::message(failurePrefix + e.Message());
        return false;
    }
    App().gDB = std::move(db);
    utlData::openBackupDb(App().gDB.get());
    return true;
}
