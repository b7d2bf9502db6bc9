#include "import/ImportRows.h"

#include "import/ImportNumber.h"
#include "platform/Csv.h"
#include "platform/SQLiteDatabase.h"
#include "platform/SQLiteStatement.h"
#include "platform/ShownText.h"

#include <QHash>

#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace
{

enum class FieldKind
{
    Text,
    Amount,
    WholeNumber,
};

// By the declared type, as SQLite's affinity reads it: our tables declare text, real, int and integer.
FieldKind kindOf(const QString& declaredType)
{
    const QString type = declaredType.toUpper();
    if (type.contains(QLatin1String("INT"))) {
        return FieldKind::WholeNumber;
    }
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("DOUB"))) {
        return FieldKind::Amount;
    }
    return FieldKind::Text;
}

QHash<QString, FieldKind> fieldKinds(SQLiteDatabase& db, const QString& table)
{
    QHash<QString, FieldKind> kinds;
    auto rows = db.SelectSQL(QStringLiteral("SELECT name, type FROM PRAGMA_TABLE_INFO(?)"), {table});
    for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
        kinds.insert(rows->TextAt(0), kindOf(rows->TextAt(1)));
    }
    return kinds;
}

// The cell as stored: a byte-order mark opening it (files joined one after another) is no part of the value.
QByteArrayView cellValue(const Csv& csv, int row, int column)
{
    const QByteArrayView cell = csv.cellUtf8(row, column);
    return cell.startsWith("\xEF\xBB\xBF") ? cell.sliced(3) : cell;
}

ImportRows::Result refuse(const QString& message)
{
    return {ImportRows::Result::Status::Refused, message, 0};
}

// One prepared insert for every row, binding the cells' UTF-8 text where it lies in the loaded file. Text cells go in
// exactly as read; an empty cell is the empty text, not NULL. Returns the index of a row SQLite refused as too big.
std::optional<int> insertRows(SQLiteDatabase& db,
                              const QString& table,
                              const Csv& csv,
                              const QList<ImportMatch>& matches,
                              const QList<FieldKind>& matchKinds)
{
    QStringList names;
    QStringList marks;
    for (const ImportMatch& match : matches) {
        names << SQLiteDatabase::quoteIdentifier(match.field);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(SQLiteDatabase::quoteIdentifier(table),
                                 names.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", ")));
    const SQLiteStatement insert(db, sql);
    // One buffer a number column, alive until the row's step has read it.
    std::vector<std::string> cleaned(static_cast<size_t>(matches.size()));
    const int rowCount = csv.NumRows();
    for (int row = 0; row < rowCount; ++row) {
        sqlite3_reset(insert.get());
        for (qsizetype m = 0; m < matches.size(); ++m) {
            const int column = matches[m].fileColumn;
            const char* text = "";
            qsizetype size = 0;
            if (matchKinds[m] == FieldKind::Text) {
                const QByteArrayView cell = cellValue(csv, row, column);
                if (!cell.isEmpty()) {
                    text = cell.data();
                    size = cell.size();
                }
            } else {
                std::string& number = cleaned[static_cast<size_t>(m)];
                ImportNumber::clean(cellValue(csv, row, column), number);
                text = number.c_str();
                size = static_cast<qsizetype>(number.size());
            }
            if (sqlite3_bind_text64(insert.get(),
                                    static_cast<int>(m + 1),
                                    text,
                                    static_cast<sqlite3_uint64>(size),
                                    SQLITE_STATIC,
                                    SQLITE_UTF8)
                != SQLITE_OK) {
                db.raise();
            }
        }
        const int rc = sqlite3_step(insert.get());
        // SQLite holds the stored row to the same limit as one cell: every column of the table as stored (a number
        // as an integer or a double, a default value), with a header, which only SQLite itself measures exactly.
        if (rc == SQLITE_TOOBIG) {
            return row;
        }
        if (rc != SQLITE_DONE) {
            db.raise();
        }
    }
    return std::nullopt;
}

} // namespace

QString ImportRows::targetTable(const QString& gType)
{
    return gType == QLatin1String("W2") ? QStringLiteral("Employee") : QStringLiteral("Vendor");
}

QStringList ImportRows::fieldList(SQLiteDatabase& db, const QString& table)
{
    // The table name comes from targetTable, never from the user; the quote is doubled all the same.
    QString literal = table;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    QStringList choices {QString()};
    auto rows = db.SelectSQL(QStringLiteral("SELECT name FROM PRAGMA_TABLE_INFO('%1') ORDER BY name").arg(literal));
    for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
        choices << rows->TextAt(0);
    }
    rows->Close();
    return choices;
}

