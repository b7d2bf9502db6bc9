#pragma once

#include <QStringList>

class SQLiteDatabase;
struct Build1099Inputs;

// Checks the saved data of a 1099 filing before anything is built, so that the file never says something else than
// the data: the single rows exist, the return type is one the program files, and every payee has a name and only
// amounts the file can carry, in the boxes its return type declares.
class Check1099
{
public:
    // Every fault found, one line each, naming the payee (or row) and the field. Empty when the data can be filed.
    // Throws DatabaseException.
    static QStringList faults(SQLiteDatabase& db, const Build1099Inputs& in);

    // The one message shown for the faults; long lists are cut so that the box stays readable.
    static QString message(const QStringList& faults);
};
