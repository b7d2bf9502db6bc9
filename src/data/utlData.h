#pragma once

// The company database: schema, the open-database guard, the binding of panels to table rows by control name, the
// list filling, emptying for a new company and the backup copy. Every routine takes the database handle, which may
// be null (App().gDB.get()), and catches the database errors of its own work: it shows the message through Prompt
// and returns normally, so its caller carries on.

#include <QString>

class BoundPanel;
class QTreeWidget;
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
// leaves that popup with no selection.
bool loadDTC(SQLiteDatabase* db, const QString& sql, qint64 id, BoundPanel* panel);

// What a save did, for callers that must not let a Save end in silence.
enum class SaveOutcome
{
    // Inserted, or the update or delete found its row.
    Stored,
    // The update or delete found no row with that rowid (deleted meanwhile, or id "0"): nothing written, nothing
    // shown.
    NoRow,
    // Nothing written: no handle or a database error, both already shown; or a mode that is none of the three.
    Failed,
};

// Writes the panel to table: mode "i" inserts and returns the new rowid as text; "u" updates and "d" deletes the row
// whose rowid is id. Modes ignore case; any other mode does nothing. Returns empty text except after an insert; a
// database error shows "Form Save Error: " and the message. outcome, when given, receives what happened.
QString saveDTC(SQLiteDatabase* db,
                BoundPanel* panel,
                const QString& table,
                const QString& mode,
                const QString& id,
                SaveOutcome* outcome = nullptr);

// Empties the panel for a new row: texts (Id included) empty, check boxes unticked, popups without selection except
// those named "n_...".
void clearDTC(BoundPanel* panel);

// Shows or hides every text field, text area, check box, popup and label of the panel; buttons are left alone.
void visibleDTC(BoundPanel* panel, bool visible);

// Refills the list from the query (id != 0 is bound to its one "?"): one row per result row, one column per result
// column headed by its name, column 0 (the rowid) hidden. A database error shows "DBError: " and the message.
bool loadList(SQLiteDatabase* db, const QString& sql, qint64 id, QTreeWidget* list);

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
