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
#include "platform/SQLiteDatabase.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <optional>
#include <vector>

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
// How the list query now sees a row of a list filled from it.
struct ListedRow
{
    // The query gives the row's rowid the texts the row shows.
    bool same = false;
    // Some row of the query shows those texts (under that rowid or another).
    bool elsewhere = false;
};

// Texts are compared as the file stores them: two that another program stored as different bytes, not UTF-8, can
// read alike once decoded, and decoded text bound into SQL finds neither.
bool showsTexts(const RowSet& rows, const QTreeWidgetItem& item)
{
    for (int c = 1; c < rows.ColumnCount(); ++c) {
        if (rows.BytesAt(c) != utlData::listedBytes(item, c)) {
            return false;
        }
    }
    return true;
}

// The rows of the list query that show the row's texts, counted by SQLite without the program reading every row.
qint64 rowsShowing(SQLiteDatabase& db, const QString& listSql, const QTreeWidgetItem& item)
{
    const QStringList columns = db.ColumnNames(listSql);
    QStringList conditions;
    QVariantList texts;
    // Compared as the list was filled: the text's bytes, NULL as empty text.
    for (int c = 1; c < columns.size(); ++c) {
        conditions << QStringLiteral("COALESCE(CAST(%1 AS BLOB), X'') = ?")
                          .arg(SQLiteDatabase::quoteIdentifier(columns.at(c)));
        texts << utlData::listedBytes(item, c);
    }
    QString sql = QStringLiteral("SELECT COUNT(*) FROM (") + listSql + QStringLiteral(")");
    if (!conditions.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    auto rows = db.SelectSQL(sql, texts);
    return rows->AfterLastRow() ? 0 : rows->ColumnAt(0).IntegerValue();
}

ListedRow listedRow(SQLiteDatabase& db, const QString& listSql, qint64 id, const QTreeWidgetItem& item)
{
    auto rows = db.SelectSQL(QStringLiteral("SELECT * FROM (") + listSql + QStringLiteral(") WHERE Id = ?"), {id});
    if (!rows->AfterLastRow() && showsTexts(*rows, item)) {
        return {true, true};
    }
    rows.reset();
    // Only an outdated list comes this far: the whole query is searched to tell a renumbered record from a removed one.
    return {false, rowsShowing(db, listSql, item) > 0};
}

// Another row of the list shows the same texts (two employees named alike).
bool shownTwice(const QTreeWidget& list, const QTreeWidgetItem& item)
{
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* other = list.topLevelItem(i);
        if (other == &item) {
            continue;
        }
        bool same = true;
        for (int c = 1; c < list.columnCount() && same; ++c) {
            same = other->text(c) == item.text(c) && utlData::listedBytes(*other, c) == utlData::listedBytes(item, c);
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// Whether the row's rowid and texts may stand for another record than the one the row was filled from: the texts
// alone cannot tell look-alike records apart, and once another program has written since the fill (a compact
// renumbers the rows), the rowid cannot either. Runs inside the click's read, after its first statement.
bool mayNameAnother(SQLiteDatabase& db, const QString& listSql, const QTreeWidget& list, const QTreeWidgetItem& item)
{
    if (utlData::filledAtVersion(&list) == db.DataVersion()) {
        return false;
    }
    return shownTwice(list, item) || rowsShowing(db, listSql, item) > 1;
}

// Selects the row that lists the record the panel shows, without loading it. Only a list filled at the data version
// the record is listed at can be told to: in one filled at another, another program may have given the record's rowid
// to another record. So no row is selected there, as none is while the panel shows a new record. The row's name
// becomes the current cell, as under a click: typed letters then search the names, not the hidden rowids.
void selectShownRow(QTreeWidget* list, BoundPanel* panel)
{
    const std::optional<StoredRecord>& record = panel->shownRecord();
    const QString shown = panel->controlAs<QLineEdit>(QStringLiteral("Id"))->text();
    QTreeWidgetItem* row = nullptr;
    if (record && record->listedAt() && record->listedAt() == utlData::filledAtVersion(list)) {
        for (int i = 0; !shown.isEmpty() && !row && i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0) == shown) {
                row = list->topLevelItem(i);
            }
        }
    }
    int name = 0;
    while (name < list->columnCount() - 1 && list->isColumnHidden(name)) {
        ++name;
    }
    const QSignalBlocker quiet(list);
    list->clearSelection();
    if (row) {
        list->setCurrentItem(row, name);
    } else {
        list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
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
    // Could not be read; the reason is put into error.
    Unknown,
};

// A database error is put into error, for the General Save to name the edits it kept from the file.
FirstRow firstRowState(SQLiteDatabase* db, const QString& table, QString& error)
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
        error = e.Message();
    }
    return FirstRow::Unknown;
}
} // namespace

