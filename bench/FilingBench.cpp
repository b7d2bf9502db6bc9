// Whole filings as the filing window runs them (buildW2 or build1099, then exportFile): the W-2 file for 10,000 and
// 100,000 employees (each with an RO record) and the 1099-MISC file for 100,000 payees, against the floor of the
// same filing: its finished records inserted into a new database with one prepared statement in one transaction
// and written to a file with CR LF, through the SQLite C API and std::ofstream alone, the file made durable with
// fsync as the filing's own is before it replaces the earlier file. The floor writes the very records the filing
// wrote, and its file must come out byte for byte the same.
//
// Every round runs in a child process of its own, so that its peak memory is its own; the database it files from is
// a fresh copy of one filled once per case, so every round is a first build. The filing and its floor run one after
// the other in each round, and each is taken at its best round: the ratio is best against best. Goals for 100,000
// employees or payees: within 3 times the floor, peak memory under 300 MB. Each round then builds and exports once
// more on the same file, as a second press of Build does, which also empties the records of the first; that time
// is printed beside the floor without a goal.

#include "FilingFloor.h"
#include "data/utlData.h"
#include "filing/engine/utlDataFiling.h"
#include "filing/window/FilingBuild.h"
#include "platform/SQLiteDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr double kGoalRatio = 3;
constexpr long kGoalPeakMegabytes = 300;
constexpr int kRounds = 5;

void step(SQLiteDatabase& db, sqlite3_stmt* stmt)
{
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        db.raise();
    }
    sqlite3_reset(stmt);
}

void saveParameters(SQLiteDatabase& db)
{
    db.ExecuteScript(QStringLiteral(
        "INSERT INTO Company (CompanyName, Add1, City, State, Zip, Phone, FederalId) VALUES ('Quill Corp', "
        "'1 Main St', 'Dover', 'DE', '19901', '3025550100', '123456789');"
        "INSERT INTO Preparer (Preparer, Add1, City, State, Zip, Phone, EIN, PIN, Email) VALUES ('Ledger Works', "
        "'9 Elm Rd', 'Camden', 'NJ', '08101', '8565550199', '987654321', 'AB12CD34', 'jo@ledger.example');"
        "INSERT INTO Params (SubContactName, SubContactPhone, SubContactEmail, EmpContactName, EmpContactPhone, "
        "EmploymentCode, TaxJurisdictionCode, KindEmployer, TaxYear) VALUES ('Sub', '1', 's@x.example', 'Emp', '2', "
        "'Regular', '50 States', 'None Apply', '2024');"
        "INSERT INTO Params1099 (PayYr, TransTIN, TransCtrlCd, ContactName, ContactPhone, ContactEmail, FedState, "
        "ReturnType) VALUES ('2024', '123456789', 'A1B2C', 'Jo', '8565550199', 'jo@ledger.example', '1', 'A');"));
}

void fillEmployees(SQLiteDatabase& db, int count)
{
    SQLiteTransaction transaction(db);
    sqlite3_stmt* insert = db.prepare(QStringLiteral(
        "INSERT INTO Employee (FirstName, LastName, Add1, City, State, Zip, SSN, FedWages, FedTax, SSWages, SSTax, "
        "McareWages, McareTax, k401, AllocTips, PRTax, ISWages, RetirePlan) "
        "VALUES (?, ?, '1200 Main St.', 'Springfield', 'IL', '62704', ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?)"));
    for (int i = 0; i < count; ++i) {
        const std::string first = "First" + std::to_string(i);
        const std::string last = "O'Lastname-" + std::to_string(i);
        const std::string ssn = "123-45-" + std::to_string(1000 + i % 9000);
        sqlite3_bind_text(insert, 1, first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, last.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, ssn.c_str(), -1, SQLITE_TRANSIENT);
        // Whole cents, as typed or imported.
        const double wages = std::round((25000 + (i % 9000) * 13.37) * 100) / 100;
        const double amounts[] = {wages, 3000.12, wages, 1550.5, wages, 362.25, 120.4, 0.07, 5000.5};
        int slot = 4;
        for (double amount : amounts) {
            sqlite3_bind_double(insert, slot++, amount);
        }
        sqlite3_bind_int(insert, slot, i % 2);
        step(db, insert);
    }
    sqlite3_finalize(insert);
    transaction.commit();
}

