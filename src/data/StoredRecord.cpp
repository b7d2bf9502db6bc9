/*
 * Holds one table row as its rowid and ordered column/value pairs. read fetches a row by rowid,
 * findIn searches a table for a row holding the same values, and setValue keeps a held record
 * current after a write. All comparisons go through sameValue, which compares by exact stored
 * type, so a stored integer and a double of equal value count as different.
 */
#include "data/StoredRecord.h"

#include "platform/SQLiteDatabase.h"

#include <QByteArray>
#include <QStringList>

namespace
{
// Two nulls are equal and a null never equals a non-null; values of different metatypes never
// match, so LongLong 5 and Double 5.0 differ.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) {
        return a.isNull() == b.isNull();
    }
    if (a.metaType() != b.metaType()) {
        return false;
    }
    if (a.metaType() == QMetaType::fromType<StoredText>()) {
        return a.value<StoredText>() == b.value<StoredText>();
    }
    // Compared by type, never through QVariant's own equality, which converts between numbers.
    switch (a.metaType().id()) {
    case QMetaType::Double:
        return a.toDouble() == b.toDouble();
    case QMetaType::LongLong:
        return a.toLongLong() == b.toLongLong();
    case QMetaType::QByteArray:
        return a.toByteArray() == b.toByteArray();
    default:
        return a.toString() == b.toString();
    }
}
} // namespace

StoredRecord::StoredRecord(qint64 rowid, QList<QPair<QString, QVariant>> values)
    : m_rowid(rowid)
    , m_values(std::move(values))
{
}

QStringList StoredRecord::columns() const
{
    QStringList names;
    for (const auto& value : m_values) {
        names << value.first;
    }
    return names;
}

std::optional<StoredRecord>
StoredRecord::read(SQLiteDatabase& db, const QString& table, const QStringList& columns, qint64 rowid)
{
    QStringList quoted;
    for (const QString& column : columns) {
        quoted << SQLiteDatabase::quoteIdentifier(column);
    }
    // rowid alone keeps the statement valid for a record of no columns.
    quoted.prepend(QStringLiteral("rowid"));
    auto rows = db.SelectSQL(QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                 + SQLiteDatabase::quoteIdentifier(table) + QStringLiteral(" WHERE rowid = ?"),
                             {rowid});
    // No row has that rowid: nothing is returned, not an empty record.
    if (rows->AfterLastRow()) {
        return std::nullopt;
    }
    QList<QPair<QString, QVariant>> values;
    for (int i = 0; i < columns.size(); ++i) {
        // Column 0 is the prepended rowid, so the i-th requested column is read at i + 1; for
        // columns {Name, Zip} these are result columns 1 and 2.
        values.append({columns.at(i), rows->ColumnAt(i + 1).NativeValue()});
    }
    return StoredRecord(rowid, std::move(values));
}

std::optional<qint64> StoredRecord::findIn(SQLiteDatabase& db, const QString& table) const
{
    // An empty record is never found in any table.
    if (m_values.isEmpty()) {
        return std::nullopt;
    }
    // SQL narrows the rows down; the values are then compared as sameAs compares them, since IS converts a bound
    // number to the column's affinity.
    QStringList conditions;
    QVariantList values;
    for (const auto& value : m_values) {
        conditions << SQLiteDatabase::quoteIdentifier(value.first) + QStringLiteral(" IS ?");
        values << value.second;
    }
    QList<qint64> candidates;
    for (auto rows = db.SelectSQL(QStringLiteral("SELECT rowid FROM ") + SQLiteDatabase::quoteIdentifier(table)
                                      + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")),
                                  values);
         !rows->AfterLastRow();
         rows->MoveToNextRow()) {
        candidates << rows->ColumnAt(0).IntegerValue();
    }
    // Each candidate is re-read under this record's column names and checked exactly; the first
    // match, in the order SQL returned the rows, wins.
    for (const qint64 rowid : candidates) {
        const std::optional<StoredRecord> row = read(db, table, columns(), rowid);
        if (row && sameValues(*row)) {
            return rowid;
        }
    }
    return std::nullopt;
}

void StoredRecord::setValue(const QString& column, const QVariant& value)
{
    // Every pair whose column matches, ignoring case, is updated; a column the record does not
    // hold is ignored.
    for (auto& held : m_values) {
        if (held.first.compare(column, Qt::CaseInsensitive) == 0) {
            held.second = value;
        }
    }
}

// sameValues alone ignores the rowid, which findIn relies on when a candidate row has another
// rowid.
bool StoredRecord::sameAs(const StoredRecord& other) const
{
    return m_rowid == other.m_rowid && sameValues(other);
}

bool StoredRecord::sameValues(const StoredRecord& other) const
{
    // Pairs are compared position by position, so the same columns in another order do not match.
    if (m_values.size() != other.m_values.size()) {
        return false;
    }
    for (int i = 0; i < m_values.size(); ++i) {
        if (m_values.at(i).first.compare(other.m_values.at(i).first, Qt::CaseInsensitive) != 0
            || !sameValue(m_values.at(i).second, other.m_values.at(i).second)) {
            return false;
        }
    }
    return true;
}
