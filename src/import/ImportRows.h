#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Csv;
class SQLiteDatabase;

// One file column chosen for import: its index in the file, its name there (for messages) and the target field.
struct ImportMatch
{
    int fileColumn = 0;
    QString source;
    QString field;
};

// The database side of importing employees or payees from a delimited file; the import window only gathers the
// user's choices and shows the outcome.
class ImportRows
{
public:
    struct Result
    {
        enum class Status
        {
            Imported,
            Refused, // the file or the choices were refused; the table is as it was
            Failed, // the database refused; everything was rolled back
        };
        Status status = Status::Imported;
        QString message;
        int rows = 0;
    };

    // "Employee" for the W-2 family, "Vendor" for every other value.
    static QString targetTable(const QString& gType);
    // The empty choice followed by the table's column names in SQLite's text order. Throws DatabaseException.
    static QStringList fieldList(SQLiteDatabase& db, const QString& table);
    // The last choice, in list order, whose text the source name contains, ignoring case; empty when none does.
    static QString matchField(const QString& sourceName, const QStringList& choices);

    // Checks the choices and every cell, then removes the existing rows (when asked) and inserts one row per data row
    // of the file, all in one transaction: on any failure, a row too big for the database among them, the table is
    // as it was.
    static Result run(SQLiteDatabase& db,
                      const QString& table,
                      const Csv& csv,
                      const QList<ImportMatch>& matches,
                      bool removeExisting);
};
