/*
 * Builds fixed-width filing records from stored layouts and queues them in FileOutWrk. The
 * constructor reads the FileLayout rows of the named layouts in start order, checks that they run
 * on from position 1 without gaps, and prepares one reusable INSERT. build formats a list of
 * values field by field through appendField; addValues inserts such a record and queue inserts a
 * record already formatted. addQuery runs a read-only query and makes one record of each row,
 * writing money REALs straight from the double when appendDoubleUnits can do so. Every record is
 * checked against the layout length before it is inserted.
 */
#include "filing/engine/RecordAssembler.h"

#include "filing/engine/DoubleText.h"
#include "filing/engine/FieldFormatter.h"
#include "platform/SQLiteDatabase.h"

#include <algorithm>
#include <charconv>
#include <sqlite3.h>

namespace utlData
{
namespace
{
bool isEmailField(const QString& name)
{
    // Compared without regard to case; such a field is not cleaned in build, since cleaning would
    // drop the "." of an address.
    return name.compare(QLatin1String("Submitter ContactEmail"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("ContactEmail"), Qt::CaseInsensitive) == 0;
}

bool isMoney(char type)
{
    return type == 'c' || type == 'C' || type == '4';
}

// The column's value as filing text, valid until the next step or the next call. A REAL in a money field is converted
// here from the double: the same 15 significant digits SQLite would give as text, at a fraction of the cost.
std::string_view columnText(sqlite3_value* value, char type, std::string& scratch)
{
    // SQLITE_NULL returns an empty view, which the formatter fills like an empty value (money
    // becomes all zeros when cleaned).
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        // 24 bytes hold the longest int64, "-9223372036854775808", which is 20 characters.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, sqlite3_value_int64(value));
        scratch.assign(buffer, result.ptr);
        return scratch;
    }
    case SQLITE_FLOAT:
        if (isMoney(type)) {
            scratch.clear();
            appendDouble15(sqlite3_value_double(value), scratch);
            return scratch;
        }
        // A REAL in a field that is not money takes SQLite's own text conversion below.
        [[fallthrough]];
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (!text) {
            return {};
        }
        const std::string_view utf8(text, static_cast<size_t>(sqlite3_value_bytes(value)));
        if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
            // The view points into SQLite's memory, so it is only good until the statement steps
            // again.
            return utf8; // already filing text: no copy
        }
        scratch.clear();
        appendFilingAscii(utf8, scratch);
        return scratch;
    }
    }
}

QString fromAscii(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

RecordAssembler::RecordAssembler(SQLiteDatabase& db, const QStringList& layoutNames)
    : m_db(db)
    , m_names(layoutNames.join(QLatin1Char(',')))
{
    QStringList marks;
    QVariantList names;
    for (const QString& name : layoutNames) {
        marks << QStringLiteral("?");
        names << name;
    }
    // One placeholder per name, so several layouts merge into one record ordered by FieldStart
    // across all of them.
    auto rows = db.SelectSQL(QStringLiteral("SELECT FieldName, FieldStart, FieldSize, FieldType FROM FileLayout "
                                            "WHERE FileName IN(%1) ORDER BY FieldStart")
                                 .arg(marks.join(QLatin1Char(','))),
                             names);
    for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
        LayoutField field;
        field.name = rows->ColumnAt(0).StringValue();
        field.start = rows->ColumnAt(1).IntegerValue();
        field.size = rows->ColumnAt(2).IntegerValue();
        const QString type = rows->ColumnAt(3).StringValue();
        // A code of more than one letter is none of the formatter's: it gets no conversion and no fill.
        field.typeCode = type.isEmpty() ? 0 : type.size() == 1 ? static_cast<char>(type.at(0).toLatin1()) : 'x';
        // Decided once here rather than per record.
        field.email = isEmailField(field.name);
        m_fields.push_back(field);
    }
    if (m_fields.empty()) {
        throw FilingException(QStringLiteral("no record layout named %1").arg(m_names));
    }
    // The record is the fields joined in start order, so a gap or an overlap would shift every later field.
    qint64 next = 1;
    for (const LayoutField& field : m_fields) {
        // Example: fields at 1 with size 9 and at 10 with size 3 pass and leave next at 13; a
        // field at 11 would fail with "position 10".
        if (field.start != next || field.size <= 0) {
            throw FilingException(QStringLiteral("the layout %1 does not run on at position %2 (%3)")
                                      .arg(m_names)
                                      .arg(next)
                                      .arg(field.name));
        }
        next += field.size;
    }
    // The example above gives a record length of 12.
    m_recordLength = next - 1;
    m_insert = db.prepare(QStringLiteral("INSERT INTO FileOutWrk(SeqNo,FileName,EmpKey,Record) VALUES(?,?,?,?)"));
}

