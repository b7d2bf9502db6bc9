#include "filing/engine/RecordAssembler.h"
#include "filing/engine/StoredAmount.h"
#include "filing/engine/utlDataFiling.h"
#include "filing/window/BuildSteps.h"
#include "filing/window/BuildW2Queries.h"
#include "filing/window/BuildW2Records.h"
#include "filing/window/FilingBuild.h"
#include "filing/window/W2Check.h"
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
        // The RO condition reads every optional amount through the check's own reading.
        StoredAmount::registerSqlFunction(db);
        QMap<QString, qint64> totals;
        const QStringList faults = W2Check::faults(db, &totals);
        if (!faults.isEmpty()) {
            return W2Check::message(faults);
        }
        db.ExecuteSQL(QStringLiteral("DELETE FROM FileOutWrk"));
        db.ExecuteSQL(QStringLiteral("DELETE FROM FileOut"));
        const BuildW2Inputs in = BuildW2Inputs::read(db);
        auto rows = db.SelectSQL(QStringLiteral("SELECT COUNT(*) AS Ttl FROM Employee"));
        const qint64 n = rows->Column(QStringLiteral("Ttl")).IntegerValue();
        rows.reset();

        // Queue keys follow from N alone; the export numbers the records afresh.
        report(progress, "Building RA record...");
        addValues(db, utlData::layout::W2RA, BuildW2Records::raValues(in), 1);
        report(progress, "Building RE record...");
        addValues(db, utlData::layout::W2RE, BuildW2Records::reValues(in), 2);
        report(progress, "Building RW record...");
        addQuery(db,
                 {QLatin1String(utlData::layout::W2RW)},
                 BuildW2Queries::rwQuery(),
                 {},
                 3,
                 QLatin1String(utlData::layout::W2RW),
                 n);
        report(progress, "Building RO record...");
        const qint64 r = addQuery(db,
                                  {QLatin1String(utlData::layout::W2RO)},
                                  BuildW2Queries::roQuery(),
                                  {},
                                  n + 3,
                                  QLatin1String(utlData::layout::W2RO),
                                  std::nullopt);
        // The totals are the data check's own sums, exact to the cent: a second pass over every employee would
        // only add them up again.
        report(progress, "Building RT record...");
        addValues(db, utlData::layout::W2RT, BuildW2Records::rtValues(n, totals), 2 * n + 4);
        report(progress, "Building RU record...");
        addValues(db, utlData::layout::W2RU, BuildW2Records::ruValues(r, totals), 3 * n + 5);
        report(progress, "Building RF record...");
        addValues(db, utlData::layout::W2RF, BuildW2Records::rfValues(n), 4 * n + 6);

        transaction.commit();
        records = n + r + 5;
        return {};
    } catch (const StepFailure& e) {
        return QStringLiteral("addFileRec Error: ") + e.message;
    } catch (const DatabaseException& e) {
        return QStringLiteral("Create W2 Error: ") + e.Message();
    } catch (const InvalidArgumentException& e) {
        return QStringLiteral("Create W2 Error: ") + e.Message();
    }
}

} // namespace

FilingResult buildW2(SQLiteDatabase& db, const FilingProgress& progress)
{
    qint64 records = 0;
    const QString error = buildRecords(db, progress, records);
    return finish(error, records);
}
