#include "filing/window/W2Check.h"

#include "filing/window/BuildW2Queries.h"
#include "platform/SQLiteDatabase.h"

#include <QRegularExpression>

#include <cmath>

namespace W2Check
{
namespace
{

constexpr int MaxLines = 40;

qint64 power10(int digits)
{
    qint64 value = 1;
    while (digits-- > 0) {
        value *= 10;
    }
    return value;
}

// A cheap test that every stored value passes unless it may be at fault, so that the exact test below only runs on
// the few rows that need it. A double that came from text with at most two decimals equals round(x*100)/100.
QString suspectAmount(const QString& column)
{
    return QStringLiteral("CASE typeof(%1) WHEN 'null' THEN 0 WHEN 'real' THEN (%1 < 0 OR %1 >= 1e9 OR %1 <> "
                          "round(%1 * 100) / 100.0) WHEN 'integer' THEN (%1 < 0 OR %1 >= 1e9) WHEN 'text' THEN %1 <> "
                          "'' ELSE 1 END")
        .arg(column);
}

QString suspectCheckBox(const QString& column)
{
    return QStringLiteral("CASE typeof(%1) WHEN 'null' THEN 0 WHEN 'integer' THEN %1 NOT IN (0, 1) WHEN 'text' THEN "
                          "%1 <> '' ELSE 1 END")
        .arg(column);
}

QString checkBoxFault(const DatabaseColumn& value)
{
    const QVariant v = value.NativeValue();
    if (v.isNull() || value.StringValue().isEmpty()) {
        return {};
    }
    if (v.typeId() == QMetaType::LongLong && (v.toLongLong() == 0 || v.toLongLong() == 1)) {
        return {};
    }
    return QStringLiteral("\"%1\" is not 0 or 1").arg(value.StringValue());
}

QString employeeName(const RowSet& row)
{
    const QString last = row.Column(QStringLiteral("LastName")).StringValue().trimmed();
    const QString first = row.Column(QStringLiteral("FirstName")).StringValue().trimmed();
    QString name = last;
    if (!first.isEmpty()) {
        name += (name.isEmpty() ? QString() : QStringLiteral(", ")) + first;
    }
    if (name.isEmpty()) {
        return QStringLiteral("Employee without a name (record %1)")
            .arg(row.Column(QStringLiteral("Id")).StringValue());
    }
    return QStringLiteral("Employee \"%1\"").arg(name);
}

void checkRows(SQLiteDatabase& db, QStringList& faults)
{
    const QStringList amounts = BuildW2Queries::wageAmounts() + BuildW2Queries::optionalAmounts();
    const QStringList& boxes = BuildW2Queries::checkBoxes();
    QStringList suspects;
    for (const QString& column : amounts) {
        suspects << suspectAmount(column);
    }
    for (const QString& column : boxes) {
        suspects << suspectCheckBox(column);
    }
    const QString sql = QStringLiteral("SELECT rowid AS Id, FirstName, LastName, %1, %2 FROM Employee WHERE (%3) "
                                       "ORDER BY rowid")
                            .arg(amounts.join(QStringLiteral(", ")),
                                 boxes.join(QStringLiteral(", ")),
                                 suspects.join(QStringLiteral(") OR (")));
    for (auto rows = db.SelectSQL(sql); !rows->AfterLastRow(); rows->MoveToNextRow()) {
        const QString who = employeeName(*rows);
        for (const QString& column : amounts) {
            const QString fault = amountFault(rows->Column(column), DetailDigits);
            if (!fault.isEmpty()) {
                faults << QStringLiteral("%1: %2 %3").arg(who, column, fault);
            }
        }
        for (const QString& column : boxes) {
            const QString fault = checkBoxFault(rows->Column(column));
            if (!fault.isEmpty()) {
                faults << QStringLiteral("%1: %2 %3").arg(who, column, fault);
            }
        }
    }
}

// The RT and RU totals have 15 digits of cents; the sums over every employee bound both.
void checkTotals(SQLiteDatabase& db, QStringList& faults)
{
    const QStringList amounts = BuildW2Queries::wageAmounts() + BuildW2Queries::optionalAmounts();
    QStringList sums;
    for (const QString& column : amounts) {
        sums << QStringLiteral("coalesce(SUM(%1), 0)").arg(BuildW2Queries::cents(column));
    }
    auto rows = db.SelectSQL(QStringLiteral("SELECT COUNT(*), %1 FROM Employee").arg(sums.join(QStringLiteral(", "))));
    // The RT count has 7 digits.
    if (rows->ColumnAt(0).IntegerValue() >= power10(7)) {
        faults << QStringLiteral("Employee: %1 employees are more than one W2 file can count")
                      .arg(rows->ColumnAt(0).IntegerValue());
    }
    for (int i = 0; i < amounts.size(); ++i) {
        if (rows->ColumnAt(i + 1).IntegerValue() >= power10(TotalDigits)) {
            faults << QStringLiteral("Employee: the total of %1 over all employees does not fit its field")
                          .arg(amounts.at(i));
        }
    }
}

} // namespace

QString amountFault(const DatabaseColumn& value, int digits)
{
    const QVariant v = value.NativeValue();
    if (v.isNull()) {
        return {};
    }
    const QString text = value.StringValue();
    const qint64 limit = power10(digits - 2); // whole units that fit beside two decimals
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d < 0) {
            return QStringLiteral("%1 is negative").arg(text);
        }
        if (d >= double(limit)) {
            return QStringLiteral("%1 is too large for its field").arg(text);
        }
        // SQLite's own text of the value is what goes into the record; an exponent means a tiny fraction here.
        static const QRegularExpression twoDecimals(QStringLiteral("^-?[0-9]+(\\.[0-9]{0,2})?$"));
        if (!twoDecimals.match(text).hasMatch()) {
            return QStringLiteral("%1 has more than two decimals").arg(text);
        }
        return {};
    }
    if (v.typeId() == QMetaType::LongLong) {
        const qint64 n = v.toLongLong();
        if (n < 0) {
            return QStringLiteral("%1 is negative").arg(text);
        }
        if (n >= limit) {
            return QStringLiteral("%1 is too large for its field").arg(text);
        }
        return {};
    }
    if (v.typeId() == QMetaType::QString) {
        if (text.isEmpty()) {
            return {}; // a box saved empty: 0
        }
        // A table declared without REAL affinity keeps numbers as text; take plain decimals and check them alike.
        static const QRegularExpression decimal(QStringLiteral("^(-?)([0-9]+)(\\.([0-9]*))?$"));
        const auto match = decimal.match(text);
        if (!match.hasMatch()) {
            return QStringLiteral("\"%1\" is not a number").arg(text);
        }
        if (!match.captured(1).isEmpty()) {
            return QStringLiteral("%1 is negative").arg(text);
        }
        if (match.captured(4).size() > 2) {
            return QStringLiteral("%1 has more than two decimals").arg(text);
        }
        const QString units = match.captured(2);
        static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=.)"));
        if (QString(units).remove(leadingZeros).size() > digits - 2) {
            return QStringLiteral("%1 is too large for its field").arg(text);
        }
        return {};
    }
    return QStringLiteral("is not a number");
}

QStringList faults(SQLiteDatabase& db)
{
    QStringList found;
    const struct
    {
        const char* table;
        const char* what;
    } rows[] = {
        {"Company", "Company: the employer has not been saved (General tab)"},
        {"Preparer", "Preparer: the preparer has not been saved (General tab)"},
        {"Params", "Params: the W2 parameters have not been saved (General tab)"},
    };
    for (const auto& row : rows) {
        auto result = db.SelectSQL(
            QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(SQLiteDatabase::quoteIdentifier(QLatin1String(row.table))));
        if (result->AfterLastRow()) {
            found << QLatin1String(row.what);
        }
    }
    checkRows(db, found);
    if (found.isEmpty()) {
        checkTotals(db, found);
    }
    return found;
}

QString message(const QStringList& faults)
{
    QStringList lines = faults.mid(0, MaxLines);
    if (faults.size() > MaxLines) {
        lines << QStringLiteral("... and %1 more.").arg(faults.size() - MaxLines);
    }
    return QStringLiteral("The W2 file cannot be created until these values are corrected:\n")
        + lines.join(QLatin1Char('\n'));
}

} // namespace W2Check