void frmMain::lstEmployee_SelectionChanged()
{
    loadSelected(lstEmployee, pnlEmployee1, pnlEmployee::ListQuery, QStringLiteral("employee"), [this](qint64 id) {
        // A load that fails leaves the panel as it was, its mode too: an employee being typed stays new.
        const utlData::LoadOutcome outcome
            = utlData::loadRecord(App().gDB.get(), QString::fromUtf8(EmployeeSql), id, pnlEmployee1);
        if (outcome == utlData::LoadOutcome::Loaded) {
            pnlEmployee1->fEditType = QStringLiteral("u");
            pnlEmployee1->controlAs<PushButton>(QStringLiteral("btnEmpAdd"))->setEnabled(true);
        }
        return outcome;
    });
}

void frmMain::lstVendor_SelectionChanged()
{
    loadSelected(lstVendor, pnlVendor1, pnlVendor::ListQuery, QStringLiteral("payee"), [this](qint64 id) {
        return pnlVendor1->LoadPayee(id);
    });
}

// A list row keeps the rowid its record had when the list was filled, and another program can since have given it
// to another record (a compact renumbers the rows). So the row's record is loaded only while the list query still
// gives that rowid the texts the row shows, and, for texts that more than one record shows, only while no other
// program has written since the fill; otherwise the user is told, the panel stays as it was, and the list is refilled
// once the box has been answered and the selection change has run its course (its items must outlive the change Qt
// is still making). Whenever the panel stays as it was, the selection goes back to its row where the list can be told
// to show it, or to none, so that the list never shows another record chosen and a click on the row just left loads
// it.
void frmMain::loadSelected(QTreeWidget* list,
                           BoundPanel* panel,
                           const QString& listSql,
                           const QString& noun,
                           const std::function<utlData::LoadOutcome(qint64)>& load)
{
    SQLiteDatabase* db = App().gDB.get();
    if (!utlData::IsDbOpen(db)) {
        selectShownRow(list, panel);
        return;
    }
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    const qint64 id = selected.isEmpty() ? 0 : selected.first()->text(0).toLongLong();
    if (id == 0) {
        return;
    }
    // The boxes of a click that loads nothing show once the selection is back on the panel's row.
    Prompt::HeldMessages held;
    utlData::LoadOutcome outcome = utlData::LoadOutcome::NoRow;
    bool stillListed = false;
    try {
        // One read: the check and the load see the same rows. A load's own error is shown once the read has ended.
        SQLiteTransaction reading(*db, SQLiteTransaction::Intent::Read);
        const ListedRow listed = listedRow(*db, listSql, id, *selected.first());
        stillListed = listed.elsewhere;
        if (listed.same && !mayNameAnother(*db, listSql, *list, *selected.first())) {
            outcome = load(id);
        }
        reading.commit();
    } catch (const DatabaseException& e) {
        outcome = utlData::LoadOutcome::Failed;
        Prompt::message(QStringLiteral("Form Load Error: ") + e.Message());
    }
    if (outcome == utlData::LoadOutcome::Loaded) {
        // The checks above found that the row, as the list was filled, shows the record just loaded.
        if (std::optional<StoredRecord> record = panel->shownRecord()) {
            record->setListedAt(utlData::filledAtVersion(list));
            panel->setShownRecord(std::move(record));
        }
        return;
    }
    selectShownRow(list, panel);
    const bool refill = outcome == utlData::LoadOutcome::NoRow;
    if (refill) {
        if (stillListed) {
            Prompt::message(QStringLiteral("The list was out of date: another program changed the stored %1s since "
                                           "it was filled. The list has been refilled; select the %1 again.")
                                .arg(noun));
        } else {
            Prompt::message(QStringLiteral("This %1 is no longer stored.").arg(noun));
        }
    }
    held.show();
    // Queued only now: the box's own event loop would run it before this handler returns.
    if (refill) {
        QTimer::singleShot(
            0, list, [list, listSql] { guarded([&] { utlData::loadList(App().gDB.get(), listSql, 0, list); }); });
    }
}

