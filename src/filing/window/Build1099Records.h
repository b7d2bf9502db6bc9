#pragma once

#include <QString>
#include <QStringList>

struct Build1099Inputs;
struct Build1099ReturnType;

// The data of each 1099 record type as the record assembler takes it: value lists for T, A and F (one value per
// layout field, in start order) and queries for B, C and K (one column per field).
namespace Build1099Records
{
// L is the number of payees (B records), S the number of K records.
QStringList tValues(const Build1099Inputs& in, qint64 payees);
QStringList aValues(const Build1099Inputs& in, const Build1099ReturnType& type);
QStringList fValues(qint64 payees, qint64 stateRecords);

// Bound values: the payment year. rowidsFromOne: the payees' rowids are exactly 1 to L, so that each one's place in
// rowid order is its rowid and the record numbers need no window function over every payee.
QString bQuery(const Build1099ReturnType& type, bool rowidsFromOne);
// Bound values: the payee count, then the C record's sequence number.
QString cQuery();
// Bound values: the sequence number before the first K record.
QString kQuery();
// The number of K records a combined federal/state filing gets: one per distinct code in use.
QString stateCodeCountQuery();
} // namespace Build1099Records
