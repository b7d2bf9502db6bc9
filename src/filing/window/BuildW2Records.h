#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class SQLiteDatabase;

// What the W-2 builder reads of the single-row tables, each column as text (NULL as empty text).
struct BuildW2Inputs
{
    QMap<QString, QString> company; // CompanyName, Add1, Add2, City, State, Zip, FederalId, ...
    QMap<QString, QString> preparer; // Preparer, Add1, Add2, City, State, Zip, Phone, EIN, PIN, Email
    QMap<QString, QString> params; // the Params columns
    bool hasCompany = false;
    bool hasPreparer = false;
    bool hasParams = false;

    // The first row (lowest rowid) of Company, Preparer and Params.
    static BuildW2Inputs read(SQLiteDatabase& db);
};

// The value lists of the W-2 records built from single values, and the code tables of the parameter popups.
namespace BuildW2Records
{

// "1" for "Yes", "0" for every other text.
QString terminatingBusinessCode(const QString& text);
// The EFW2 code of a popup text, compared without regard to case; empty for a text outside the table.
QString kindEmployerCode(const QString& text);
QString employmentCode(const QString& text);
QString taxJurisdictionCode(const QString& text); // "50 States" gives empty: a blank position
QString preparerCode(const QString& text);

// The 40 RA items, the 29 RE items and the 4 RF items, one per layout field in start order.
QStringList raValues(const BuildW2Inputs& in);
QStringList reValues(const BuildW2Inputs& in);
QStringList rfValues(qint64 employees);

// The RT items (the RW count and the wage totals) and the RU items (the RO count and the optional totals). totals
// holds the whole cents of each amount column over every employee, as the data check adds them up; they are
// written as exact decimal text ("1234.56"). The RU totals run over the employees with an RO record, which are the
// same sums: the check admits no amount below 0, so an employee without one has every optional amount at 0.
QStringList rtValues(qint64 employees, const QMap<QString, qint64>& totals);
QStringList ruValues(qint64 roRecords, const QMap<QString, qint64>& totals);

} // namespace BuildW2Records
