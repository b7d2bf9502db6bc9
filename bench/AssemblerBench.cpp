// Record assembler against a plain prepared insert: 100,000 W-2 employee wage records built from a query into
// FileOutWrk, beside inserting the same finished 512-character texts with one prepared statement in one
// transaction. Prints both times and their ratio; the goal is a ratio of 3 or less.

#include "data/utlData.h"
#include "filing/engine/utlDataFiling.h"
#include "platform/SQLiteDatabase.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace
{
constexpr int kEmployees = 100000;
constexpr int kRounds = 3;

// The employee wage query as the W-2 builder hands it over: the employee key, then one column per field.
const char* const kWageQuery
    = "SELECT rowid AS EmpKey, 'RW' AS RecId, SSN, FirstName, MI, LastName, ' ' AS B1, Add2, Add1, City, State, "
      "Zip, ' ' AS B2, ' ' AS B3, ForeignState, ForeignPostCode, Country, FedWages, FedTax, SSWages, SSTax, "
      "McareWages, McareTax, SSTips, ' ' AS B4, DepCare, k401, b403, k408, b457, c501, ' ' AS B5, Sec457, "
      "HealthSavings, NQPD, NonTaxCombat, ' ' AS B6, TermLife, Stock, a409, Roth401k, Roth403b, HealthCoverage, "
      "SmallEmpHealth, ' ' AS B7, Statutory, ' ' AS B8, RetirePlan, ThirdParty, ' ' AS B9 FROM Employee "
      "ORDER BY rowid";

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

double runAssembler(SQLiteDatabase& db)
{
    db.ExecuteSQL(QStringLiteral("DELETE FROM FileOutWrk"));
    const auto start = std::chrono::steady_clock::now();
    const utlData::FileRecResult result = utlData::addFileRecSQL(
        db, QString::fromLatin1(kWageQuery), {}, {QString::fromLatin1(utlData::layout::W2RW)}, 3, 1, "W2-RW");
    const double elapsed = seconds(start);
    if (!result.ok || result.recordsQueued != kEmployees) {
        std::fprintf(stderr, "assembler failed: %s\n", qPrintable(result.error));
        std::exit(1);
    }
    return elapsed;
}

std::vector<std::string> queuedRecords(SQLiteDatabase& db)
{
    std::vector<std::string> records;
    auto rows = db.SelectSQL(QStringLiteral("SELECT Record FROM FileOutWrk ORDER BY rowid"));
    for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
        records.push_back(rows->TextAt(0).toStdString());
    }
    return records;
}

double runBaseline(SQLiteDatabase& db, const std::vector<std::string>& records)
{
    db.ExecuteSQL(QStringLiteral("DELETE FROM FileOutWrk"));
    const auto start = std::chrono::steady_clock::now();
    db.ExecuteSQL(QStringLiteral("BEGIN"));
    sqlite3_stmt* insert
        = db.prepare(QStringLiteral("INSERT INTO FileOutWrk(SeqNo,FileName,EmpKey,Record) VALUES(?,?,?,?)"));
    qint64 seq = 3;
    for (const std::string& record : records) {
        sqlite3_bind_int64(insert, 1, seq);
        sqlite3_bind_text(insert, 2, "W2-RW", 5, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 3, seq - 2);
        sqlite3_bind_text(insert, 4, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            db.raise();
        }
        sqlite3_reset(insert);
        ++seq;
    }
    sqlite3_finalize(insert);
    db.ExecuteSQL(QStringLiteral("COMMIT"));
    return seconds(start);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    SQLiteDatabase db(dir.filePath(QStringLiteral("bench.db")));
    db.CreateDatabase();
    if (!utlData::createTables(&db) || !utlData::loadFileDef(db)) {
        return 1;
    }
    fillEmployees(db);

    double assembler = 1e9;
    double baseline = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        assembler = std::min(assembler, runAssembler(db));
        const std::vector<std::string> records = queuedRecords(db);
        if (records.size() != kEmployees || records.front().size() != 512) {
            std::fprintf(stderr, "unexpected records\n");
            return 1;
        }
        baseline = std::min(baseline, runBaseline(db, records));
    }
    std::printf("W2-RW records:        %d\n", kEmployees);
    std::printf("assembler (query):    %.3f s\n", assembler);
    std::printf("prepared insert:      %.3f s\n", baseline);
    std::printf("ratio:                %.2f (goal: 3 or less)\n", assembler / baseline);
    return 0;
}
