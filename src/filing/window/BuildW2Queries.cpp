/*
 * Holds the W-2 amount column lists and the SQL texts for the RW and RO records. The lists are
 * function-local statics, built on first call and returned by reference. roCondition turns
 * optionalAmounts into an OR of StoredAmount reads, and roQuery appends it after WHERE, so the RO
 * rows and the RU totals read the same columns the same way. Each query selects literal column
 * names and blank fields (' ' AS Bn) in field order, so a new field must go into the SELECT at its
 * place in the layout.
 */
#include "filing/window/BuildW2Queries.h"

#include "filing/engine/StoredAmount.h"
#include "filing/window/W2Check.h"

namespace BuildW2Queries
{
const QStringList& wageAmounts()
{
    // The order matches the amount columns of rwQuery. rtValues lists its own columns by name, so
    // reordering this list does not change RT.
    static const QStringList columns = {
        QStringLiteral("FedWages"), QStringLiteral("FedTax"),         QStringLiteral("SSWages"),
        QStringLiteral("SSTax"),    QStringLiteral("McareWages"),     QStringLiteral("McareTax"),
        QStringLiteral("SSTips"),   QStringLiteral("DepCare"),        QStringLiteral("k401"),
        QStringLiteral("b403"),     QStringLiteral("k408"),           QStringLiteral("b457"),
        QStringLiteral("c501"),     QStringLiteral("Sec457"),         QStringLiteral("HealthSavings"),
        QStringLiteral("NQPD"),     QStringLiteral("NonTaxCombat"),   QStringLiteral("TermLife"),
        QStringLiteral("Stock"),    QStringLiteral("a409"),           QStringLiteral("Roth401k"),
        QStringLiteral("Roth403b"), QStringLiteral("HealthCoverage"), QStringLiteral("SmallEmpHealth"),
    };
    return columns;
}

const QStringList& optionalAmounts()
{
    // ruValues puts blanks before indexes 8 and 12 of this list. Inserting or reordering entries
    // moves where those blanks fall.
    static const QStringList columns = {
        QStringLiteral("AllocTips"),
        QStringLiteral("UncolTips"),
        QStringLiteral("MedSav"),
        QStringLiteral("Simple"),
        QStringLiteral("Adoption"),
        QStringLiteral("UncolSSLifeIns"),
        QStringLiteral("UncolMcareLifeIns"),
        QStringLiteral("Inc409A"),
        QStringLiteral("Roth457"),
        QStringLiteral("QualEquity"),
        QStringLiteral("AggDefer"),
        QStringLiteral("McaidWaiver"),
        QStringLiteral("PRTaxWages"),
        QStringLiteral("PRComm"),
        QStringLiteral("PRAllow"),
        QStringLiteral("PRTips"),
        QStringLiteral("PRTtlWages"),
        QStringLiteral("PRTax"),
        QStringLiteral("RetireFund"),
        QStringLiteral("ISWages"),
        QStringLiteral("ISTax"),
    };
    return columns;
}

const QStringList& checkBoxes()
{
    static const QStringList columns
        = {QStringLiteral("Statutory"), QStringLiteral("RetirePlan"), QStringLiteral("ThirdParty")};
    return columns;
}

QString roCondition()
{
    // With the first two columns, the text reads "(<sqlFunction>(AllocTips, <DetailDigits>) > 0 OR
    // <sqlFunction>(UncolTips, <DetailDigits>) > 0 ...)", with one term per optional amount.
    QStringList terms;
    for (const QString& column : optionalAmounts()) {
        terms << QStringLiteral("%1(%2, %3) > 0")
                     .arg(QLatin1String(StoredAmount::sqlFunction), column)
                     .arg(W2Check::DetailDigits);
    }
    // The parentheses keep the whole OR chain as a single term after WHERE.
    return QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QString rwQuery()
{
    // There is no WHERE, so every employee gives one row. buildW2 requires exactly as many rows as
    // COUNT(*) over Employee.
    return QStringLiteral(
        "SELECT rowid AS EmpKey, 'RW' AS RecId, SSN, FirstName, MI, LastName, ' ' AS B1, Add2, Add1, City, State, "
        "Zip, ' ' AS B2, ' ' AS B3, ForeignState, ForeignPostCode, Country, FedWages, FedTax, SSWages, SSTax, "
        "McareWages, McareTax, SSTips, ' ' AS B4, DepCare, k401, b403, k408, b457, c501, ' ' AS B5, Sec457, "
        "HealthSavings, NQPD, NonTaxCombat, ' ' AS B6, TermLife, Stock, a409, Roth401k, Roth403b, HealthCoverage, "
        "SmallEmpHealth, ' ' AS B7, Statutory, ' ' AS B8, RetirePlan, ThirdParty, ' ' AS B9 "
        "FROM Employee ORDER BY rowid");
}

QString roQuery()
{
    // The SQL function named in the condition must already be registered on this connection, as
    // buildW2 does at the start of its transaction, or the query fails.
    return QStringLiteral(
               "SELECT rowid AS EmpKey, 'RO' AS RecId, ' ' AS B1, AllocTips, UncolTips, MedSav, Simple, Adoption, "
               "UncolSSLifeIns, UncolMcareLifeIns, Inc409A, ' ' AS B2, Roth457, QualEquity, AggDefer, McaidWaiver, "
               "' ' AS B3, PRTaxWages, PRComm, PRAllow, PRTips, PRTtlWages, PRTax, RetireFund, ' ' AS B4, ISWages, "
               "ISTax, ' ' AS B5 FROM Employee WHERE ")
        + roCondition() + QStringLiteral(" ORDER BY rowid");
}

} // namespace BuildW2Queries
