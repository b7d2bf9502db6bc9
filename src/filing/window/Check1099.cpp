#include "filing/window/Check1099.h"

#include "filing/engine/BlankText.h"
#include "filing/engine/StoredAmount.h"
#include "filing/window/Build1099Boxes.h"
#include "filing/window/Build1099Inputs.h"
#include "filing/window/Build1099ReturnType.h"
#include "platform/SQLiteDatabase.h"
#include "platform/SQLiteStatement.h"
#include "platform/ShownText.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <sqlite3.h>
#include <string_view>

namespace
{
constexpr int kBoxCount = int(std::size(kBuild1099Boxes));
// Column positions in the payee query below.
constexpr int kRowId = 0;
constexpr int kName1 = 1;
constexpr int kFirstBox = 2;
constexpr int kStateTax = kFirstBox + kBoxCount;
constexpr int kLocalTax = kStateTax + 1;
constexpr int kStateCode = kLocalTax + 1;
constexpr qsizetype kMaxListed = 100;
constexpr qint64 kMaxTotal = 999999999999999999LL; // 18 digits of cents

QString payeeQuery()
{
    QStringList columns {QStringLiteral("rowid"), QStringLiteral("Name1")};
    for (const Build1099Box& box : kBuild1099Boxes) {
        columns << QLatin1String(box.column);
    }
    columns << QStringLiteral("StateIncomeTax") << QStringLiteral("LocalIncomeTax")
            << QStringLiteral("CombineFedStateCd");
    return QStringLiteral("SELECT %1 FROM Vendor ORDER BY rowid").arg(columns.join(QStringLiteral(", ")));
}

// The column as SQLite gives it as text (a REAL with up to 15 significant digits); NULL is empty.
QString columnText(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

constexpr int kNoCode = -1;
constexpr int kOddCode = -2;

// The index (0 to 99) of a code of two ASCII digits with blanks around them allowed, kNoCode for an empty one: the
// common codes, read without a QString or the regular expression. kOddCode sends the value to the full rule.
int plainStateCode(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    std::string_view code = text ? std::string_view(text, size_t(sqlite3_value_bytes(value))) : std::string_view();
    code = utlData::trimBlanks(code);
    auto digit = [](char c) {
        return c >= '0' && c <= '9';
    };
    if (code.empty()) {
        return kNoCode;
    }
    if (code.size() == 2 && digit(code[0]) && digit(code[1])) {
        return (code[0] - '0') * 10 + (code[1] - '0');
    }
    return kOddCode;
}

QString payeeLabel(qint64 rowId, const QString& name)
{
    if (name.isEmpty()) {
        return QStringLiteral("Payee in row %1").arg(rowId);
    }
    // Cut as refused values are: a name of a megabyte would fill the window.
    return QStringLiteral("Payee \"%1\" (row %2)").arg(shownText(name)).arg(rowId);
}

void checkParams(const Build1099Inputs& in, QStringList& faults)
{
    if (!in.hasCompany) {
        faults << QStringLiteral("The company (the payer) has not been saved.");
    }
    if (!in.hasPreparer) {
        faults << QStringLiteral("The preparer (the transmitter) has not been saved.");
    }
    if (!in.hasParams) {
        faults << QStringLiteral("The 1099 parameters have not been saved.");
    } else if (!Build1099ReturnType::find(in.returnType)) {
        faults << (in.returnType.isEmpty()
                       ? QStringLiteral("No return type has been saved with the 1099 parameters.")
                       : QStringLiteral("The saved return type \"%1\" is not one of 1099-DIV, 1099-INT, 1099-MISC "
                                        "and 1099-NEC.")
                             .arg(shownText(in.returnType)));
    }
}
} // namespace

QStringList Check1099::faults(SQLiteDatabase& db, const Build1099Inputs& in, Check1099Totals* sums)
{
    QStringList faults;
    checkParams(in, faults);

    const Build1099ReturnType* type = Build1099ReturnType::find(in.returnType);
    const QString declared = type ? type->amountCodesFor(in.priorYear()) : QString();
    static const QRegularExpression twoDigits(QStringLiteral("^\\d\\d$"));

    Check1099Totals::Amounts totals {};
    // By code: the two digits, whatever blanks were stored around them, are what the B record writes.
    std::array<Check1099Totals::State, 100> states {};
    Check1099Totals::Amounts row {};
    // Saturate: a total past the largest the field holds is refused below, whatever its exact value.
    auto add = [](Check1099Totals::Amounts& sums, const Check1099Totals::Amounts& amounts) {
        for (size_t i = 0; i < sums.size(); ++i) {
            sums[i] = std::min(sums[i] + amounts[i], kMaxTotal + 1);
        }
    };
    const SQLiteStatement statement(db, payeeQuery());
    sqlite3_stmt* stmt = statement.get();
    int rc = SQLITE_ROW;
    qint64 payees = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        ++payees;
        const qint64 rowId = sqlite3_column_int64(stmt, kRowId);
        const QString name = columnText(stmt, kName1).trimmed();
        // Most payees have no fault: their label is made only when one is found.
        QString label;
        auto payee = [&]() -> const QString& {
            if (label.isEmpty()) {
                label = payeeLabel(rowId, name);
            }
            return label;
        };
        if (name.isEmpty()) {
            faults << QStringLiteral("%1: Name1 is missing.").arg(payee());
        }
        for (int i = 0; i < kBoxCount + 2; ++i) {
            const int column = kFirstBox + i;
            // The same reading the B records make of the amount, one sqlite3_value a cell.
            qint64& cents = row[size_t(i)];
            const auto fault = StoredAmount::read(sqlite3_column_value(stmt, column), kBuild1099AmountDigits, cents);
            auto field = [&] {
                return QString::fromUtf8(sqlite3_column_name(stmt, column));
            };
            if (fault != StoredAmount::Fault::None) {
                // Refused values are quoted cut short, as the import quotes a cell: a megabyte would fill the window.
                faults << QStringLiteral("%1: %2 \"%3\" %4.")
                              .arg(payee(),
                                   field(),
                                   shownText(columnText(stmt, column).trimmed()),
                                   StoredAmount::describe(fault, kBuild1099AmountDigits));
                cents = 0;
                continue;
            }
            // An amount in a box the A record does not declare would be filed under no box of the form.
            if (type && i < kBoxCount && cents != 0 && !declared.contains(QLatin1Char(kBuild1099Boxes[i].code))) {
                faults << QStringLiteral("%1: %2 holds an amount, but a %3 return has no amount code %4.")
                              .arg(payee(),
                                   field(),
                                   QLatin1String(type->form),
                                   QChar::fromLatin1(kBuild1099Boxes[i].code));
            }
        }
        add(totals, row);
        int code = plainStateCode(sqlite3_column_value(stmt, kStateCode));
        if (code == kOddCode) {
            const QString text = columnText(stmt, kStateCode).trimmed();
            if (text.isEmpty()) {
                code = kNoCode;
            } else if (twoDigits.match(text).hasMatch()) {
                code = text.at(0).digitValue() * 10 + text.at(1).digitValue();
            } else {
                faults << QStringLiteral("%1: CombineFedStateCd \"%2\" is not a two-digit code.")
                              .arg(payee(), shownText(text));
            }
        }
        if (code >= 0) {
            ++states[size_t(code)].payees;
            add(states[size_t(code)].amounts, row);
        }
    }
    if (rc != SQLITE_DONE) {
        db.raise();
    }
    // A file without a single B record is refused by the IRS.
    if (payees == 0) {
        faults << QStringLiteral("There are no payees to file.");
    }

