#pragma once

#include <QString>
#include <QStringList>

// The W-2 record queries. Every text here is the program's own; counts enter as bound values.
namespace BuildW2Queries
{

// The 24 wage amounts, in RW order; written into RW and totalled in RT.
const QStringList& wageAmounts();
// The 21 optional amounts, in RO order; written into RO and totalled in RU.
const QStringList& optionalAmounts();
// The check-box columns written into RW (0 or 1).
const QStringList& checkBoxes();

// An employee gets an RO record when the optional amounts add up to more than 0 (NULL and empty count as 0).
// The sum runs in whole cents so that it agrees exactly with the amounts the records carry.
QString roCondition();

// One row per employee in rowid order, EmpKey first: the 49 RW fields.
QString rwQuery();
// One row per employee meeting the RO condition, in rowid order, EmpKey first: the 27 RO fields.
QString roQuery();
// One row: RT with the RW count bound as the only value. Totals are summed in whole cents, so each equals the sum
// of the amounts written in the RW records.
QString rtQuery();
// One row: RU with the RO count bound as the only value, totals over the employees with an RO record.
QString ruQuery();

// SQL for the amount in whole cents (NULL and empty give NULL or 0, which SUM and coalesce treat as 0).
QString cents(const QString& column);

} // namespace BuildW2Queries