RecordAssembler::~RecordAssembler()
{
    // Finalizing also releases the statement when prepare returned null, as sqlite3_finalize
    // ignores a null pointer.
    sqlite3_finalize(m_insert);
}

std::string RecordAssembler::build(const QStringList& values) const
{
    // More values than fields is allowed; the extra ones are ignored.
    if (values.size() < static_cast<qsizetype>(m_fields.size())) {
        throw FilingException(QStringLiteral("the layout %1 has %2 fields but only %3 values were given")
                                  .arg(m_names)
                                  .arg(m_fields.size())
                                  .arg(values.size()));
    }
    std::string record;
    record.reserve(static_cast<size_t>(m_recordLength));
    for (size_t k = 0; k < m_fields.size(); ++k) {
        const LayoutField& field = m_fields[k];
        try {
            // Every field is upper-cased and, except the email fields, cleaned.
            appendField(toFilingAscii(values.at(static_cast<qsizetype>(k))),
                        field.typeCode,
                        field.size,
                        !field.email,
                        true,
                        record);
        } catch (const FilingException& e) {
            // The field name is put in front so the caller can tell which field failed.
            throw FilingException(field.name + QStringLiteral(": ") + e.Message());
        }
    }
    checkLength(record);
    return record;
}

QString RecordAssembler::buildRecord(const QStringList& values) const
{
    return fromAscii(build(values));
}

void RecordAssembler::checkLength(const std::string& record) const
{
    if (static_cast<qint64>(record.size()) != m_recordLength) {
        throw FilingException(QStringLiteral("a record of %1 is %2 characters long instead of %3")
                                  .arg(m_names)
                                  .arg(record.size())
                                  .arg(m_recordLength));
    }
}

void RecordAssembler::insert(qint64 seqNo, const QByteArray& fileName, qint64 empKey, const std::string& record)
{
    sqlite3_bind_int64(m_insert, 1, seqNo);
    // SQLITE_STATIC makes SQLite use these buffers without copying, so fileName and record must
    // outlive the step; both are parameters, which hold.
    sqlite3_bind_text(m_insert, 2, fileName.constData(), static_cast<int>(fileName.size()), SQLITE_STATIC);
    sqlite3_bind_int64(m_insert, 3, empKey);
    sqlite3_bind_text(m_insert, 4, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(m_insert);
    if (rc != SQLITE_DONE) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db.handle()));
        // Reset before the throw, so the next insert finds the statement ready to bind again.
        sqlite3_reset(m_insert);
        throw DatabaseException(message);
    }
    sqlite3_reset(m_insert);
}

void RecordAssembler::queue(qint64 seqNo, const QString& fileName, qint64 empKey, const QString& record)
{
    // The record must already be exactly the layout length once converted; queue does no
    // formatting.
    const std::string text = toFilingAscii(record);
    checkLength(text);
    insert(seqNo, fileName.toUtf8(), empKey, text);
}

void RecordAssembler::addValues(const QStringList& values, qint64 seqNo, const QString& fileName)
{
    // Records made from a list of values carry no employee key.
    insert(seqNo, fileName.toUtf8(), 0, build(values));
}

