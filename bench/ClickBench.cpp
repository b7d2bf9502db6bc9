// Clicks on the real main window's employee list, 100,000 employees with distinct names, each click loading the
// employee into the panel, beside a floor built from none of the program's code, in the same run: the reads a click
// needs through the SQLite C API alone. Three cases:
//   the usual click, no other program having written to the file since the list was filled;
//   the click after another program wrote one row (to another table) since the fill, on every click until the list
//   is refilled;
//   the floor: in one BEGIN/COMMIT, the list query filtered to the row's rowid and the employee's load query, every
//   column read as text, with statements prepared once.
// Each case clicks the same rows, spread over the list; the summary gives the median click (other work on the
// machine only ever adds to single clicks) and the ratios to the floor. There is no goal: the times are what to
// watch.

#include "BenchPrompt.h"
#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "data/utlData.h"
#include "panels/TextField.h"
#include "panels/pnlEmployee.h"
#include "platform/SQLiteDatabase.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTreeWidget>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace
{

constexpr int kEmployees = 100000;
// The rows clicked, evenly spread over the list.
constexpr int kClickedRows = 1000;
constexpr int kUsualClicks = 2000;
// Each of these walks the whole list query: a few dozen say enough.
constexpr int kSlowClicks = 40;

// The main window's employee load query, copied: the floor must read what a click reads, through none of our code.
const char* const kLoadSql
    = "SELECT rowid AS Id, FirstName, MI, LastName, Add1, Add2, City, State, Zip, SSN, ForeignState, ForeignPostCode, "
      "Country, FedWages, FedTax, SSWages, SSTax, McareWages, McareTax, SSTips, DepCare, k401, b403, k408, b457, c501, "
      "Sec457, NQPD, NonTaxCombat, TermLife, Stock, Simple, RetirePlan, Statutory, ThirdParty, HealthSavings, "
      "Roth401k, Roth403b, a409, AllocTips, UncolTips, MedSav, Adoption, HealthCoverage, SmallEmpHealth, QualEquity, "
      "AggDefer, McaidWaiver, UncolSSLifeIns, UncolMcareLifeIns, Inc409A, Roth457, PRTaxWages, PRComm, PRAllow, "
      "PRTips, PRTtlWages, PRTax, RetireFund, ISWages, ISTax FROM Employee WHERE rowid = ?";

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "ClickBench: %s\n", what.c_str());
    std::exit(1);
}

BenchPrompt gPrompt;

void noMessages(const char* when)
{
    if (!gPrompt.messages.isEmpty()) {
        die(std::string(when) + ": " + gPrompt.messages.join(u' ').toStdString());
    }
}

sqlite3* openPlain(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        die("cannot open " + path);
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        die(std::string(sql) + ": " + sqlite3_errmsg(db));
    }
}

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        die(sql + ": " + sqlite3_errmsg(db));
    }
    return stmt;
}

