// Whole filings against a plain baseline: the W-2 file for 10,000 and 100,000 employees (each with RO amounts) and
// the 1099-MISC file for 100,000 payees, built and written with buildW2/build1099 and exportFile, beside inserting
// the same number of finished records with one prepared statement in one transaction and writing them to a file.
// Each case runs in its own child process so that its peak memory is its own. Goals for 100,000 employees: within
// 3 times the baseline, peak memory under 300 MB.

#include "data/utlData.h"
#include "filing/engine/utlDataFiling.h"
#include "filing/window/FilingBuild.h"
#include "platform/SQLiteDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

// The same number of finished records, inserted with one prepared statement in one transaction and written to a
// file: what any program that files these records must at least do.
double baseline(SQLiteDatabase& db, const std::string& record, int records, const QString& path)
{
    const auto start = std::chrono::steady_clock::now();
    db.ExecuteSQL(QStringLiteral("DELETE FROM FileOut"));
    SQLiteTransaction transaction(db);
    sqlite3_stmt* insert = db.prepare(QStringLiteral("INSERT INTO FileOut (SeqNo, FileName, EmpKey, Record) "
                                                     "VALUES (?, 'X', 0, ?)"));
    for (int i = 0; i < records; ++i) {
        sqlite3_bind_int64(insert, 1, i + 1);
        sqlite3_bind_text(insert, 2, record.data(), int(record.size()), SQLITE_STATIC);
        step(db, insert);
    }
    sqlite3_finalize(insert);
    transaction.commit();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::exit(1);
    }
    auto rows = db.SelectSQL(QStringLiteral("SELECT Record FROM FileOut ORDER BY SeqNo"));
    QByteArray buffer;
    for (; !rows->AfterLastRow(); rows->MoveToNextRow()) {
        buffer += rows->TextAt(0).toUtf8();
        buffer += "\r\n";
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
    file.close();
    return seconds(start);
}

long peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

int runCase(bool w2, int count)
{
    QTemporaryDir dir;
    SQLiteDatabase db(dir.filePath(QStringLiteral("bench.db")));
    db.CreateDatabase();
    if (!utlData::createTables(&db) || !utlData::loadFileDef(db)) {
        return 1;
    }
    saveParameters(db);
    if (w2) {
        fillEmployees(db, count);
    } else {
        fillPayees(db, count);
    }
    const long before = peakMegabytes();

    const QString path = dir.filePath(QStringLiteral("out.txt"));
    const auto start = std::chrono::steady_clock::now();
    FilingResult result = w2 ? buildW2(db, {}) : build1099(db, {});
    if (result.ok) {
        result = exportFile(db, w2 ? QStringLiteral("W2") : QStringLiteral("1099"), path, {});
    }
    const double filing = seconds(start);
    if (!result.ok) {
        std::fprintf(stderr, "filing failed: %s\n", qPrintable(result.error));
        return 1;
    }
    const long peak = peakMegabytes();
    const double base
        = baseline(db, std::string(w2 ? 512 : 748, 'X'), result.records, dir.filePath(QStringLiteral("base.txt")));

    std::printf(
        "%-10s %7d: %7d records  filing %.3f s  baseline %.3f s  ratio %.2f  peak %ld MB (%ld MB before the build)\n",
        w2 ? "W-2" : "1099-MISC",
        count,
        result.records,
        filing,
        base,
        filing / base,
        peak,
        before);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Goals: W-2 with 100,000 employees within 3 times the baseline, peak memory under 300 MB.\n");
    const struct
    {
        bool w2;
        int count;
    } cases[] = {{true, 10000}, {true, 100000}, {false, 100000}};
    // "FilingBench w2 100000" runs one case (for a profiler).
    const QString only = argc > 2 ? QString::fromLatin1(argv[1]) + QString::fromLatin1(argv[2]) : QString();
    int failures = 0;
    for (const auto& c : cases) {
        if (!only.isEmpty()
            && only != (c.w2 ? QStringLiteral("w2") : QStringLiteral("1099")) + QString::number(c.count)) {
            continue;
        }
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            std::_Exit(runCase(c.w2, c.count));
        }
        int status = 0;
        waitpid(child, &status, 0);
        failures += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return failures == 0 ? 0 : 1;
}
