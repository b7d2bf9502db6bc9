#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "app/utlAppNav.h"
#include "data/utlData.h"
#include "filing/engine/utlDataFiling.h"
#include "panels/TextField.h"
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

#include <QDir>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTreeWidget>

namespace
{
const char* const CompanySql
    = "SELECT rowid AS Id, CompanyName, Add1, Add2, City, State, Zip, Phone, FederalId, StateTaxId, SSN FROM Company";
const char* const PreparerSql
    = "SELECT rowid AS Id, Preparer, Add1, Add2, City, State, Zip, Phone, EIN, PIN, Email FROM Preparer";
const char* const ParamsSql
    = "SELECT rowId AS Id, SubContactName, SubContactPhone, SubContactEmail, EmpContactName, EmpContactPhone, "
      "EmpContactEmail, TerminatingBusiness, EmploymentCode, TaxJurisdictionCode, KindEmployer, PreparerCode, "
      "OtherEIN, "
      "TaxYear FROM Params";

struct PopupRows
{
    const char* popup;
    QStringList rows;
};

// The fixed choices of the W-2 parameter popups; the stored texts are these texts.
const PopupRows W2ParameterRows[] = {
    {"TerminatingBusiness", {"Yes", "No"}},
    {"EmploymentCode",
     {"Agriculture",
      "Household",
      "Military",
      "Medicare Qualified Government Employment",
      "Railroad",
      "Regular",
      "Regular (all others)"}},
    {"KindEmployer", {"Federal govt", "State/local non-501c", "501c non-govt", "State/local 501c", "None Apply"}},
    {"TaxJurisdictionCode",
     {"50 States", "Virgin Islands", "Guam", "American Samoa", "Northern Mariana Islands", "Puerto Rico"}},
    {"PreparerCode", {"Accounting Firm", "Self-Prepared", "Service Bureau", "Parent Company", "Other"}},
};

// Holds the file for this connection alone until commit(), waiting out other programs' locks at the start;
// rolls back when left without a commit.
class ExclusiveUse
{
public:
    explicit ExclusiveUse(SQLiteDatabase& db)
        : m_db(db)
    {
        m_db.ExecuteSQL(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~ExclusiveUse()
    {
        try {
            if (m_db.InTransaction()) {
                m_db.ExecuteSQL(QStringLiteral("ROLLBACK"));
            }
        } catch (const DatabaseException&) {
            // SQLite refuses no ROLLBACK for a lock; should one fail otherwise, a destructor can do no more.
        }
    }
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;

    // SQLite may already have ended the transaction after an error (a full disk); what was done since stands.
    void commit()
    {
        if (m_db.InTransaction()) {
            m_db.ExecuteSQL(QStringLiteral("COMMIT"));
        }
    }

private:
    SQLiteDatabase& m_db;
};

} // namespace

QString frmMain::dataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("VellumcordLite"));
}

QString frmMain::databaseFile()
{
    return QDir(dataFolder()).filePath(QStringLiteral("Quenby.db"));
}

bool frmMain::Event_Opening()
{
    // The opening is a handler of its own: the handlers it runs (a list refill, the return type's selection) are
    // nested in it, and no transaction may outlive it.
    const HandlerScope scope;
    // Once per run: trying the opening again must not add them twice.
    addW2ParameterRows();
    for (;;) {
        bool returnTypeRestored = false;
        // The steps report their own failures; the messages wait until the opening has let go of the file, so that
        // no other program is shut out of it while they are on screen.
        Prompt::HeldMessages held;
        try {
            openAndLoad(returnTypeRestored);
            held.show();
            return true;
        } catch (const DatabaseException& e) {
            held.show();
            const QString message = QStringLiteral("DB Connection Error: ") + e.Message();
            if (!e.IsBusy()) {
                Prompt::message(message);
                leaveAsIfEmpty(returnTypeRestored);
                return true;
            }
            // Going on without the company would let a Save store what the user types as a second company, which
            // the program never shows: try again once the other program has let go, or quit.
            const Prompt::Button answer = Prompt::question(
                message,
                QStringLiteral("Another program is using the company database. Close it or wait for it to finish, then "
                               "press Try Again; Quit ends ")
                    + VellumcordLite::ProductName() + QStringLiteral("."),
                QStringLiteral("Try Again"),
                true,
                QStringLiteral("Quit"));
            if (answer != Prompt::Button::Action) {
                App().gDB.reset();
                return false;
            }
        } catch (...) {
            held.show();
            leaveAsIfEmpty(returnTypeRestored);
            throw;
        }
    }
}

