/*
 * Reads the single-row Company, Preparer and Params tables into name-to-text maps and turns them
 * into value lists for the RA, RE, RT, RU and RF records, one value per layout field in order.
 * Stored popup texts become codes through case-insensitive tables, and an unmatched text gives an
 * empty string. Totals arrive as a map from column name to cents, as W2Check summed them, and are
 * written through centsText. A column missing from the map is written as 0.
 */
#include "filing/window/BuildW2Records.h"

#include "filing/window/BuildW2Queries.h"
#include "filing/window/CentsText.h"
#include "filing/window/PhoneDigits.h"
#include "platform/SQLiteDatabase.h"

#include <utility>

namespace
{

// Reads the first row of a single-row table; false when the table has no row.
bool readRow(SQLiteDatabase& db, const QString& sql, QMap<QString, QString>& values)
{
    // The map keys are the column names as the query returns them, with each value read through
    // StringValue.
    auto rows = db.SelectSQL(sql);
    if (rows->AfterLastRow()) {
        return false;
    }
    // Values go into the caller's map, so a key already there is overwritten.
    for (int i = 0; i < rows->ColumnCount(); ++i) {
        values.insert(rows->ColumnNameAt(i), rows->ColumnAt(i).StringValue());
    }
    return true;
}

QString lookup(const QString& text, std::initializer_list<std::pair<const char*, const char*>> table)
{
    // Pairs are tried in order and the first case-insensitive match wins. For example, "regular"
    // gives "F", and only the full "Regular (all others)" gives "R".
    for (const auto& [popupText, code] : table) {
        if (text.compare(QLatin1String(popupText), Qt::CaseInsensitive) == 0) {
            return QLatin1String(code);
        }
    }
    // Empty text, or any text not in the table, gives an empty code.
    return {};
}

const QString blank = QStringLiteral(" ");

} // namespace

BuildW2Inputs BuildW2Inputs::read(SQLiteDatabase& db)
{
    BuildW2Inputs in;
    // When a table has no row, its flag is false and its map stays empty, so every value() read
    // from it gives an empty string.
    in.hasCompany = readRow(db,
                            QStringLiteral("SELECT CompanyName, Add1, Add2, City, State, Zip, Phone, FederalId, "
                                           "StateTaxId, SSN FROM Company ORDER BY rowid LIMIT 1"),
                            in.company);
    in.hasPreparer = readRow(db,
                             QStringLiteral("SELECT Preparer, Add1, Add2, City, State, Zip, Phone, EIN, PIN, Email "
                                            "FROM Preparer ORDER BY rowid LIMIT 1"),
                             in.preparer);
    in.hasParams = readRow(db,
                           QStringLiteral("SELECT SubContactName, SubContactPhone, SubContactEmail, EmpContactName, "
                                          "EmpContactPhone, EmpContactEmail, TerminatingBusiness, EmploymentCode, "
                                          "TaxJurisdictionCode, KindEmployer, PreparerCode, OtherEIN, TaxYear "
                                          "FROM Params ORDER BY rowid LIMIT 1"),
                           in.params);
    return in;
}

