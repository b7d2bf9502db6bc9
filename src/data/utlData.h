#pragma once

// The company database: schema, the open-database guard, the binding of panels to table rows by control name, the
// list filling, emptying for a new company and the backup copy. Every routine takes the database handle, which may
// be null (App().gDB.get()), and catches the database errors of its own work: it shows the message through Prompt
// and returns normally, so its caller carries on.

#include <QByteArray>
#include <QString>

#include <optional>

class BoundPanel;
class QTreeWidget;
class QTreeWidgetItem;
class SQLiteDatabase;

namespace utlData
{

// True when there is a handle; otherwise tells the user "You are not connected to the database!".
bool IsDbOpen(SQLiteDatabase* db);

// Creates each of the nine tables that is missing; existing tables keep their columns and rows. The first database
// error stops it with "Table Create Error: " and the message; returns false then.
bool createTables(SQLiteDatabase* db);

// Fills the panel's bound controls from the first row of the query; id != 0 is bound to its one "?". A query with
// no rows leaves the panel as it was. A database error or a bound control without its column shows "Form Load
// Error: " and the message, leaves the panel untouched and returns false. A stored popup text that no row carries
// leaves that popup with no selection. The panel keeps the values read as the record it shows (see saveDTC).
bool loadDTC(SQLiteDatabase* db, const QString& sql, qint64 id, BoundPanel* panel);

enum class LoadOutcome
{
    Loaded,
    // The query found no row; the panel is as it was.
    NoRow,
    // No handle or an error, both already shown; the panel is as it was.
    Failed,
};

// loadDTC, telling what happened. With emptyFirst the panel is emptied (clearDTC) once the row has been read and
// just before it is applied, so that controls the row leaves alone (a popup whose column is empty) start empty;
// without a row, or after a failure, the panel stays as it was all the same.
LoadOutcome loadRecord(SQLiteDatabase* db, const QString& sql, qint64 id, BoundPanel* panel, bool emptyFirst = false);

// What a save did, for callers that must not let a Save end in silence.
enum class SaveOutcome
{
    // Inserted, or the update or delete found its row.
    Stored,
    // The update or delete found no row with that rowid (deleted meanwhile, or id "0"), nor any other row holding
    // the record shown: nothing written, nothing shown.
    NoRow,
    // The row with that rowid no longer holds the record the panel shows (another program changed it, or put
    // another record under the rowid, as its VACUUM or an insert after a delete does): nothing written, nothing
    // shown.
    Changed,
    // No row has that rowid any more, but another row holds exactly the record shown: another program renumbered
    // the rows (its VACUUM). Nothing written, nothing shown.
    Moved,
    // Nothing written: no handle or a database error, both already shown; or a mode that is none of the three.
    Failed,
};

// Writes the panel to table: mode "i" inserts and returns the new rowid as text; "u" updates and "d" deletes the row
// whose rowid is id. Modes ignore case; any other mode does nothing. Returns empty text except after an insert; a
// database error shows "Form Save Error: " and the message, or, when error is given, is put there instead, for a
// caller that says in one message what its several saves did. outcome, when given, receives what happened.
// An update or delete first checks, in the same transaction, that the row still holds the record the panel shows
// (as its last load read it, or as its last save left it); a panel that shows no record of that rowid reaches no
// row. After an insert or update the panel shows the row as stored, read back.
QString saveDTC(SQLiteDatabase* db,
                BoundPanel* panel,
                const QString& table,
                const QString& mode,
                const QString& id,
                SaveOutcome* outcome = nullptr,
                QString* error = nullptr);

// Whether the panel shows a stored record exactly as it last loaded or saved it: a Save would write nothing new.
bool showsUnchanged(const BoundPanel* panel);

// Empties the panel for a new row: texts (Id included) empty, check boxes unticked, popups without selection except
// those named "n_..."; the panel then shows no stored record.
void clearDTC(BoundPanel* panel);

// Shows or hides every text field, text area, check box, popup and label of the panel; buttons are left alone.
void visibleDTC(BoundPanel* panel, bool visible);

// Refills the list from the query (id != 0 is bound to its one "?"): one row per result row, one column per result
// column headed by its name, column 0 (the rowid) hidden. A database error shows "DBError: " and the message.
bool loadList(SQLiteDatabase* db, const QString& sql, qint64 id, QTreeWidget* list);

// SQLiteDatabase::DataVersion of the connection as loadList last filled the list, read with its rows: while the
// connection still gives that number, no other program has written to the file since. The program's own writes leave
// the number as it is, but each of them that adds, removes or renames a record refills the list it shows in; so while
// the number holds, each row still names the record it was filled from. Nothing for a list that loadList has not
// filled.
std::optional<qint64> filledAtVersion(const QTreeWidget* list);

// The text of the list cell as the file stores it, filled by loadList: the text shown is decoded, and text that
// another program stored as other bytes than UTF-8 differs from it.
QByteArray listedBytes(const QTreeWidgetItem& item, int column);

// Removes every row; columns and headings stay.
void clearList(QTreeWidget* list);

// Empties Company, Employee, FileOut, Params, Params1099 and Vendor in one transaction: all or none. A failure shows
// "DBError: " and the message and returns false.
bool clearDb(SQLiteDatabase* db);

// Asks for a file (default "backup.db") and writes a consistent copy of the open database there, replacing an
// existing file only with a complete copy. Returns false when cancelled or failed ("Failed to create backup
// database. Error: " and the reason).
bool backupDb(SQLiteDatabase* db);

} // namespace utlData