void fillPayees(SQLiteDatabase& db, int count)
{
    SQLiteTransaction transaction(db);
    sqlite3_stmt* insert = db.prepare(
        QStringLiteral("INSERT INTO Vendor (TINType, TIN, AccountNo, Box1, Box2, Box3, Name1, Addr, City, State, Zip, "
                       "StateIncomeTax, CombineFedStateCd) VALUES (1, ?, ?, ?, ?, '', ?, '5 Oak Ave', 'Austin', 'TX', "
                       "'73301', ?, ?)"));
    const char* codes[] = {"06", "13", "", "25"};
    for (int i = 0; i < count; ++i) {
        const std::string tin = std::to_string(100000000 + i);
        const std::string account = "ACCT" + std::to_string(i);
        const std::string name = "Payee & Co " + std::to_string(i);
        sqlite3_bind_text(insert, 1, tin.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, account.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, 600 + (i % 1000) * 1.25);
        sqlite3_bind_double(insert, 4, 12.34);
        sqlite3_bind_text(insert, 5, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 6, 5.5);
        sqlite3_bind_text(insert, 7, codes[i % 4], -1, SQLITE_STATIC);
        step(db, insert);
    }
    sqlite3_finalize(insert);
    transaction.commit();
}

// The company database of one case, filled once; every round files from a copy of it.
QString makeTemplate(const QTemporaryDir& dir, bool w2, int count)
{
    const QString path = dir.filePath(QStringLiteral("template.db"));
    SQLiteDatabase db(path);
    db.CreateDatabase();
    if (!utlData::createTables(&db) || !utlData::loadFileDef(db)) {
        std::exit(1);
    }
    saveParameters(db);
    if (w2) {
        fillEmployees(db, count);
    } else {
        fillPayees(db, count);
    }
    return path;
}

// What one round measured, handed from its child process to the benchmark.
struct Round
{
    bool ok = false;
    double filing = 0; // seconds: build and export
    double again = 0; // seconds: the same once more on the same file
    double floor = 0; // seconds: the floor's inserts and file
    long before = 0; // MB held before the build
    long peak = 0; // MB at most, build and export included
    int records = 0;
};

Round fileOnce(const QTemporaryDir& dir, const QString& templatePath, bool w2)
{
    Round round;
    const QString dbPath = dir.filePath(QStringLiteral("filing.db"));
    const std::string out = dir.filePath(QStringLiteral("out.txt")).toStdString();
    QFile::remove(dbPath);
    if (!QFile::copy(templatePath, dbPath)) {
        return round;
    }
    {
        SQLiteDatabase db(dbPath);
        db.Connect();
        round.before = FilingFloor::peakMegabytes();
        FilingResult result;
        // The first build, then a second one over its records, as when the user presses Build again.
        for (double* seconds : {&round.filing, &round.again}) {
            sync(); // no write-back of an earlier step runs into this one
            const auto start = std::chrono::steady_clock::now();
            {
                // As the filing window runs them: the build and the export as one unit, committed once the file is
                // on disk and before it replaces the earlier one.
                SQLiteTransaction transaction(db);
                result = w2 ? buildW2(db, {}) : build1099(db, {});
                if (result.ok) {
                    result = exportFile(
                        db, w2 ? QStringLiteral("W2") : QStringLiteral("1099"), QString::fromStdString(out), {}, [&] {
                            transaction.commit();
                        });
                }
            }
            *seconds = FilingFloor::secondsSince(start);
            if (!result.ok) {
                std::fprintf(stderr, "filing failed: %s\n", qPrintable(result.error));
                return round;
            }
        }
        round.peak = FilingFloor::peakMegabytes();
        round.records = result.records;
    }

    // The floor files the very records the filing wrote.
    const std::vector<std::string> records = FilingFloor::readLines(out);
    const size_t length = w2 ? 512 : 748;
    if (records.size() != static_cast<size_t>(round.records)
        || std::any_of(records.begin(), records.end(), [length](const std::string& r) { return r.size() != length; })) {
        std::fprintf(stderr,
                     "the filing wrote %zu lines, not %d records of %zu characters\n",
                     records.size(),
                     round.records,
                     length);
        return round;
    }
    const std::string floorFile = dir.filePath(QStringLiteral("floor.txt")).toStdString();
    sync();
    round.floor = FilingFloor::insertRecords(
                      dir.filePath(QStringLiteral("floor.db")).toStdString(), records, w2 ? "W2" : "1099", 1)
        + FilingFloor::writeRecords(floorFile, records);
    if (!FilingFloor::sameBytes(out, floorFile)) {
        std::fprintf(stderr, "the floor's file differs from the filing's\n");
        return round;
    }
    round.ok = true;
    return round;
}