namespace BuildW2Records
{

QString terminatingBusinessCode(const QString& text)
{
    // Only "Yes", in any case, gives "1". Empty or any other text gives "0".
    return text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 ? QStringLiteral("1") : QStringLiteral("0");
}

QString kindEmployerCode(const QString& text)
{
    return lookup(text,
                  {{"Federal govt", "F"},
                   {"State/local non-501c", "S"},
                   {"501c non-govt", "T"},
                   {"State/local 501c", "Y"},
                   {"None Apply", "N"}});
}

QString employmentCode(const QString& text)
{
    return lookup(text,
                  {{"Agriculture", "A"},
                   {"Household", "H"},
                   {"Military", "M"},
                   {"Medicare Qualified Government Employment", "Q"},
                   {"Railroad", "X"},
                   {"Regular", "F"},
                   {"Regular (all others)", "R"}});
}

QString taxJurisdictionCode(const QString& text)
{
    // "50 States" gives an empty code, the same result as an unmatched text.
    return lookup(text,
                  {{"50 States", ""},
                   {"Virgin Islands", "V"},
                   {"Guam", "G"},
                   {"American Samoa", "S"},
                   {"Northern Mariana Islands", "N"},
                   {"Puerto Rico", "P"}});
}

QString preparerCode(const QString& text)
{
    return lookup(text,
                  {{"Accounting Firm", "A"},
                   {"Self-Prepared", "L"},
                   {"Service Bureau", "S"},
                   {"Parent Company", "P"},
                   {"Other", "O"}});
}

QStringList raValues(const BuildW2Inputs& in)
{
    const auto& p = in.preparer;
    const QString name = p.value(QStringLiteral("Preparer"));
    // Address line 2 is the location address and line 1 the delivery address.
    const QStringList block = {name,
                               p.value(QStringLiteral("Add2")),
                               p.value(QStringLiteral("Add1")),
                               p.value(QStringLiteral("City")),
                               p.value(QStringLiteral("State")),
                               p.value(QStringLiteral("Zip"))};
    QStringList v;
    // The fixed literals are written as given. The list holds 40 values: 8 here, 11 for each of
    // the two address blocks, and 10 in the contact part.
    v << QStringLiteral("RA") << p.value(QStringLiteral("EIN")) << p.value(QStringLiteral("PIN"))
      << QStringLiteral("7306") << blank << QStringLiteral("0") << blank << QStringLiteral("99");
    // The same name-and-address block is written twice, each time followed by five blanks.
    v << block << blank << blank << blank << blank << blank;
    v << block << blank << blank << blank << blank << blank;
    // The preparer's name is written a third time here. The preparer code is read from Params, not
    // from the Preparer row.
    v << name << phoneDigits(p.value(QStringLiteral("Phone"))) << blank << blank << p.value(QStringLiteral("Email"))
      << blank << blank << blank << preparerCode(in.params.value(QStringLiteral("PreparerCode"))) << blank;
    return v;
}

QStringList reValues(const BuildW2Inputs& in)
{
    const auto& c = in.company;
    const auto& p = in.params;
    QStringList v;
    // The tax year and codes come from Params and the employer identity from Company. The list
    // holds 29 values in all.
    v << QStringLiteral("RE") << p.value(QStringLiteral("TaxYear")) << blank << c.value(QStringLiteral("FederalId"))
      << blank << terminatingBusinessCode(p.value(QStringLiteral("TerminatingBusiness"))) << blank
      << p.value(QStringLiteral("OtherEIN"));
    // As in RA, Add2 is written before Add1.
    v << c.value(QStringLiteral("CompanyName")) << c.value(QStringLiteral("Add2")) << c.value(QStringLiteral("Add1"))
      << c.value(QStringLiteral("City")) << c.value(QStringLiteral("State")) << c.value(QStringLiteral("Zip"));
    v << blank << kindEmployerCode(p.value(QStringLiteral("KindEmployer"))) << blank << blank << blank << blank;
    v << employmentCode(p.value(QStringLiteral("EmploymentCode")))
      << taxJurisdictionCode(p.value(QStringLiteral("TaxJurisdictionCode")));
    // The sick-pay indicator is a number field: its blank is written as "0".
    v << blank << p.value(QStringLiteral("EmpContactName")) << phoneDigits(p.value(QStringLiteral("EmpContactPhone")))
      << blank << blank << p.value(QStringLiteral("EmpContactEmail")) << blank;
    return v;
}

QStringList rfValues(qint64 employees)
{
    // The RF record holds just the employee count between two blanks.
    return {QStringLiteral("RF"), blank, QString::number(employees), blank};
}

QStringList rtValues(qint64 employees, const QMap<QString, qint64>& totals)
{
    // For example, with 3 employees and FedWages totalling 150000 cents, the list starts "RT",
    // "3", then centsText(150000). The full list holds 30 values.
    QStringList v {QStringLiteral("RT"), QString::number(employees)};
    // The lambda appends one cents text per column, in the order given.
    auto add = [&](std::initializer_list<const char*> columns) {
        for (const char* column : columns) {
            v << centsText(totals.value(QLatin1String(column)));
        }
    };
    add({"FedWages", "FedTax", "SSWages", "SSTax", "McareWages", "McareTax", "SSTips"});
    v << blank;
    add({"DepCare", "k401", "b403", "k408", "b457", "c501"});
    v << blank;
    add({"Sec457", "HealthSavings", "NQPD", "NonTaxCombat", "HealthCoverage", "TermLife"});
    // No Employee column holds the income tax withheld by a third-party payer of sick pay: the total is zero.
    // (The ThirdParty check boxes are a flag, and their count is not an amount.)
    v << QStringLiteral("0");
    // The last group ends with a blank, like the groups before it.
    add({"Stock", "a409", "Roth401k", "Roth403b", "SmallEmpHealth"});
    v << blank;
    return v;
}

QStringList ruValues(qint64 roRecords, const QMap<QString, qint64>& totals)
{
    // roRecords is the number of RO records addQuery queued, not the employee count. The list ends
    // with 26 values: 2 + 21 amounts + 2 inner blanks + 1 trailing blank.
    QStringList v {QStringLiteral("RU"), QString::number(roRecords)};
    const QStringList& columns = BuildW2Queries::optionalAmounts();
    for (int i = 0; i < columns.size(); ++i) {
        if (i == 8 || i == 12) {
            v << blank; // between Inc409A and Roth457, and between McaidWaiver and PRTaxWages
        }
        // centsText gets 0 for an optional amount that no RO record carried.
        v << centsText(totals.value(columns.at(i)));
    }
    v << blank;
    return v;
}

} // namespace BuildW2Records
