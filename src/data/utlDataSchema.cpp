/*
 * Builds the company schema, empties one company's data and guards each routine against a missing
 * handle. createTables runs the fixed CREATE TABLE IF NOT EXISTS statements in array order, so it
 * can be called on every open without touching tables already there. clearDb runs the
 * delete-and-reindex script for six tables inside one transaction, leaving Preparer, FileLayout
 * and FileOutWrk as they are. IsDbOpen is the shared first step of each routine: with no handle,
 * it shows its message and the routine returns false at once. Each routine catches
 * DatabaseException from its own statements, shows it through Prompt and returns false.
 */
#include "data/utlData.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"

namespace
{

// Run in this order; a table that exists keeps its own columns (there is no migration).
const char* const createStatements[] = {
    "CREATE TABLE IF NOT EXISTS 'Company' (CompanyName text NULL, Add1 text NULL, Add2 text NULL, City text NULL, "
    "[State] text NULL, Zip text NULL, Phone text NULL, FederalId text NULL, StateTaxId text NULL, SSN text NULL)",

    "CREATE TABLE IF NOT EXISTS 'Employee' (FirstName text NULL, MI text NULL, LastName text NULL, Add1 text NULL, "
    "Add2 text NULL, City text NULL, State text NULL, Zip text NULL, SSN text NULL, ForeignState text NULL, "
    "ForeignPostCode text NULL, Country text NULL, FedWages real NULL, FedTax real NULL, SSWages real NULL, SSTax "
    "real NULL, McareWages real NULL, McareTax real NULL, SSTips real NULL, DepCare real NULL, k401 real NULL, b403 "
    "real NULL, k408 real NULL, b457 real NULL, c501 real NULL, Sec457 real NULL, NQPD real NULL, NonTaxCombat real "
    "NULL, TermLife real NULL, Stock real NULL, Simple real NULL, RetirePlan int NULL DEFAULT 0, Statutory int NULL "
    "DEFAULT 0, ThirdParty int NULL DEFAULT 0, HealthSavings real NULL, Roth401k real NULL, Roth403b real NULL, a409 "
    "real NULL, AllocTips real NULL, UncolTips real NULL, MedSav real NULL, Adoption real NULL, HealthCoverage real "
    "NULL, SmallEmpHealth real NULL, QualEquity real NULL, AggDefer real NULL, McaidWaiver real NULL, UncolSSLifeIns "
    "real NULL, UncolMcareLifeIns real NULL, Inc409A real NULL, Roth457 real NULL, PRTaxWages real NULL, PRComm real "
    "NULL, PRAllow real NULL, PRTips real NULL, PRTtlWages real NULL, PRTax real NULL, RetireFund real NULL, ISWages "
    "real NULL, ISTax real NULL)",

    "CREATE TABLE IF NOT EXISTS 'FileLayout' (FileName text NULL, FieldName text NULL, FieldStart integer NULL, "
    "FieldEnd integer NULL, FieldSize integer NULL, FieldType text NULL)",

    "CREATE TABLE IF NOT EXISTS 'FileOut' (SeqNo integer NULL, FileName text NULL, EmpKey integer NULL, Record text "
    "NULL)",

    "CREATE TABLE IF NOT EXISTS 'FileOutWrk' (SeqNo integer NULL, FileName text NULL, EmpKey integer NULL, Record "
    "text NULL)",

    "CREATE TABLE IF NOT EXISTS 'Params' (SubContactName text NULL, SubContactPhone text NULL, SubContactEmail text "
    "NULL, EmpContactName text NULL, EmpContactPhone text NULL, EmpContactEmail text NULL, TerminatingBusiness text "
    "NULL, EmploymentCode text NULL, TaxJurisdictionCode text NULL, KindEmployer text NULL, PreparerCode text NULL, "
    "OtherEIN text NULL, TaxYear text NULL)",

    "CREATE TABLE IF NOT EXISTS 'Params1099' (PayYr text NULL, PriorYr text, TransTIN text, TransCtrlCd text, "
    "ContactName text, ContactPhone text, ContactEmail text, FedState text, ReturnType text, ForeignInd text, "
    "TransAgentInd text, LastFilingInd text, TestInd text)",

    "CREATE TABLE IF NOT EXISTS 'Preparer' (Preparer text NULL, Add1 text NULL, Add2 text NULL, City text NULL, State "
    "text NULL, Zip text NULL, Phone text NULL, EIN text NULL, PIN text NULL, Email text NULL)",

    "CREATE TABLE IF NOT EXISTS 'Vendor' (CorReturnInd text NULL, TINType int NULL, TIN text NULL, AccountNo text "
    "NULL, Box1 real NULL, Box2 real NULL, Box3 real NULL, Box4 real NULL, Box5 real NULL, Box6 real NULL, Box7 real "
    "NULL, Box8 real NULL, Box9 real NULL, BoxA real NULL, BoxB real NULL, BoxC real NULL, BoxD real NULL, BoxE real "
    "NULL, BoxF real NULL, BoxG real NULL, BoxH real NULL, BoxJ real NULL, ForeignInd text NULL, Name1 text NULL, "
    "Name2 text NULL, Addr text NULL, City text NULL, State text NULL, Zip text NULL, TIN2 text NULL, ForeignCountry "
    "text NULL, DirectSales text NULL, CUSIP text NULL, FATCA text NULL, StateIncomeTax real NULL, LocalIncomeTax "
    "real NULL, CombineFedStateCd text NULL)",
};

// One company's data; Preparer, the record layouts and the build queue belong to the installation and stay.
const char* const clearScript = "DELETE FROM Company; REINDEX 'Company'; DELETE FROM Employee; REINDEX 'Employee'; "
                                "DELETE FROM FileOut; REINDEX 'FileOut'; DELETE FROM Params; REINDEX 'Params'; "
                                "DELETE FROM Params1099; REINDEX 'Params1099'; DELETE FROM Vendor; REINDEX 'Vendor';";

} // namespace

