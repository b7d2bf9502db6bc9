#pragma once

#include "filing/window/Build1099Boxes.h"

#include <QStringList>

#include <array>
#include <map>
#include <string>

class SQLiteDatabase;
struct Build1099Inputs;

// The sums the C and K records carry, made by the check's own reading of every amount, so that they are exactly the
// sums of the amounts the B records write. Amounts in the order of kBuild1099Boxes, then StateIncomeTax and
// LocalIncomeTax, in whole cents.
struct Check1099Totals
{
    static constexpr int kAmounts = int(std::size(kBuild1099Boxes)) + 2;
    using Amounts = std::array<qint64, kAmounts>;
    struct State
    {
        qint64 payees = 0;
        Amounts amounts {};
    };
    Amounts all {};
    // By the two-digit code the B records write, in code order; payees without a code are in none.
    std::map<std::string, State> states;
};

// Checks the saved data of a 1099 filing before anything is built, so that the file never says something else than
// the data: the single rows exist, the return type is one the program files, there is a payee to file, and every
// payee has a name and only amounts the file can carry, in the boxes its return type declares.
class Check1099
{
public:
    // Every fault found, one line each, naming the payee (or row) and the field. Empty when the data can be filed;
    // sums, when given, then holds the sums of every amount. Throws DatabaseException.
    static QStringList faults(SQLiteDatabase& db, const Build1099Inputs& in, Check1099Totals* sums = nullptr);

    // The one message shown for the faults; long lists are cut so that the box stays readable.
    static QString message(const QStringList& faults);
};
