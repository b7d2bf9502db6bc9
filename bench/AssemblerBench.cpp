// The record assembler against its floor: the W-2 builder's employee wage query over 100,000 employees turned into
// RW records and queued in FileOutWrk (one call of the assembler, its commit included), against inserting the very
// records it queued into a new database with one prepared statement in one transaction, through the SQLite C API
// alone. Every round files from a fresh copy of the same company, so every round queues into an empty work table;
// each side is taken at its best round. Goal: within 3 times the floor.

#include "FilingFloor.h"
#include "data/utlData.h"
#include "filing/engine/utlDataFiling.h"
#include "filing/window/BuildW2Queries.h"
#include "platform/SQLiteDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kEmployees = 100000;
constexpr double kGoalRatio = 3;
constexpr int kRounds = 5;

// Employees as the panel stores them: a few amounts filled in, the other amount fields saved as empty text.
void fillEmployees(SQLiteDatabase& db)
{
    SQLiteTransaction transaction(db);
    sqlite3_stmt* insert = db.prepare(QStringLiteral(
        "INSERT INTO Employee(FirstName, MI, LastName, Add1, Add2, City, State, Zip, SSN, ForeignState, "
        "ForeignPostCode, Country, FedWages, FedTax, SSWages, SSTax, McareWages, McareTax, SSTips, DepCare, k401, "
        "b403, k408, b457, c501, Sec457, HealthSavings, NQPD, NonTaxCombat, TermLife, Stock, a409, Roth401k, "
        "Roth403b, HealthCoverage, SmallEmpHealth, Statutory, RetirePlan, ThirdParty) VALUES(?,?,?,?,?,?,?,?,?,?,"
        "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < kEmployees; ++i) {
        const double wages = 25000 + (i % 9000) * 13.37;
        const std::string first = "First" + std::to_string(i);
        const std::string last = "O'Lastname-" + std::to_string(i);
        const std::string ssn = "123-45-" + std::to_string(1000 + i % 9000);
        const char* texts[] = {first.c_str(),
                               "Q",
                               last.c_str(),
                               "1200 Main St.",
                               "Suite 4",
                               "Springfield",
                               "IL",
                               "62704",
                               ssn.c_str(),
                               "",
                               "",
                               ""};
        int slot = 1;
        for (const char* text : texts) {
            sqlite3_bind_text(insert, slot++, text, -1, SQLITE_TRANSIENT);
        }
        const double amounts[] = {wages, wages * 0.12, wages, wages * 0.062, wages, wages * 0.0145};
        for (const double amount : amounts) {
            sqlite3_bind_double(insert, slot++, amount);
        }
        for (; slot <= 36; ++slot) {
            if (slot == 21 || slot == 35) {
                sqlite3_bind_double(insert, slot, 1000.5 + i % 100); // 401(k) and health coverage
            } else {
                sqlite3_bind_text(insert, slot, "", 0, SQLITE_STATIC);
            }
        }
        sqlite3_bind_int(insert, 37, 0);
        sqlite3_bind_int(insert, 38, i % 2);
        sqlite3_bind_int(insert, 39, 0);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            db.raise();
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    transaction.commit();
}

// Best seconds of the last run, for the summary.
double g_assembler = 0;
double g_floor = 0;

std::vector<std::string> queuedRecords(SQLiteDatabase& db)
{
    std::vector<std::string> records;
    sqlite3_stmt* select = db.prepare(QStringLiteral("SELECT Record FROM FileOutWrk ORDER BY rowid"));
    while (sqlite3_step(select) == SQLITE_ROW) {
        records.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                             static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    }
    sqlite3_finalize(select);
    return records;
}

void Assembler(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("template.db"));
    {
        SQLiteDatabase db(templatePath);
        db.CreateDatabase();
        if (!utlData::createTables(&db) || !utlData::loadFileDef(db)) {
            state.SkipWithError("no company database");
            return;
        }
        fillEmployees(db);
    }
    const QString dbPath = dir.filePath(QStringLiteral("filing.db"));
    const std::string floorPath = dir.filePath(QStringLiteral("floor.db")).toStdString();
    // Other work on the machine only ever adds time, so each side is taken at its best round.
    double assemblerBest = 1e9;
    double floorBest = 1e9;
    for (auto _ : state) {
        QFile::remove(dbPath);
        QFile::copy(templatePath, dbPath);
        SQLiteDatabase db(dbPath);
        db.Connect();
        sync(); // no write-back of an earlier round runs into this one
        const auto start = std::chrono::steady_clock::now();
        const utlData::FileRecResult result = utlData::addFileRecSQL(
            db, BuildW2Queries::rwQuery(), {}, {QString::fromLatin1(utlData::layout::W2RW)}, 3, 1, "W2-RW");
        const double assembler = FilingFloor::secondsSince(start);
        if (!result.ok || result.recordsQueued != kEmployees) {
            state.SkipWithError("the assembler failed");
            return;
        }
        const std::vector<std::string> records = queuedRecords(db);
        if (records.size() != kEmployees || records.front().size() != 512) {
            state.SkipWithError("unexpected records");
            return;
        }
        sync();
        const double floor = FilingFloor::insertRecords(floorPath, records, "W2-RW", 3);
        state.SetIterationTime(assembler);
        assemblerBest = std::min(assemblerBest, assembler);
        floorBest = std::min(floorBest, floor);
    }
    state.counters["best_ms"] = assemblerBest * 1000;
    state.counters["floor_best_ms"] = floorBest * 1000;
    state.counters["ratio"] = assemblerBest / floorBest;
    g_assembler = assemblerBest;
    g_floor = floorBest;
}

BENCHMARK(Assembler)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_floor <= 0) {
        return 1;
    }
    const double ratio = g_assembler / g_floor;
    std::printf("W2-RW %d: assembler %.3f s, floor %.3f s (best of %d), ratio %.2f%s\n",
                kEmployees,
                g_assembler,
                g_floor,
                kRounds,
                ratio,
                ratio <= kGoalRatio ? "  (within the goal)" : "  (OVER THE GOAL)");
    return ratio <= kGoalRatio ? 0 : 1;
}
