#include "filing/window/BuildW2Queries.h"

namespace BuildW2Queries
{
namespace
{

// Totals come back as exact decimal text ("1234.56") from an integer number of cents, never from a sum of
// doubles, whose rounding could move a cent away from the sum of the detail records.
QString money(const QString& column)
{
    // Concatenated, not arg(): the printf pattern holds "%0" and "%d".
    return QStringLiteral("printf('%d.%02d', s.") + column + QStringLiteral(" / 100, s.") + column
        + QStringLiteral(" % 100) AS ") + column;
}

QString centsSum(const QString& column)
{
    return QStringLiteral("coalesce(SUM(%1), 0) AS %2").arg(cents(column), column);
}

// SELECT ... FROM (SELECT <cent sums> FROM Employee [WHERE]) s: one row, also when no employee qualifies.
QString totalsQuery(const QString& recId, const QStringList& items, const QStringList& summed, const QString& where)
{
    QStringList sums;
    for (const QString& column : summed) {
        sums << centsSum(column);
    }
    return QStringLiteral("SELECT '%1' AS RecId, ? AS NoRec, %2 FROM (SELECT %3 FROM Employee%4) s")
        .arg(recId, items.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")), where);
}

} // namespace

const QStringList& wageAmounts()
{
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

QString cents(const QString& column)
{
    // Amounts are checked to have at most two decimals, so round() only removes the binary fraction error.
    return QStringLiteral("CAST(round(%1 * 100) AS INTEGER)").arg(column);
}

QString roCondition()
{
    QStringList terms;
    for (const QString& column : optionalAmounts()) {
        terms << QStringLiteral("coalesce(%1, 0)").arg(cents(column));
    }
    return QStringLiteral("(") + terms.join(QStringLiteral(" + ")) + QStringLiteral(") > 0");
}

QString rwQuery()
{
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
    return QStringLiteral(
               "SELECT rowid AS EmpKey, 'RO' AS RecId, ' ' AS B1, AllocTips, UncolTips, MedSav, Simple, Adoption, "
               "UncolSSLifeIns, UncolMcareLifeIns, Inc409A, ' ' AS B2, Roth457, QualEquity, AggDefer, McaidWaiver, "
               "' ' AS B3, PRTaxWages, PRComm, PRAllow, PRTips, PRTtlWages, PRTax, RetireFund, ' ' AS B4, ISWages, "
               "ISTax, ' ' AS B5 FROM Employee WHERE ")
        + roCondition() + QStringLiteral(" ORDER BY rowid");
}

QString rtQuery()
{
    QStringList items;
    auto add = [&items](const char* column) {
        items << money(QLatin1String(column));
    };
    for (const char* column : {"FedWages", "FedTax", "SSWages", "SSTax", "McareWages", "McareTax", "SSTips"}) {
        add(column);
    }
    items << QStringLiteral("' ' AS B1");
    for (const char* column : {"DepCare", "k401", "b403", "k408", "b457", "c501"}) {
        add(column);
    }
    items << QStringLiteral("' ' AS B2");
    for (const char* column : {"Sec457", "HealthSavings", "NQPD", "NonTaxCombat", "HealthCoverage", "TermLife"}) {
        add(column);
    }
    // No Employee column holds the income tax withheld by a third-party payer of sick pay: the total is zero.
    // (The ThirdParty check boxes are a flag, and their count is not an amount.)
    items << QStringLiteral("'0' AS ThirdParty");
    for (const char* column : {"Stock", "a409", "Roth401k", "Roth403b", "SmallEmpHealth"}) {
        add(column);
    }
    items << QStringLiteral("' ' AS B3");
    return totalsQuery(QStringLiteral("RT"), items, wageAmounts(), QString());
}

QString ruQuery()
{
    QStringList items;
    const QStringList& columns = optionalAmounts();
    for (int i = 0; i < columns.size(); ++i) {
        if (i == 8) {
            items << QStringLiteral("' ' AS B1"); // between Inc409A and Roth457
        } else if (i == 12) {
            items << QStringLiteral("' ' AS B2"); // between McaidWaiver and PRTaxWages
        }
        items << money(columns.at(i));
    }
    items << QStringLiteral("' ' AS B3");
    return totalsQuery(QStringLiteral("RU"), items, columns, QStringLiteral(" WHERE ") + roCondition());
}

} // namespace BuildW2Queries