QString ImportRows::matchField(const QString& sourceName, const QStringList& choices)
{
    QString match;
    for (const QString& choice : choices) {
        if (!choice.isEmpty() && sourceName.contains(choice, Qt::CaseInsensitive)) {
            match = choice;
        }
    }
    return match;
}

ImportRows::Result ImportRows::run(
    SQLiteDatabase& db, const QString& table, const Csv& csv, const QList<ImportMatch>& matches, bool removeExisting)
{
    const QString failPrefix = QStringLiteral("File Open Error: ");
    try {
        const QHash<QString, FieldKind> kinds = fieldKinds(db, table);

        // Destinations are column names the database reports for this table, so they are safe to quote into SQL.
        QHash<QString, QString> sourceOf;
        QList<FieldKind> matchKinds;
        for (const ImportMatch& match : matches) {
            if (!kinds.contains(match.field)) {
                return refuse(
                    QStringLiteral("\"%1\" is not a field of %2. Nothing was imported.").arg(match.field, table));
            }
            if (sourceOf.contains(match.field)) {
                return refuse(QStringLiteral("The field %1 is chosen for both \"%2\" and \"%3\". Choose it for one "
                                             "column only. Nothing was imported.")
                                  .arg(match.field, sourceOf.value(match.field), match.source));
            }
            sourceOf.insert(match.field, match.source);
            matchKinds << kinds.value(match.field);
        }
        const int rowCount = csv.NumRows();
        if (matches.isEmpty() && rowCount > 0) {
            return refuse(QStringLiteral("No column has a Destination. Nothing was imported."));
        }

        // Every cell is checked before the table is touched, so a bad amount late in the file changes nothing.
        // A cell longer than the database takes (never more than 2 GiB) would fail the insert without saying where.
        const qsizetype longest = sqlite3_limit(db.handle(), SQLITE_LIMIT_LENGTH, -1);
        ImportNumber numbers(db);
        std::string cleaned;
        for (int row = 0; row < rowCount; ++row) {
            for (qsizetype m = 0; m < matches.size(); ++m) {
                const ImportMatch& match = matches[m];
                const qsizetype size = csv.cellUtf8(row, match.fileColumn).size();
                if (size > longest) {
                    return refuse(QStringLiteral("Data row %1, column \"%2\" (%3): the cell holds %4 bytes, more than "
                                                 "the %5 a field can take. Nothing was imported.")
                                      .arg(row + 1)
                                      .arg(match.source, match.field)
                                      .arg(size)
                                      .arg(longest));
                }
                if (matchKinds[m] == FieldKind::Text) {
                    continue;
                }
                const bool wholeNumber = matchKinds[m] == FieldKind::WholeNumber;
                ImportNumber::clean(cellValue(csv, row, match.fileColumn), cleaned);
                if (!numbers.accepts(cleaned, wholeNumber)) {
                    return refuse(QStringLiteral("Data row %1, column \"%2\" (%3): \"%4\" is not a %5. Nothing was "
                                                 "imported.")
                                      .arg(row + 1)
                                      .arg(match.source,
                                           match.field,
                                           shownText(csv.GetCell(row, match.fileColumn)),
                                           wholeNumber ? QStringLiteral("whole number") : QStringLiteral("number")));
                }
            }
        }

        SQLiteTransaction transaction(db);
        if (removeExisting) {
            db.ExecuteSQL(QStringLiteral("DELETE FROM ") + SQLiteDatabase::quoteIdentifier(table));
        }
        if (rowCount > 0) {
            if (const std::optional<int> tooBig = insertRows(db, table, csv, matches, matchKinds)) {
                // Leaving the transaction uncommitted undoes the removal and the rows before this one.
                return refuse(QStringLiteral("Data row %1: its cells together take more than the %2 bytes a row can "
                                             "take. Nothing was imported.")
                                  .arg(*tooBig + 1)
                                  .arg(sqlite3_limit(db.handle(), SQLITE_LIMIT_LENGTH, -1)));
            }
        }
        transaction.commit();
        return {Result::Status::Imported, QString(), rowCount};
    } catch (const DatabaseException& e) {
        return {Result::Status::Failed, failPrefix + e.Message(), 0};
    }
}
