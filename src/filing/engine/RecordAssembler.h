#pragma once

#include "filing/engine/FilingException.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <string>
#include <vector>

class SQLiteDatabase;
struct sqlite3_stmt;

namespace utlData
{

// One field of a loaded layout.
struct LayoutField
{
    QString name;
    qint64 start = 0;
    qint64 size = 0;
    char typeCode = 0; // first character of FieldType, 0 when empty
    bool email = false; // value-list records keep this field's punctuation
};

// What one assembler run did.
struct FileRecResult
{
    bool ok = false; // every record of the call was built and queued
    std::optional<qint64> rowCount; // query mode: rows the query returned (the filing window's recCount)
    qint64 recordsQueued = 0;
    QString error; // the reason, as shown after "addFileRec Error: "
};

// Builds the fixed-width records of one layout (or of the B common part with one form part) and queues them in
// FileOutWrk. The layout is read and the insert prepared once, so one assembler can queue any number of records;
// keep it for a loop, inside the caller's transaction for speed. Throws DatabaseException and FilingException.
class RecordAssembler
{
public:
    // layoutNames are bound into the layout query; their fields together, in start order, make one record, which
    // must run from position 1 without gaps.
    RecordAssembler(SQLiteDatabase& db, const QStringList& layoutNames);
    ~RecordAssembler();
    RecordAssembler(const RecordAssembler&) = delete;
    RecordAssembler& operator=(const RecordAssembler&) = delete;

    const std::vector<LayoutField>& fields() const
    {
        return m_fields;
    }
    qint64 recordLength() const
    {
        return m_recordLength;
    }

    // One record from a value list: value k fills field k; values after the last field are ignored. Every field
    // is cleaned and upper-cased, except the e-mail fields, which are only upper-cased.
    QString buildRecord(const QStringList& values) const;
    // Queues a finished record in FileOutWrk.
    void queue(qint64 seqNo, const QString& fileName, qint64 empKey, const QString& record);
    // buildRecord then queue with EmpKey 0.
    void addValues(const QStringList& values, qint64 seqNo, const QString& fileName);
    // One record per row of the query (its values bound in order). A column named EmpKey gives the record's
    // EmpKey and is not a field value; the other columns fill the fields in order, a repeated column name taking
    // no position of its own. Every field is cleaned and upper-cased. Records queued before a failure stay;
    // the result tells how far it got (ok false with the reason) and throws nothing for a bad record. With limit,
    // it stops after that many records (the row count is then not known).
    FileRecResult addQuery(const QString& sql,
                           const QVariantList& values,
                           qint64 seqNo,
                           qint64 seqStep,
                           const QString& fileName,
                           std::optional<qint64> limit = std::nullopt);

private:
    std::string build(const QStringList& values) const;
    void checkLength(const std::string& record) const;
    void insert(qint64 seqNo, const QByteArray& fileName, qint64 empKey, const std::string& record);

    SQLiteDatabase& m_db;
    QString m_names; // for messages
    std::vector<LayoutField> m_fields;
    qint64 m_recordLength = 0;
    sqlite3_stmt* m_insert = nullptr;
};

} // namespace utlData
