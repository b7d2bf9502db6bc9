#include "filing/engine/RecordAssembler.h"
#include "filing/engine/StoredAmount.h"
#include "filing/engine/utlDataFiling.h"
#include "filing/window/Build1099Boxes.h"
#include "filing/window/Build1099Inputs.h"
#include "filing/window/Build1099Records.h"
#include "filing/window/Build1099ReturnType.h"
#include "filing/window/BuildSteps.h"
#include "filing/window/Check1099.h"
#include "filing/window/FilingBuild.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"

namespace
{
using namespace BuildSteps;

// Builds the records inside one transaction and returns the text to show when something stops it, empty on
// success. The transaction has ended (committed or rolled back) when this returns.
QString buildRecords(SQLiteDatabase& db, const FilingProgress& progress, qint64& records)
{
    try {
        // One transaction: the check sees the data the records are built from, thousands of inserts commit once,
        // and a failure leaves FileOutWrk and FileOut as they were.
        SQLiteTransaction transaction(db);
        // The record queries read every amount through the check's own reading.
        StoredAmount::registerSqlFunction(db);
        const Build1099Inputs in = Build1099Inputs::read(db);
        Check1099Totals totals;
        const QStringList faults = Check1099::faults(db, in, &totals);
        if (!faults.isEmpty()) {
            return Check1099::message(faults);
        }
        const Build1099ReturnType& type = *Build1099ReturnType::find(in.returnType);

        db.ExecuteSQL(QStringLiteral("DELETE FROM FileOutWrk"));
        db.ExecuteSQL(QStringLiteral("DELETE FROM FileOut"));

        // Every payee has a name (checked above), so the payee count is the number of B records.
        const qint64 payees = count(db, QStringLiteral("SELECT COUNT(*) FROM Vendor"));
        const qint64 states = in.combinedFedState() ? qint64(totals.states.size()) : 0;
        const qint64 last = payees + states + 4;
        if (last > kBuild1099MaxSeqNo) {
            return QStringLiteral("Create 1099 Error: %1 payees are more than one file can number.").arg(payees);
        }

        report(progress, "Building T record...");
        addValues(db, utlData::layout::T1099, Build1099Records::tValues(in, payees), 1);
        report(progress, "Building A record...");
        addValues(db, utlData::layout::A1099, Build1099Records::aValues(in, type), 2);
        // Positive rowids whose largest is their count are exactly 1 to L (no payee deleted but the last ones):
        // then each payee's place in rowid order is its rowid.
        const bool rowidsFromOne = payees == 0
            || (count(db, QStringLiteral("SELECT MIN(rowid) FROM Vendor")) >= 1
                && count(db, QStringLiteral("SELECT MAX(rowid) FROM Vendor")) == payees);

        report(progress, "Building B record...");
        addQuery(db,
                 {QLatin1String(utlData::layout::B1099), QLatin1String(type.bPart)},
                 Build1099Records::bQuery(type, rowidsFromOne),
                 {in.payYr},
                 3,
                 QLatin1String(type.bPart),
                 payees);
        // The totals are the data check's own sums of the amounts the B records carry: a pass over every payee
        // for them, and one more to group them by state, would only add them up again.
        report(progress, "Building C record...");
        addValues(db, utlData::layout::C1099, Build1099Records::cValues(payees, payees + 3, totals), payees + 3);
        if (in.combinedFedState()) {
            report(progress, "Building K record...");
            qint64 seqNo = payees + 4;
            for (const auto& [code, state] : totals.states) {
                addValues(db, utlData::layout::K1099, Build1099Records::kValues(code, state, seqNo), seqNo);
                ++seqNo;
            }
        }
        report(progress, "Building F record...");
        addValues(db, utlData::layout::F1099, Build1099Records::fValues(payees, states), last);

        transaction.commit();
        records = last;
        return {};
    } catch (const StepFailure& e) {
        return QStringLiteral("addFileRec Error: ") + e.message;
    } catch (const DatabaseException& e) {
        return QStringLiteral("Create 1099 Error: ") + e.Message();
    }
}
} // namespace

FilingResult build1099(SQLiteDatabase& db, const FilingProgress& progress)
{
    qint64 records = 0;
    const QString error = buildRecords(db, progress, records);
    return finish(error, records);
}
