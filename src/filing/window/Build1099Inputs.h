#pragma once

#include <QString>

class SQLiteDatabase;

// The saved single rows a 1099 build reads: the payer (Company), the transmitter (Preparer) and the 1099 parameters.
// Only the first row of each table counts, as the panels load and save it.
struct Build1099Inputs
{
    bool hasCompany = false;
    bool hasPreparer = false;
    bool hasParams = false;

    QString companyName, companyAdd1, companyCity, companyState, companyZip, companyPhone, federalId;
    QString preparer, preparerAdd1, preparerCity, preparerState, preparerZip;
    QString payYr, priorYr, transTIN, transCtrlCd, contactName, contactPhone, contactEmail, fedState, returnType,
        foreignInd, transAgentInd, lastFilingInd, testInd;

    bool combinedFedState() const
    {
        return fedState == QLatin1String("1");
    }
    bool priorYear() const
    {
        return !priorYr.isEmpty();
    }

    // Throws DatabaseException.
    static Build1099Inputs read(SQLiteDatabase& db);
};
