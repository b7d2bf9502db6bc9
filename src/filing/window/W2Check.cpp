#include "filing/window/W2Check.h"

#include "filing/engine/BlankText.h"
#include "filing/engine/StoredAmount.h"
#include "filing/window/BuildW2Queries.h"
#include "platform/SQLiteDatabase.h"
#include "platform/SQLiteStatement.h"
#include "platform/ShownText.h"

#include <QRegularExpression>

#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace W2Check
{
namespace
{

constexpr int MaxLines = 40;
// The RT count has 7 digits.
constexpr qint64 MaxEmployees = 9999999;

QString columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// A refused value as the message quotes it: cut short as the import quotes a cell, so that one field of a megabyte
// does not fill the window.
QString shownValue(sqlite3_stmt* stmt, int column)
{
    return shownText(columnText(stmt, column));
}

// An amount as the message shows it: text in quotes, so that blanks show; a number as SQLite writes it.
QString shownAmount(sqlite3_stmt* stmt, int column)
{
    const bool text = sqlite3_column_type(stmt, column) == SQLITE_TEXT;
    const QString shown = shownValue(stmt, column);
    return text ? QStringLiteral("\"%1\"").arg(shown) : shown;
}

QString checkBoxFault(sqlite3_stmt* stmt, int column)
{
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qint64 n = sqlite3_value_int64(value);
        if (n == 0 || n == 1) {
            return {};
        }
        break;
    }
    case SQLITE_TEXT: {
        // An unticked box saved as empty text is 0. A table declared without numeric types (another tool's backup)
        // keeps "0" and "1" as text; the RW record writes them as the digits they are.
        const QString text = columnText(stmt, column);
        if (text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("1")) {
            return {};
        }
        break;
    }
    default:
        break;
    }
    return QStringLiteral("\"%1\" is not 0 or 1").arg(shownValue(stmt, column));
}

// The SSN field keeps the rightmost nine characters of whatever is left after the dashes go, so an imported
// "123 45 6789" or a ten-digit typo would reach the file as another number. The employee panel's rule, for every
// row; an empty SSN is written as zeros, which the SSA takes for an employee without a number.
QString ssnFault(const QString& text)
{
    static const QRegularExpression ssn(QStringLiteral("^[0-9]{3}-?[0-9]{2}-?[0-9]{4}$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || ssn.match(trimmed).hasMatch()) {
        return {};
    }
    return QStringLiteral("\"%1\" is not nine digits").arg(shownText(text));
}

// The same rule on the stored bytes, for the common plain ASCII SSN; false sends the value to ssnFault.
bool plainSsn(std::string_view text)
{
    text = utlData::trimBlanks(text);
    if (text.empty()) {
        return true;
    }
    int digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c != '-' || (digits != 3 && digits != 5) || (i > 0 && text[i - 1] == '-')) {
            return false;
        }
    }
    return digits == 9;
}

QString employeeName(sqlite3_stmt* stmt)
{
    const QString first = columnText(stmt, 1).trimmed();
    QString name = columnText(stmt, 2).trimmed();
    if (!first.isEmpty()) {
        name += (name.isEmpty() ? QString() : QStringLiteral(", ")) + first;
    }
    if (name.isEmpty()) {
        return QStringLiteral("Employee without a name (record %1)").arg(sqlite3_column_int64(stmt, 0));
    }
    // Cut as a whole, as it is shown: a name of a megabyte would fill the window like any refused value.
    return QStringLiteral("Employee \"%1\"").arg(shownText(name));
}

// One pass over every employee with the C API: most values are REALs that pass the cheap numeric test, and only
// the others are looked at as text. The same pass adds up the cents that the RT and RU totals will carry.
void checkRows(SQLiteDatabase& db, QStringList& faults, QMap<QString, qint64>* sums)
{
    const QStringList amounts = BuildW2Queries::wageAmounts() + BuildW2Queries::optionalAmounts();
    const QStringList& boxes = BuildW2Queries::checkBoxes();
    const QString sql = QStringLiteral("SELECT rowid, FirstName, LastName, %1, %2, SSN FROM Employee ORDER BY rowid")
                            .arg(amounts.join(QStringLiteral(", ")), boxes.join(QStringLiteral(", ")));
    const SQLiteStatement statement(db, sql);
    sqlite3_stmt* stmt = statement.get();
    std::vector<qint64> totals(size_t(amounts.size()), 0);
    qint64 employees = 0;
    const int firstAmount = 3;
    const int firstBox = firstAmount + int(amounts.size());
    const int ssnColumn = firstBox + int(boxes.size());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++employees;
        QString who;
        for (int i = 0; i < amounts.size(); ++i) {
            const int column = firstAmount + i;
            qint64 cents = 0;
            const StoredAmount::Fault fault
                = StoredAmount::read(sqlite3_column_value(stmt, column), DetailDigits, cents);
            if (fault == StoredAmount::Fault::None) {
                totals[size_t(i)] += cents;
                continue;
            }
            if (who.isEmpty()) {
                who = employeeName(stmt);
            }
            faults << QStringLiteral("%1: %2 %3 %4")
                          .arg(who,
                               amounts.at(i),
                               shownAmount(stmt, column),
                               StoredAmount::describe(fault, DetailDigits));
        }
        for (int i = 0; i < boxes.size(); ++i) {
            const QString fault = checkBoxFault(stmt, firstBox + i);
            if (!fault.isEmpty()) {
                if (who.isEmpty()) {
                    who = employeeName(stmt);
                }
                faults << QStringLiteral("%1: %2 %3").arg(who, boxes.at(i), fault);
            }
        }
        sqlite3_value* ssnValue = sqlite3_column_value(stmt, ssnColumn);
        const auto* ssnText = reinterpret_cast<const char*>(sqlite3_value_text(ssnValue));
        const bool plain = !ssnText || plainSsn(std::string_view(ssnText, size_t(sqlite3_value_bytes(ssnValue))));
        const QString ssn = plain ? QString() : ssnFault(columnText(stmt, ssnColumn));
        if (!ssn.isEmpty()) {
            if (who.isEmpty()) {
                who = employeeName(stmt);
            }
            faults << QStringLiteral("%1: SSN %2").arg(who, ssn);
        }
    }
    if (rc != SQLITE_DONE) {
        db.raise();
    }
    // A file without a single RW record is refused by the SSA.
    if (employees == 0) {
        faults << QStringLiteral("There are no employees to file.");
    }
    if (sums) {
        for (int i = 0; i < amounts.size(); ++i) {
            sums->insert(amounts.at(i), totals[size_t(i)]);
        }
    }
    if (!faults.isEmpty()) {
        return;
    }
    // The RT and RU totals have 15 digits of cents, and the sums over every employee bound them.
    if (employees > MaxEmployees) {
        faults << QStringLiteral("Employee: %1 employees are more than one W2 file can count").arg(employees);
    }
    for (int i = 0; i < amounts.size(); ++i) {
        if (totals[size_t(i)] >= StoredAmount::limit(TotalDigits)) {
            faults << QStringLiteral("Employee: the total of %1 over all employees does not fit its field")
                          .arg(amounts.at(i));
        }
    }
}

} // namespace

QStringList faults(SQLiteDatabase& db, QMap<QString, qint64>* totals)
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
    checkRows(db, found, totals);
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