// The company file with the program's tables, its employees inserted through the SQLite C API. Names are distinct,
// and their order is not the rowids' order, so the list's rows are not the table's.
void makeCompanyFile()
{
    if (!QDir().mkpath(frmMain::dataFolder())) {
        die("cannot create the data folder");
    }
    {
        SQLiteDatabase db(frmMain::databaseFile());
        db.CreateDatabase();
        if (!utlData::createTables(&db)) {
            die("cannot create the tables");
        }
    }
    sqlite3* db = openPlain(frmMain::databaseFile().toStdString());
    exec(db, "BEGIN");
    sqlite3_stmt* insert = prepare(db,
                                   "INSERT INTO Employee (FirstName, MI, LastName, Add1, City, State, Zip, SSN, "
                                   "Country, FedWages, FedTax, SSWages, SSTax, McareWages, McareTax, RetirePlan) "
                                   "VALUES (?, 'Q', ?, ?, 'Springfield', 'IL', '62701', ?, 'US', ?, ?, ?, ?, ?, ?, 1)");
    for (int r = 0; r < kEmployees; ++r) {
        const int n = static_cast<int>((r * 7919L) % kEmployees);
        const std::string first = "First" + std::to_string(n);
        const std::string last = "Last" + std::to_string(n);
        const std::string address = std::to_string(r) + " Main St";
        const std::string ssn = std::to_string(100000000 + r);
        sqlite3_bind_text(insert, 1, first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, last.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, address.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, ssn.c_str(), -1, SQLITE_TRANSIENT);
        const double wages = 30000 + (r % 1000) * 10.25;
        for (int c = 5; c <= 10; ++c) {
            sqlite3_bind_double(insert, c, c % 2 ? wages : wages * 0.062);
        }
        if (sqlite3_step(insert) != SQLITE_DONE) {
            die(std::string("insert: ") + sqlite3_errmsg(db));
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// ---- The program: the main window ----

std::unique_ptr<frmMain> gWindow;
// The rows clicked, in click order, with the rowid and the text each shows.
struct Clicked
{
    QTreeWidgetItem* item;
    QString id;
    long long rowid;
    std::string name;
};
std::vector<Clicked> gClicked;

void pickRows()
{
    gClicked.clear();
    for (int k = 0; k < kClickedRows; ++k) {
        QTreeWidgetItem* item = gWindow->lstEmployee->topLevelItem(k * (kEmployees / kClickedRows) + k % 97);
        gClicked.push_back({item, item->text(0), item->text(0).toLongLong(), item->text(1).toStdString()});
    }
}

void openWindow()
{
    gWindow = std::make_unique<frmMain>();
    gWindow->Event_Opening();
    noMessages("opening");
    QTreeWidget* list = gWindow->lstEmployee;
    if (list->topLevelItemCount() != kEmployees) {
        die("the list shows " + std::to_string(list->topLevelItemCount()) + " employees");
    }
    pickRows();
}

// One click as the user makes it: the selection moves to the row and the employee loads. Returns its seconds.
double click(const Clicked& row)
{
    QTreeWidget* list = gWindow->lstEmployee;
    const auto start = std::chrono::steady_clock::now();
    list->clearSelection();
    row.item->setSelected(true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    noMessages("click");
    if (gWindow->pnlEmployee1->Id()->text() != row.id) {
        die("the click did not load employee " + row.id.toStdString());
    }
    return seconds;
}

// ---- The floor: nothing of the program's own ----

struct Floor
{
    sqlite3* db = nullptr;
    sqlite3_stmt* listed = nullptr;
    sqlite3_stmt* load = nullptr;
};

// CONCAT as SQLite 3.44 has it built in (NULL counts as empty text), for an older library.
void floorConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    std::string out;
    for (int i = 0; i < argc; ++i) {
        if (const unsigned char* text = sqlite3_value_text(argv[i])) {
            out.append(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_value_bytes(argv[i])));
        }
    }
    sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

Floor openFloor()
{
    Floor floor;
    floor.db = openPlain(frmMain::databaseFile().toStdString());
    if (sqlite3_libversion_number() < 3044000) {
        sqlite3_create_function_v2(floor.db,
                                   "concat",
                                   -1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr,
                                   floorConcat,
                                   nullptr,
                                   nullptr,
                                   nullptr);
    }
    floor.listed = prepare(floor.db, "SELECT * FROM (" + pnlEmployee::ListQuery.toStdString() + ") WHERE Id = ?");
    floor.load = prepare(floor.db, kLoadSql);
    return floor;
}

void closeFloor(Floor& floor)
{
    sqlite3_finalize(floor.listed);
    sqlite3_finalize(floor.load);
    sqlite3_close(floor.db);
}

// Steps the row of the statement for rowid, reading every column as text; false when there is none.
bool readRow(sqlite3_stmt* stmt, long long rowid, std::string* firstText)
{
    sqlite3_bind_int64(stmt, 1, rowid);
    if (sqlite3_step(stmt) != SQLITE_ROW) {
        sqlite3_reset(stmt);
        return false;
    }
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) {
        const unsigned char* text = sqlite3_column_text(stmt, c);
        if (c == 1 && firstText) {
            firstText->assign(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_reset(stmt);
    return true;
}

double floorClick(Floor& floor, const Clicked& row, std::string& shown)
{
    const auto start = std::chrono::steady_clock::now();
    exec(floor.db, "BEGIN");
    const bool same = readRow(floor.listed, row.rowid, &shown) && shown == row.name;
    const bool loaded = same && readRow(floor.load, row.rowid, nullptr);
    exec(floor.db, "COMMIT");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!loaded) {
        die("the floor did not read employee " + std::to_string(row.rowid));
    }
    return seconds;
}

// ---- Benchmarks ----

// Each case's clicks, in seconds.
std::vector<double> gUsual;
std::vector<double> gSlow;
std::vector<double> gFloor;

double median(std::vector<double> times)
{
    if (times.empty()) {
        return 0;
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

void UsualClick(benchmark::State& state)
{
    // Once over the rows first: the pages they touch are cached for both sides alike.
    for (const Clicked& row : gClicked) {
        click(row);
    }
    size_t next = 0;
    for (auto _ : state) {
        const double seconds = click(gClicked[next++ % gClicked.size()]);
        state.SetIterationTime(seconds);
        gUsual.push_back(seconds);
    }
}

qint64 dataVersion()
{
    auto rows = App().gDB->SelectSQL(QStringLiteral("PRAGMA data_version"));
    return rows->ColumnAt(0).IntegerValue();
}

void SlowPathClick(benchmark::State& state)
{
    // Another program writes once after the fill; its row is none of the list's.
    const qint64 before = dataVersion();
    sqlite3* other = openPlain(frmMain::databaseFile().toStdString());
    exec(other, "INSERT INTO Company DEFAULT VALUES");
    sqlite3_close(other);
    if (dataVersion() == before) {
        die("the program's connection did not see the other program's write");
    }
    click(gClicked.back());
    size_t next = 0;
    for (auto _ : state) {
        const double seconds = click(gClicked[next++ % gClicked.size()]);
        state.SetIterationTime(seconds);
        gSlow.push_back(seconds);
    }
    // A refill makes the list current again for whatever runs next.
    utlData::loadList(App().gDB.get(), pnlEmployee::ListQuery, 0, gWindow->lstEmployee);
    noMessages("refill");
    pickRows();
}

void FloorClick(benchmark::State& state)
{
    Floor floor = openFloor();
    std::string shown;
    for (const Clicked& row : gClicked) {
        floorClick(floor, row, shown);
    }
    size_t next = 0;
    for (auto _ : state) {
        const double seconds = floorClick(floor, gClicked[next++ % gClicked.size()], shown);
        state.SetIterationTime(seconds);
        gFloor.push_back(seconds);
    }
    closeFloor(floor);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The test-mode data folder, under a home folder of its own that is removed at the end.
    QByteArray home = QDir::tempPath().toLocal8Bit() + "/vovi-bench-XXXXXX";
    if (!mkdtemp(home.data())) {
        die("cannot create a home folder");
    }
    qputenv("HOME", home);
    QStandardPaths::setTestModeEnabled(true);
    QApplication qtApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    int rc = 0;
    {
        VellumcordLite state;
        Prompt::setBackend(&gPrompt);
        makeCompanyFile();
        openWindow();

        benchmark::RegisterBenchmark("Click/usual", UsualClick)
            ->UseManualTime()
            ->Iterations(kUsualClicks)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Click/afterOutsideWrite", SlowPathClick)
            ->UseManualTime()
            ->Iterations(kSlowClicks)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Floor/click", FloorClick)
            ->UseManualTime()
            ->Iterations(kUsualClicks)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();

        const double usual = median(gUsual);
        const double slow = median(gSlow);
        const double floor = median(gFloor);
        std::printf("\nA click on the employee list of %d employees, loading the employee: median click\n", kEmployees);
        // A case left out by a filter has no time.
        const auto line = [floor](const char* what, double seconds) {
            std::printf("  %-60s %9.3f ms", what, seconds * 1e3);
            if (floor > 0 && seconds > 0) {
                std::printf("   / floor %6.2f", seconds / floor);
            }
            std::printf("\n");
        };
        line("floor (SQLite C API: list query for the rowid, load query)", floor);
        line("usual click", usual);
        line("click after another program wrote since the fill", slow);
        gWindow.reset();
        Prompt::setBackend(nullptr);
        rc = gPrompt.messages.isEmpty() ? 0 : 1;
    }
    QDir(QString::fromLocal8Bit(home)).removeRecursively();
    return rc;
}