FileRecResult RecordAssembler::addQuery(const QString& sql,
                                        const QVariantList& values,
                                        qint64 seqNo,
                                        qint64 seqStep,
                                        const QString& fileName,
                                        std::optional<qint64> limit)
{
    FileRecResult result;
    sqlite3_stmt* stmt = nullptr;
    try {
        stmt = m_db.prepare(sql);
        // The data of a record type is read, never written: a statement that would change the file is refused.
        if (!sqlite3_stmt_readonly(stmt)) {
            // Caught just below, so a rejected or failing statement comes back as result.error
            // rather than as an exception.
            throw DatabaseException(QStringLiteral("not a query: ") + sql);
        }
        SQLiteDatabase::bindValues(stmt, values, m_db.handle());
    } catch (const DatabaseException& e) {
        sqlite3_finalize(stmt);
        result.error = e.Message();
        return result;
    }

    // Positions by distinct column name: a repeated name takes no position of its own, its value replaces the
    // earlier column's. The EmpKey column keys the record and fills no field.
    std::vector<int> columns;
    QStringList names;
    int empKeyColumn = -1;
    const int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        qsizetype earlier = names.size();
        // Searches backwards and leaves earlier at -1 when no name matches. Example: columns A, B,
        // a give names [A, B] and positions [2, 1], since "a" replaces A's column.
        while (earlier-- > 0 && names.at(earlier).compare(name, Qt::CaseInsensitive) != 0) { }
        if (earlier >= 0) {
            columns[static_cast<size_t>(earlier)] = i;
        } else {
            names << name;
            columns.push_back(i);
        }
    }
    std::vector<int> data;
    for (size_t p = 0; p < columns.size(); ++p) {
        if (names.at(static_cast<qsizetype>(p)).compare(QLatin1String("EmpKey"), Qt::CaseInsensitive) == 0) {
            empKeyColumn = columns[p];
        } else {
            data.push_back(columns[p]);
        }
    }
    // Only recorded: the loop still steps every row to count it, but builds no record.
    if (data.size() < m_fields.size()) {
        result.error = QStringLiteral("the layout %1 has %2 fields but the query gives only %3 columns")
                           .arg(m_names)
                           .arg(m_fields.size())
                           .arg(data.size());
    }

    const QByteArray fileNameUtf8 = fileName.toUtf8();
    std::string record;
    std::string value;
    record.reserve(static_cast<size_t>(m_recordLength));
    qint64 rows = 0;
    qint64 seq = seqNo;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Tested only once a further row exists, so a query with exactly limit rows still ends
        // through SQLITE_DONE; an early return here leaves rowCount unset.
        if (limit && result.recordsQueued >= *limit) {
            sqlite3_finalize(stmt);
            result.ok = result.error.isEmpty();
            return result;
        }
        ++rows;
        if (!result.error.isEmpty()) {
            continue; // after a failure the rows are only counted, for the caller's row count
        }
        const LayoutField* field = nullptr;
        try {
            record.clear();
            for (size_t k = 0; k < m_fields.size(); ++k) {
                field = &m_fields[k];
                // The column's value object once, then its parts without a lock each: three locked calls per
                // column add up over 100,000 rows of 50 columns. It is read on this thread before the next step.
                sqlite3_value* column = sqlite3_column_value(stmt, data[k]);
                // appendDoubleUnits appends nothing when it returns false, so falling back to the
                // text path below starts with the record unchanged.
                if (isMoney(field->typeCode) && sqlite3_value_type(column) == SQLITE_FLOAT
                    && appendDoubleUnits(sqlite3_value_double(column),
                                         field->typeCode == '4' ? 4 : 2,
                                         static_cast<size_t>(std::max<qint64>(field->size, 0)),
                                         record)) {
                    continue;
                }
                // The scratch string value is reused for every column; what columnText returns is
                // consumed by appendField before the next column.
                appendField(
                    columnText(column, field->typeCode, value), field->typeCode, field->size, true, true, record);
            }
            // Cleared so that a length error is reported for the row without naming the last
            // field.
            field = nullptr;
            checkLength(record);
            // Without an EmpKey column the record gets key 0.
            const qint64 empKey = empKeyColumn >= 0 ? sqlite3_column_int64(stmt, empKeyColumn) : 0;
            insert(seq, fileNameUtf8, empKey, record);
            // seq moves on only after a successful insert, so sequence numbers have no holes for
            // failed rows.
            ++result.recordsQueued;
            seq += seqStep;
        } catch (const FilingException& e) {
            // rows is 1-based here, the number of the row that failed.
            result.error = QStringLiteral("row %1: ").arg(rows)
                + (field ? field->name + QStringLiteral(": ") : QString()) + e.Message();
        } catch (const DatabaseException& e) {
            result.error = e.Message();
        }
    }
    // A failing step ends the loop with an error code; rowCount is then left unset, since the rows
    // were never all read.
    if (rc != SQLITE_DONE) {
        // The query itself failed: it never told how many rows it has.
        if (result.error.isEmpty()) {
            result.error = QString::fromUtf8(sqlite3_errmsg(m_db.handle()));
        }
        sqlite3_finalize(stmt);
        return result;
    }
    sqlite3_finalize(stmt);
    result.rowCount = rows;
    result.ok = result.error.isEmpty();
    return result;
}

} // namespace utlData