namespace
{
// "the company", "the company and the preparer", "the company, the preparer and the W-2 parameters".
QString namedList(const QStringList& names)
{
    if (names.size() < 2) {
        return names.join(QString());
    }
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

enum class GeneralSave
{
    Saved,
    // The row under the panel's rowid is not the one shown: another program's, which the Save leaves alone.
    Changed,
    // The table holds a row that the panel does not show.
    NotLoaded,
    // Nothing written: a database error, put into error, or no connection, already said.
    Failed,
};

// Saves one panel of the General tab: an update of the row it shows, or the first row of an empty table.
GeneralSave saveGeneralPanel(SQLiteDatabase* db, BoundPanel* panel, const QString& table, QString& error)
{
    auto* id = panel->controlAs<QLineEdit>(QStringLiteral("Id"));
    if (!id->text().isEmpty()) {
        utlData::SaveOutcome outcome = utlData::SaveOutcome::Failed;
        utlData::saveDTC(db, panel, table, QStringLiteral("u"), id->text(), &outcome, &error);
        switch (outcome) {
        case utlData::SaveOutcome::Stored:
            return GeneralSave::Saved;
        case utlData::SaveOutcome::Changed:
        case utlData::SaveOutcome::Moved:
            return GeneralSave::Changed;
        case utlData::SaveOutcome::Failed:
            return GeneralSave::Failed;
        case utlData::SaveOutcome::NoRow:
            // Another program removed the row: the panel shows no stored row any more.
            id->clear();
            break;
        }
    }
    switch (firstRowState(db, table, error)) {
    case FirstRow::Free:
        id->setText(utlData::saveDTC(db, panel, table, QStringLiteral("i"), id->text(), nullptr, &error));
        return id->text().isEmpty() ? GeneralSave::Failed : GeneralSave::Saved;
    case FirstRow::Stored:
        return GeneralSave::NotLoaded;
    case FirstRow::Unknown:
        break;
    }
    return GeneralSave::Failed;
}
} // namespace

void frmMain::btnGenSave_Pressed()
{
    SQLiteDatabase* db = App().gDB.get();
    const struct Panel
    {
        BoundPanel* panel;
        const char* table;
        // What the panel holds, as a message names the edits it could not save.
        const char* data;
    } panels[] = {{pnlCompany1, "Company", "the company"},
                  {pnlPreparer1, "Preparer", "the preparer"},
                  {pnlParam1, "Params", "the W-2 parameters"},
                  {pnlParam10991, "Params1099", "the 1099 parameters"}};
    // A panel that shows its stored row as it was loaded or last saved has nothing to save: it is neither written nor
    // named. One that shows no stored row is saved all the same: a new company's first Save stores all four rows.
    struct Edited
    {
        const Panel* panel;
        // What a save changes of the panel, put back should the transaction around the saves be undone.
        QString id;
        std::optional<StoredRecord> record;
        std::optional<BoundPanel::Values> values;
        std::optional<GeneralSave> outcome;
        QString error;
    };
    std::vector<Edited> edited;
    for (const Panel& p : panels) {
        if (!utlData::showsUnchanged(p.panel)) {
            edited.push_back({&p,
                              p.panel->controlAs<QLineEdit>(QStringLiteral("Id"))->text(),
                              p.panel->shownRecord(),
                              p.panel->shownValues(),
                              std::nullopt,
                              QString()});
        }
    }
    // Whatever ends the transaction without its commit undoes every save inside it, those that succeeded too: each
    // of their panels gets back what it knew of its row, or the next Save would skip or refuse its edits.
    const auto undone = [&edited](const QString& error) {
        for (Edited& e : edited) {
            if (!e.outcome || *e.outcome == GeneralSave::Saved) {
                e.outcome = GeneralSave::Failed;
                e.error = error;
                e.panel->panel->setShownRecord(e.record);
                e.panel->panel->setShownValues(e.values);
                e.panel->panel->controlAs<QLineEdit>(QStringLiteral("Id"))->setText(e.id);
            }
        }
    };
    try {
        // One transaction for all the saves, so that another program's lock is waited out at most twice, not once a
        // panel: a write as the saves begin, a read as they commit. Without a connection each save says so.
        std::optional<SQLiteTransaction> saving;
        if (db && !edited.empty()) {
            saving.emplace(*db);
        }
        for (Edited& e : edited) {
            e.outcome = saveGeneralPanel(db, e.panel->panel, QString::fromUtf8(e.panel->table), e.error);
            if (saving && !saving->isOpen()) {
                // SQLite undid the whole transaction after the error (a full disk): the earlier saves too.
                throw DatabaseException(e.error);
            }
        }
        if (saving) {
            saving->commit();
        }
    } catch (const DatabaseException& ex) {
        undone(ex.Message());
    } catch (...) {
        // Not the file's error: the handler's guard shows it.
        undone(QString());
        throw;
    }
    // The panels whose edits were not saved, by why.
    QStringList changed;
    QStringList notLoaded;
    QStringList unreadable;
    // Why a load failed, where starting the program again would fail the same way (a column missing, say).
    QStringList lasting;
    // A database error (another program's write that outlasted the wait, say), and the panels it kept from the file.
    QList<QPair<QString, QStringList>> failed;
    for (const Edited& e : edited) {
        const QString data = QString::fromUtf8(e.panel->data);
        switch (*e.outcome) {
        case GeneralSave::Saved:
            break;
        case GeneralSave::Changed:
            changed << data;
            break;
        case GeneralSave::NotLoaded:
            if (const auto& failure = e.panel->panel->loadFailure(); failure && !failure->busy) {
                unreadable << data;
                if (!lasting.contains(failure->message)) {
                    lasting << failure->message;
                }
            } else {
                notLoaded << data;
            }
            break;
        case GeneralSave::Failed: {
            // Without a connection every save has said so already.
            if (e.error.isEmpty()) {
                break;
            }
            auto same = std::find_if(failed.begin(), failed.end(), [&](const auto& f) { return f.first == e.error; });
            if (same == failed.end()) {
                same = failed.insert(failed.end(), {e.error, {}});
            }
            same->second << data;
            break;
        }
        }
    }
    for (const auto& [error, data] : failed) {
        Prompt::message(
            QStringLiteral("Form Save Error: %1\n\nYour changes to %2 were not saved.").arg(error, namedList(data)));
    }
    if (!changed.isEmpty()) {
        Prompt::message(QStringLiteral("The data stored on the General tab were changed by another program since they "
                                       "were shown, so your changes to %1 were not saved. Quit the program and start "
                                       "it again to load them.")
                            .arg(namedList(changed)));
    }
    if (!unreadable.isEmpty()) {
        Prompt::message(QStringLiteral("The data stored on the General tab could not be read (%1), so your changes to "
                                       "%2 were not saved. Starting the program again will not mend this: restore the "
                                       "company file from a backup, or open a backup with Open Backup in the File "
                                       "menu.")
                            .arg(lasting.join(QStringLiteral("; ")), namedList(unreadable)));
    }
    if (!notLoaded.isEmpty()) {
        Prompt::message(QStringLiteral("The data stored on the General tab were not loaded, so your changes to %1 were "
                                       "not saved. Quit the program and start it again to load them.")
                            .arg(namedList(notLoaded)));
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
