#include "filing/window/Build1099Records.h"

#include "filing/engine/StoredAmount.h"
#include "filing/window/Build1099Boxes.h"
#include "filing/window/Build1099Inputs.h"
#include "filing/window/Build1099ReturnType.h"
#include "filing/window/CentsText.h"
#include "filing/window/Check1099.h"
#include "filing/window/PhoneDigits.h"

namespace
{
const QString kBlank = QStringLiteral(" ");

// A stored amount as whole cents, read as the data check reads it, whatever type the column kept.
QString cents(const QString& column)
{
    return QStringLiteral("%1(%2, %3)")
        .arg(QLatin1String(StoredAmount::sqlFunction), column)
        .arg(kBuild1099AmountDigits);
}

// A payee amount as the B record takes it: the same cents the totals sum, as a REAL. Amounts have at most 12
// digits of cents, so the REAL's 15-digit text, which the assembler writes, is exactly those cents.
QString amount(const QString& column)
{
    return cents(column) + QStringLiteral(" / 100.0 AS ") + column;
}

// The combined federal/state code as the B record writes it; the field's cleaning takes any other blank away.
const QString kStateCode = QStringLiteral("TRIM(IFNULL(CombineFedStateCd, ''))");

} // namespace

namespace Build1099Records
{

QStringList tValues(const Build1099Inputs& in, qint64 payees)
{
    return {
        QStringLiteral("T"),
        in.payYr,
        in.priorYr,
        in.transTIN,
        in.transCtrlCd,
        kBlank,
        in.testInd,
        in.foreignInd,
        in.preparer,
        kBlank,
        in.preparer,
        kBlank,
        in.preparerAdd1,
        in.preparerCity,
        in.preparerState,
        in.preparerZip,
        kBlank,
        QString::number(payees),
        in.contactName,
        phoneDigits(in.contactPhone),
        in.contactEmail,
        kBlank,
        QStringLiteral("1"),
        kBlank,
        // The software vendor block: this program's maker.
        QStringLiteral("V"),
        QStringLiteral("Corvane SOftware Inc"),
        QStringLiteral("PO Box 602"),
        QStringLiteral("Dunmor"),
        QStringLiteral("CO"),
        QStringLiteral("46921"),
        QStringLiteral("Mona Tersel"),
        QStringLiteral("2125550163"),
        kBlank,
        kBlank,
        kBlank,
    };
}

QStringList aValues(const Build1099Inputs& in, const Build1099ReturnType& type)
{
    return {
        QStringLiteral("A"),
        in.payYr,
        in.fedState,
        kBlank,
        in.federalId,
        kBlank,
        in.lastFilingInd,
        QLatin1String(type.code),
        type.amountCodesFor(in.priorYear()),
        kBlank,
        in.foreignInd,
        in.companyName,
        kBlank,
        in.transAgentInd,
        in.companyAdd1,
        in.companyCity,
        in.companyState,
        in.companyZip,
        phoneDigits(in.companyPhone),
        kBlank,
        QStringLiteral("2"),
        kBlank,
    };
}

QStringList fValues(qint64 payees, qint64 stateRecords)
{
    return {
        QStringLiteral("F"),
        QStringLiteral("1"),
        QStringLiteral("0"),
        kBlank,
        QString::number(payees),
        kBlank,
        QString::number(payees + stateRecords + 4),
        kBlank,
    };
}

QString bQuery(const Build1099ReturnType& type, bool rowidsFromOne)
{
    QStringList amounts;
    for (const Build1099Box& box : kBuild1099Boxes) {
        amounts << amount(QLatin1String(box.column));
    }
    // Publication 1220 marks a second TIN notice with "2"; the check box stores "1".
    return QStringLiteral("SELECT 'B' AS RecType, ? AS Yr, CorReturnInd, ' ' AS B1, TINType, TIN, AccountNo, "
                          "' ' AS B2, ' ' AS B3, ")
        + amounts.join(QStringLiteral(", "))
        + QStringLiteral(", ' ' AS B11, ForeignInd, Name1, Name2, Addr, ' ' AS B4, City, State, Zip, ' ' AS B5, ")
        + (rowidsFromOne ? QStringLiteral("rowid") : QStringLiteral("ROW_NUMBER() OVER (ORDER BY rowid)"))
        + QStringLiteral(" + 2 AS B9, ' ' AS B10, "
                         "CASE WHEN TRIM(IFNULL(TIN2, '')) <> '' THEN '2' ELSE ' ' END AS TIN2, ' ' AS B6, ")
        + QLatin1String(type.partColumns) + QStringLiteral(", ' ' AS B7, ' ' AS B8, ")
        + amount(QStringLiteral("StateIncomeTax")) + QStringLiteral(", ") + amount(QStringLiteral("LocalIncomeTax"))
        + QStringLiteral(", ") + kStateCode + QStringLiteral(" AS CombineFedStateCd FROM Vendor ORDER BY rowid");
}

QStringList cValues(qint64 payees, qint64 seqNo, const Check1099Totals& totals)
{
    QStringList values {QStringLiteral("C"), QString::number(payees), kBlank};
    for (size_t i = 0; i < std::size(kBuild1099Boxes); ++i) {
        values << centsText(totals.all[i]);
    }
    values << kBlank << QString::number(seqNo) << kBlank;
    return values;
}

QStringList kValues(const std::string& code, const Check1099Totals::State& state, qint64 seqNo)
{
    const size_t boxes = std::size(kBuild1099Boxes);
    QStringList values {QStringLiteral("K"), QString::number(state.payees), kBlank};
    for (size_t i = 0; i < boxes; ++i) {
        values << centsText(state.amounts[i]);
    }
    values << kBlank << QString::number(seqNo) << kBlank << centsText(state.amounts[boxes])
           << centsText(state.amounts[boxes + 1]) << kBlank << QString::fromStdString(code);
    return values;
}

} // namespace Build1099Records