    for (int i = 0; i < kBoxCount + 2; ++i) {
        if (totals[size_t(i)] > kMaxTotal) {
            const QString field = i < kBoxCount ? QLatin1String(kBuild1099Boxes[i].column)
                                                : QLatin1String(i == kBoxCount ? "StateIncomeTax" : "LocalIncomeTax");
            faults << QStringLiteral("The total of %1 over all payees does not fit its field of %2 digits.")
                          .arg(field)
                          .arg(kBuild1099TotalDigits);
        }
    }
    if (sums && faults.isEmpty()) {
        sums->all = totals;
        sums->states.clear();
        for (int code = 0; code < int(states.size()); ++code) {
            if (states[size_t(code)].payees > 0) {
                const char digits[] = {char('0' + code / 10), char('0' + code % 10)};
                sums->states.emplace(std::string(digits, 2), states[size_t(code)]);
            }
        }
    }
    return faults;
}

QString Check1099::message(const QStringList& faults)
{
    QStringList lines {QStringLiteral("The 1099 file cannot be created until these are corrected:")};
    lines << faults.mid(0, kMaxListed);
    if (faults.size() > kMaxListed) {
        lines << QStringLiteral("... and %1 more.").arg(faults.size() - kMaxListed);
    }
    return lines.join(QLatin1Char('\n'));
}
