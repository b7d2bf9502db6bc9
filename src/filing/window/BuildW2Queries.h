#pragma once

#include <QString>
#include <QStringList>

// The W-2 record queries and the amount columns they read. Every text here is the program's own.
namespace BuildW2Queries
{

// The 24 wage amounts, in RW order; written into RW and totalled in RT.
const QStringList& wageAmounts();
// The 21 optional amounts, in RO order; written into RO and totalled in RU.
const QStringList& optionalAmounts();
// The check-box columns written into RW (0 or 1).
const QStringList& checkBoxes();

// An employee gets an RO record when the optional amounts add up to more than 0 (NULL and empty count as 0). The
// data check lets only amounts of at least 0 through, so that is when any one of them is more than 0: the
// condition stops at the first, without adding them all up. Each is read as the check reads it (StoredAmount's
// SQL function, which the build registers), so that the RU totals are the sums over the RO records.
QString roCondition();

// One row per employee in rowid order, EmpKey first: the 49 RW fields.
QString rwQuery();
// One row per employee meeting the RO condition, in rowid order, EmpKey first: the 27 RO fields.
QString roQuery();

} // namespace BuildW2Queries