// One round in a child process; its result comes back through a pipe.
Round fileInChild(const QTemporaryDir& dir, const QString& templatePath, bool w2)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const Round round = fileOnce(dir, templatePath, w2);
        const bool sent = write(fds[1], &round, sizeof round) == sizeof round;
        std::_Exit(sent ? 0 : 1);
    }
    close(fds[1]);
    Round round;
    if (child < 0 || read(fds[0], &round, sizeof round) != sizeof round) {
        round = {};
    }
    close(fds[0]);
    int status = 0;
    if (child > 0) {
        waitpid(child, &status, 0);
    }
    return round;
}

struct Summary
{
    std::string name;
    int count;
    double filing;
    double floor;
    double again;
    long peak;
};
std::vector<Summary> g_summaries;

void filing(benchmark::State& state, bool w2, const char* name)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString templatePath = makeTemplate(dir, w2, count);
    // Other work on the machine only ever adds time, so each side is taken at its best round.
    double filingBest = 1e9;
    double floorBest = 1e9;
    double againBest = 1e9;
    long peak = 0;
    long before = 0;
    int records = 0;
    for (auto _ : state) {
        const Round round = fileInChild(dir, templatePath, w2);
        if (!round.ok) {
            state.SkipWithError("the filing or its floor failed");
            return;
        }
        state.SetIterationTime(round.filing);
        filingBest = std::min(filingBest, round.filing);
        againBest = std::min(againBest, round.again);
        floorBest = std::min(floorBest, round.floor);
        peak = std::max(peak, round.peak);
        before = std::max(before, round.before);
        records = round.records;
    }
    state.counters["best_ms"] = filingBest * 1000;
    state.counters["floor_best_ms"] = floorBest * 1000;
    state.counters["ratio"] = filingBest / floorBest;
    state.counters["again_ms"] = againBest * 1000;
    state.counters["peak_MB"] = static_cast<double>(peak);
    state.counters["before_MB"] = static_cast<double>(before);
    state.counters["records"] = records;
    g_summaries.push_back({name, count, filingBest, floorBest, againBest, peak});
}

void W2(benchmark::State& state)
{
    filing(state, true, "W-2");
}

void MISC1099(benchmark::State& state)
{
    filing(state, false, "1099-MISC");
}

BENCHMARK(W2)->Arg(10000)->Arg(100000)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MISC1099)->Arg(100000)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("Filing (build and export) against its floor (the same records through the SQLite C API and a plain "
                "file). Goals at 100,000: ratio %.0f or less, peak under %ld MB.\n",
                kGoalRatio,
                kGoalPeakMegabytes);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bool met = true;
    for (const Summary& s : g_summaries) {
        const double ratio = s.filing / s.floor;
        const bool goal = s.count >= 100000;
        const bool within = ratio <= kGoalRatio && s.peak < kGoalPeakMegabytes;
        met = met && (!goal || within);
        std::printf("%-9s %7d: filing %.3f s, floor %.3f s (best of %d), ratio %.2f, peak %ld MB%s\n",
                    s.name.c_str(),
                    s.count,
                    s.filing,
                    s.floor,
                    kRounds,
                    ratio,
                    s.peak,
                    !goal        ? ""
                        : within ? "  (within the goals)"
                                 : "  (OVER THE GOALS)");
        std::printf("%-9s %7d: built again over the first build's records %.3f s, ratio %.2f (no goal)\n",
                    s.name.c_str(),
                    s.count,
                    s.again,
                    s.again / s.floor);
    }
    return met ? 0 : 1;
}