// Everything is read under one exclusive lock: either another program's lock is waited out at the start, or the
// opening fails there before anything is shown. Once the lock is held no later step can meet it, so a panel is
// never left without its stored row for a Save to double.
void frmMain::openAndLoad(bool& returnTypeRestored)
{
    VellumcordLite& app = App();
    if (!QDir().mkpath(dataFolder())) {
        throw DatabaseException(QStringLiteral("unable to create the folder ") + dataFolder());
    }
    app.gDB = std::make_unique<SQLiteDatabase>(databaseFile());
    app.gDB->CreateDatabase();
    ExclusiveUse exclusive(*app.gDB);
    // SQLite opens any file without reading it: read the schema now, so that a file that is not a database fails
    // here with one message instead of once in every later step.
    app.gDB->SelectSQL(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    utlData::createTables(app.gDB.get());
    utlData::loadFileDef(*app.gDB);
    utlData::loadList(app.gDB.get(), pnlEmployee::ListQuery, 0, lstEmployee);
    utlData::loadList(app.gDB.get(), pnlVendor::ListQuery, 0, lstVendor);
    utlData::loadDTC(app.gDB.get(), QString::fromUtf8(CompanySql), 0, pnlCompany1);
    utlData::loadDTC(app.gDB.get(), QString::fromUtf8(PreparerSql), 0, pnlPreparer1);
    utlData::loadDTC(app.gDB.get(), QString::fromUtf8(ParamsSql), 0, pnlParam1);
    restoreReturnType();
    returnTypeRestored = true;
    exclusive.commit();
    pressAddButtons();
}

// After a failed opening the panels wait for a new record as they would after opening empty tables: left in update
// mode without a row, a Save would change nothing and say nothing. A later Save stores what the user typed, or
// shows why it cannot.
void frmMain::leaveAsIfEmpty(bool returnTypeRestored)
{
    if (!returnTypeRestored) {
        VellumcordLite& app = App();
        {
            LoadingFlag loading(app.param1099Loading);
            pnlParam10991->n_ReturnType()->setSelectedRowIndex(-1);
        }
        app.g1099Type.clear();
        pnlParam10991->ReturnType()->clear();
        pnlParam10991->RestoreReturnType();
    }
    pressAddButtons();
}

void frmMain::addW2ParameterRows()
{
    for (const PopupRows& popup : W2ParameterRows) {
        if (auto* menu = pnlParam1->controlAs<PopupMenu>(QString::fromUtf8(popup.popup))) {
            menu->AddRows(popup.rows);
        }
    }
}

// Loads the 1099 parameters and restores the stored return type from a clean state, so that a file without one
// never keeps the previous file's type.
void frmMain::restoreReturnType()
{
    VellumcordLite& app = App();
    {
        LoadingFlag loading(app.param1099Loading);
        pnlParam10991->n_ReturnType()->setSelectedRowIndex(-1);
    }
    app.g1099Type.clear();
    pnlParam10991->LoadParams1099();
}

void frmMain::pressAddButtons()
{
    pnlEmployee1->controlAs<PushButton>(QStringLiteral("btnEmpAdd"))->Press();
    pnlVendor1->controlAs<PushButton>(QStringLiteral("btnAdd"))->Press();
}

void frmMain::reloadAll(bool emptyPanelsFirst)
{
    SQLiteDatabase* db = App().gDB.get();
    utlData::loadList(db, pnlEmployee::ListQuery, 0, lstEmployee);
    utlData::loadList(db, pnlVendor::ListQuery, 0, lstVendor);
    // After a switch of file a table without a row must show an empty panel, not the previous file's row.
    if (emptyPanelsFirst) {
        utlData::clearDTC(pnlCompany1);
        utlData::clearDTC(pnlPreparer1);
        utlData::clearDTC(pnlParam1);
        utlData::clearDTC(pnlParam10991);
    }
    utlData::loadDTC(db, QString::fromUtf8(CompanySql), 0, pnlCompany1);
    utlData::loadDTC(db, QString::fromUtf8(PreparerSql), 0, pnlPreparer1);
    utlData::loadDTC(db, QString::fromUtf8(ParamsSql), 0, pnlParam1);
    restoreReturnType();
    pressAddButtons();
}

void utlData::openBackupDb(SQLiteDatabase* db)
{
    frmMain* window = frmMain::instance();
    if (!window || !db) {
        return;
    }
    window->reloadAll(true);
    Prompt::message(QStringLiteral("The database file has finished loading!"));
}
