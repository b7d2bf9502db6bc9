/*
 * Reads the saved payer, transmitter and 1099 parameter rows into one Build1099Inputs, one query
 * per table, each taking only the lowest-rowid row. Each has-flag is set only when its table
 * returned a row. When a table is empty, that flag stays false and its fields stay empty QStrings.
 */
#include "filing/window/Build1099Inputs.h"

#include "platform/SQLiteDatabase.h"

Build1099Inputs Build1099Inputs::read(SQLiteDatabase& db)
{
    Build1099Inputs in;
    // "First row" means the row the panels load: the lowest rowid.
    auto company = db.SelectSQL(QStringLiteral(
        "SELECT CompanyName, Add1, City, State, Zip, Phone, FederalId FROM Company ORDER BY rowid LIMIT 1"));
    // An empty Company table leaves every company field empty, so callers must test hasCompany
    // rather than the text.
    if (!company->AfterLastRow()) {
        in.hasCompany = true;
        in.companyName = company->TextAt(0);
        in.companyAdd1 = company->TextAt(1);
        in.companyCity = company->TextAt(2);
        in.companyState = company->TextAt(3);
        in.companyZip = company->TextAt(4);
        in.companyPhone = company->TextAt(5);
        in.federalId = company->TextAt(6);
    }
    auto preparer
        = db.SelectSQL(QStringLiteral("SELECT Preparer, Add1, City, State, Zip FROM Preparer ORDER BY rowid LIMIT 1"));
    // The TextAt indexes follow the SELECT list, so adding or moving a column means shifting every
    // index after it.
    if (!preparer->AfterLastRow()) {
        in.hasPreparer = true;
        in.preparer = preparer->TextAt(0);
        in.preparerAdd1 = preparer->TextAt(1);
        in.preparerCity = preparer->TextAt(2);
        in.preparerState = preparer->TextAt(3);
        in.preparerZip = preparer->TextAt(4);
    }
    auto params = db.SelectSQL(
        QStringLiteral("SELECT PayYr, PriorYr, TransTIN, TransCtrlCd, ContactName, ContactPhone, ContactEmail, "
                       "FedState, ReturnType, ForeignInd, TransAgentInd, LastFilingInd, TestInd "
                       "FROM Params1099 ORDER BY rowid LIMIT 1"));
    // priorYr and fedState feed priorYear() and combinedFedState(). Any non-empty priorYr counts
    // as a prior-year filing, and only the exact text "1" counts as combined.
    if (!params->AfterLastRow()) {
        in.hasParams = true;
        in.payYr = params->TextAt(0);
        in.priorYr = params->TextAt(1);
        in.transTIN = params->TextAt(2);
        in.transCtrlCd = params->TextAt(3);
        in.contactName = params->TextAt(4);
        in.contactPhone = params->TextAt(5);
        in.contactEmail = params->TextAt(6);
        in.fedState = params->TextAt(7);
        in.returnType = params->TextAt(8);
        in.foreignInd = params->TextAt(9);
        in.transAgentInd = params->TextAt(10);
        in.lastFilingInd = params->TextAt(11);
        in.testInd = params->TextAt(12);
    }
    return in;
}
