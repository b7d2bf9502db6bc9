#pragma once

#include "filing/window/Check1099.h"

#include <QString>
#include <QStringList>

struct Build1099Inputs;
struct Build1099ReturnType;

// The data of each 1099 record type as the record assembler takes it: value lists for T, A, C, K and F (one value
// per layout field, in start order) and a query for B (one column per field).
namespace Build1099Records
{
// L is the number of payees (B records), S the number of K records.
QStringList tValues(const Build1099Inputs& in, qint64 payees);
QStringList aValues(const Build1099Inputs& in, const Build1099ReturnType& type);
QStringList fValues(qint64 payees, qint64 stateRecords);

// Bound values: the payment year. rowidsFromOne: the payees' rowids are exactly 1 to L, so that each one's place in
// rowid order is its rowid and the record numbers need no window function over every payee.
QString bQuery(const Build1099ReturnType& type, bool rowidsFromOne);
// The totals of every payee (C) and of the payees of one state (K), as the data check summed them; seqNo is the
// record's sequence number.
QStringList cValues(qint64 payees, qint64 seqNo, const Check1099Totals& totals);
QStringList kValues(const std::string& code, const Check1099Totals::State& state, qint64 seqNo);
} // namespace Build1099Records
