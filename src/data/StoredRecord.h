#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class SQLiteDatabase;

// Some columns of one row as the file held them, and the rowid they were read under. The tables have no key, and a
// rowid held across user actions can name another row by the time it is used: another program's VACUUM renumbers
// the rows, and a new row takes the rowid of one deleted. A panel keeps the record it last loaded or saved, so that
// an update or delete can first check that the row still holds it. Values are kept as stored (see StoredText), so a
// text that another program stored as other bytes than UTF-8 is compared, and found, by its bytes.
class StoredRecord
{
public:
    StoredRecord(qint64 rowid, QList<QPair<QString, QVariant>> values);

    qint64 rowid() const
    {
        return m_rowid;
    }
    QStringList columns() const;

    // The given columns of the row of table with this rowid; nothing when there is no such row. Throws
    // DatabaseException.
    static std::optional<StoredRecord>
    read(SQLiteDatabase& db, const QString& table, const QStringList& columns, qint64 rowid);

    // The rowid of a row of table that holds exactly these values, wherever it now stands; nothing when no row
    // does. Throws DatabaseException.
    std::optional<qint64> findIn(SQLiteDatabase& db, const QString& table) const;

    // Same rowid and columns, and every value of the same storage class and equal: a REAL that reads back as the
    // same text but differs in its last bit is another value.
    bool sameAs(const StoredRecord& other) const;
    // The same, whatever the rowids.
    bool sameValues(const StoredRecord& other) const;

    // What the program's own statement wrote into the row: the column, when the record holds it, takes the value.
    void setValue(const QString& column, const QVariant& value);

    // The data version (SQLiteDatabase::DataVersion) of a list fill that shows this record under its rowid, where one
    // is known: that of the list row it was chosen from, or that of the Save that wrote it (a list the Save refills
    // is filled at that version). A list filled at another version may show another record under that rowid.
    std::optional<qint64> listedAt() const
    {
        return m_listedAt;
    }
    void setListedAt(std::optional<qint64> version)
    {
        m_listedAt = version;
    }

private:
    qint64 m_rowid = 0;
    QList<QPair<QString, QVariant>> m_values;
    std::optional<qint64> m_listedAt;
};