namespace utlData
{

bool IsDbOpen(SQLiteDatabase* db)
{
    // Only the pointer is tested: any non-null handle counts as open, and SQLite is not asked.
    if (db) {
        return true;
    }
    Prompt::message(QStringLiteral("You are not connected to the database!"));
    return false;
}

bool createTables(SQLiteDatabase* db)
{
    // IsDbOpen has already shown its message here, so nothing more is shown for a null handle.
    if (!IsDbOpen(db)) {
        return false;
    }
    try {
        // The first exception leaves the loop, so the statements after the failing one are not
        // run; a later call runs them again, and IF NOT EXISTS turns the tables already created
        // into no-ops.
        for (const char* statement : createStatements) {
            // The statements hold only ASCII text, so reading them as Latin-1 gives the same text.
            db->ExecuteSQL(QString::fromLatin1(statement));
        }
        return true;
    } catch (const DatabaseException& e) {
        // Only the message of the statement that failed is shown; it does not say which of the
        // nine tables it was.
        Prompt::message(QStringLiteral("Table Create Error: ") + e.Message());
    }
    return false;
}

bool clearDb(SQLiteDatabase* db)
{
    if (!IsDbOpen(db)) {
        return false;
    }
    try {
        // A new company must not start with half of the old one still in place.
        SQLiteTransaction transaction(*db);
        // The script holds twelve statements, a DELETE and a REINDEX for each of the six tables.
        // If any of them throws, the commit below is skipped and control goes straight to the
        // catch.
        db->ExecuteScript(QString::fromLatin1(clearScript));
        // true is returned only after the commit call returns normally, so a true result means
        // every DELETE in the script was run inside the committed transaction.
        transaction.commit();
        return true;
    } catch (const DatabaseException& e) {
        // The same "DBError: " prefix as loadList, so the user sees list and clear failures worded
        // alike.
        Prompt::message(QStringLiteral("DBError: ") + e.Message());
    }
    return false;
}

} // namespace utlData
