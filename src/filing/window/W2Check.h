#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class SQLiteDatabase;

// The data check that runs before a W-2 build: a build starts only when every value that goes into the file can be
// written as it is stored, so the file never says something else than the data.
namespace W2Check
{

// Amounts of the employee records have 11 digits of cents, the totals 15.
inline constexpr int DetailDigits = 11;
inline constexpr int TotalDigits = 15;

// The faults, one line each naming the employee (or table) and the field; empty when the data can be built.
// Checks that Company, Preparer and Params hold a row, that there is an employee to file, that every amount is a
// number, not negative, with at most two decimals and fitting its field, that every check box is 0 or 1, that every
// SSN is empty or nine digits (dashes allowed where a formatted number has them), and that every total fits the RT
// and RU fields.
// totals, when given, receives the whole cents of every wage and optional amount column over all employees, by
// column name: the totals the RT and RU records carry.
QStringList faults(SQLiteDatabase& db, QMap<QString, qint64>* totals = nullptr);

// The one message that lists the faults (the first ones, when there are very many).
QString message(const QStringList& faults);

} // namespace W2Check
