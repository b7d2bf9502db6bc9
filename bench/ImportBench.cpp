// Imports employees through the real import window, Find then Import (Remove unticked; there is no main window, so
// no list refill), beside a floor built from none of the program's code, in the same run: the file read with plain
// C++ streams, split by the minimal RFC 4180 splitter below and inserted through the SQLite C API with one prepared
// statement in one transaction. Both store the same rows (checked after the runs). Goals: Find + Import of the
// 100,000 x 20 file within 2 times the floor; peak memory of Find + Import above the memory before Find at most 3
// times the file's size (the 1,000,000 x 10 file: 4 times). Peak memory is measured in a fresh child process each,
// from VmHWM after resetting it through /proc/self/clear_refs.

#include "BenchPrompt.h"
#include "app/VellumcordLite.h"
#include "data/utlData.h"
#include "import/frmImport.h"
#include "platform/SQLiteDatabase.h"
#include "ui/PushButton.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// ---- The files ----

// One cell: names and addresses quoted around a comma, a wage with a thousands separator (as spreadsheets write
// it), an empty second address line, other amounts plain.
void writeCell(std::string& out, const std::string& column, long r, size_t c)
{
    static const std::map<std::string, std::string> fixed {{"MI", "Q"},
                                                           {"Add2", ""},
                                                           {"City", "Springfield"},
                                                           {"State", "IL"},
                                                           {"Zip", "62701"},
                                                           {"Country", "US"},
                                                           {"RetirePlan", "1"}};
    const std::string n = std::to_string(r);
    if (const auto value = fixed.find(column); value != fixed.end()) {
        out += value->second;
    } else if (column == "FirstName") {
        out += "First" + n;
    } else if (column == "LastName") {
        out += "\"O'Last, " + n + '"';
    } else if (column == "Add1") {
        out += '"' + n + " Main St, Apt 4\"";
    } else if (column == "SSN") {
        out += std::to_string(100000000 + r);
    } else if (column == "FedWages") {
        out += "\"3" + std::to_string(r % 10) + ',' + std::to_string(100 + r % 900) + ".45\"";
    } else {
        out += std::to_string((r * 7 + static_cast<long>(c)) % 100000) + ".25";
    }
}

struct Case
{
    const char* name;
    long rows;
    std::vector<std::string> columns;
    int iterations;
    double timeGoal; // 0: none
    double memoryGoal; // times the file's size; 0: none
    // Blank lines right after the 999th row: the reader sizes its tables from the rows before them.
    long blankLines = 0;
    std::string path;
    double fileBytes = 0;
};

const std::vector<std::string> kTwentyColumns {
    "FirstName", "MI",     "LastName", "Add1",  "Add2",       "City",     "State",  "Zip",     "SSN",  "Country",
    "FedWages",  "FedTax", "SSWages",  "SSTax", "McareWages", "McareTax", "SSTips", "DepCare", "k401", "RetirePlan"};

std::vector<Case> gCases {
    {"100000x20", 100000, kTwentyColumns, 5, 2.0, 3.0},
    {"1000000x10",
     1000000,
     {"FirstName", "LastName", "Add1", "City", "State", "Zip", "SSN", "FedWages", "FedTax", "SSWages"},
     2,
     0.0,
     4.0},
    // A long run of blank lines where the reader has just sized its tables. The file is small and the window's own
    // start outweighs it, so there is no goal: the time is what to watch.
    {"1200x20+150000blank", 1200, kTwentyColumns, 5, 0.0, 0.0, 150000},
};

void writeFile(Case& c)
{
    std::ofstream out(c.path, std::ios::binary);
    std::string line;
    for (size_t i = 0; i < c.columns.size(); ++i) {
        line += (i ? "," : "") + c.columns[i];
    }
    out << line << "\r\n";
    for (long r = 0; r < c.rows; ++r) {
        line.clear();
        for (size_t i = 0; i < c.columns.size(); ++i) {
            if (i) {
                line += ',';
            }
            writeCell(line, c.columns[i], r, i);
        }
        out << line << "\r\n";
        if (r + 1 == 999) {
            for (long b = 0; b < c.blankLines; ++b) {
                out << "\r\n";
            }
        }
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", c.path.c_str());
        std::exit(1);
    }
    c.fileBytes = static_cast<double>(QFile(QString::fromStdString(c.path)).size());
}

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "ImportBench: %s\n", what.c_str());
    std::exit(1);
}

// ---- The floor: nothing of the program's own ----

// Minimal RFC 4180: comma-separated fields; a quoted field may hold commas, line breaks and doubled quotes; CR LF or
// LF ends a record. Quoted fields are unquoted in place.
class FloorSplitter
{
public:
    explicit FloorSplitter(std::string& text)
        : m_p(text.data())
        , m_end(text.data() + text.size())
    {
    }

    bool next(std::vector<std::string_view>& fields)
    {
        fields.clear();
        if (m_p >= m_end) {
            return false;
        }
        for (;;) {
            char* start = m_p;
            if (*m_p == '"') {
                char* out = start;
                ++m_p;
                while (m_p < m_end) {
                    if (*m_p == '"') {
                        if (m_p + 1 < m_end && m_p[1] == '"') {
                            *out++ = '"';
                            m_p += 2;
                            continue;
                        }
                        ++m_p;
                        break;
                    }
                    *out++ = *m_p++;
                }
                fields.emplace_back(start, out - start);
            } else {
                while (m_p < m_end && *m_p != ',' && *m_p != '\n' && *m_p != '\r') {
                    ++m_p;
                }
                fields.emplace_back(start, m_p - start);
            }
            if (m_p < m_end && *m_p == ',') {
                ++m_p;
                continue;
            }
            m_p += (m_p < m_end && *m_p == '\r') ? 1 : 0;
            m_p += (m_p < m_end && *m_p == '\n') ? 1 : 0;
            return true;
        }
    }

private:
    char* m_p;
    char* m_end;
};

void check(sqlite3* db, int rc, int expected = SQLITE_OK)
{
    if (rc != expected) {
        die(std::string("floor: ") + sqlite3_errmsg(db));
    }
}

sqlite3* openPlain(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        die("cannot open " + path);
    }
    return db;
}

// The employee table as the program creates it, and which of its columns are numbers (real or int).
struct FloorSchema
{
    std::string createSql;
    std::map<std::string, bool> numeric;
};

FloorSchema gSchema;

void readSchema(const std::string& templatePath)
{
    sqlite3* db = openPlain(templatePath);
    sqlite3_stmt* stmt = nullptr;
    check(db, sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'Employee'", -1, &stmt, nullptr));
    check(db, sqlite3_step(stmt), SQLITE_ROW);
    gSchema.createSql = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    check(db, sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info('Employee')", -1, &stmt, nullptr));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
        gSchema.numeric[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))]
            = type.find("REAL") != std::string::npos || type.find("INT") != std::string::npos;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Numbers are stored without their thousands separators, as the program stores them.
std::string_view plainNumber(std::string_view cell, std::string& scratch)
{
    scratch.clear();
    for (char c : cell) {
        if (c != ',') {
            scratch += c;
        }
    }
    return scratch;
}

// Reads, splits and inserts; the database exists with its table. Returns the rows inserted.
long runFloor(const std::string& csvPath, sqlite3* db)
{
    std::ifstream in(csvPath, std::ios::binary | std::ios::ate);
    std::string text(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    FloorSplitter splitter(text);
    std::vector<std::string_view> fields;
    splitter.next(fields);
    std::string sql = "INSERT INTO Employee (";
    std::string marks;
    std::vector<bool> numeric;
    for (size_t i = 0; i < fields.size(); ++i) {
        sql += (i ? ", \"" : "\"") + std::string(fields[i]) + '"';
        marks += i ? ", ?" : "?";
        numeric.push_back(gSchema.numeric[std::string(fields[i])]);
    }
    sql += ") VALUES (" + marks + ")";
    std::vector<std::string> scratch(numeric.size());

    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt* insert = nullptr;
    check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr));
    long rows = 0;
    while (splitter.next(fields)) {
        // A line with nothing on it is no row (the files hold no quoted empty cell alone on a line).
        if (fields.size() == 1 && fields[0].empty()) {
            continue;
        }
        for (size_t i = 0; i < numeric.size(); ++i) {
            const std::string_view cell = i >= fields.size()
                ? std::string_view()
                : (numeric[i] ? plainNumber(fields[i], scratch[i]) : fields[i]);
            sqlite3_bind_text(insert,
                              static_cast<int>(i + 1),
                              cell.data() ? cell.data() : "",
                              static_cast<int>(cell.size()),
                              SQLITE_STATIC);
        }
        check(db, sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
        ++rows;
    }
    sqlite3_finalize(insert);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    return rows;
}

sqlite3* newFloorDatabase(const std::string& path)
{
    std::remove(path.c_str());
    sqlite3* db = openPlain(path);
    check(db, sqlite3_exec(db, gSchema.createSql.c_str(), nullptr, nullptr, nullptr));
    return db;
}

// ---- The program: the import window ----

BenchPrompt gPrompt;

void newProgramDatabase(const std::string& path)
{
    std::remove(path.c_str());
    auto db = std::make_unique<SQLiteDatabase>(QString::fromStdString(path));
    db->CreateDatabase();
    if (!utlData::createTables(db.get())) {
        die("cannot create the tables");
    }
    App().gDB = std::move(db);
}

frmImport* openWindow()
{
    App().gType = QStringLiteral("W2");
    frmImport* window = frmImport::instance();
    window->show();
    QApplication::processEvents();
    return window;
}

struct ProgramTimes
{
    double find = 0;
    double import = 0;
};

ProgramTimes runProgram(frmImport* window, const Case& c)
{
    using Clock = std::chrono::steady_clock;
    const QString rows = QString::number(c.rows);
    gPrompt.file = QString::fromStdString(c.path);
    const auto start = Clock::now();
    window->btnFind->Press();
    const auto found = Clock::now();
    if (window->lblMsg->text() != rows + QStringLiteral(" rows found")) {
        die("Find: " + window->lblMsg->text().toStdString() + " " + gPrompt.messages.join(u' ').toStdString());
    }
    window->btnImport->Press();
    const auto imported = Clock::now();
    if (window->lblMsg->text() != rows + QStringLiteral(" rows loaded") || !gPrompt.messages.isEmpty()) {
        die("Import: " + window->lblMsg->text().toStdString() + " " + gPrompt.messages.join(u' ').toStdString());
    }
    // The window closed itself; let it go.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {std::chrono::duration<double>(found - start).count(),
            std::chrono::duration<double>(imported - found).count()};
}

// ---- One round, in a fresh child process ----

// Each round runs in a process of its own, so that both sides start from the same state: memory the allocator kept
// from an earlier round would make the later one look faster and smaller than it is.

long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line[length] == ':') {
            return std::stol(line.substr(length + 1));
        }
    }
    return -1;
}

// Prints the seconds of Find and of Import (the floor's all in the first), the memory before the work and the peak
// during it in kB, and whether the peak could be reset before the work.
int runRound(const std::string& who, size_t caseIndex, const std::string& dbPath)
{
    const Case& c = gCases.at(caseIndex);
    frmImport* window = nullptr;
    sqlite3* floorDb = nullptr;
    if (who == "program") {
        newProgramDatabase(dbPath);
        window = openWindow();
    } else {
        floorDb = newFloorDatabase(dbPath);
    }
    const long before = statusKb("VmRSS");
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5" << std::flush;
    const bool reset = static_cast<bool>(clearRefs);
    ProgramTimes times;
    if (window) {
        times = runProgram(window, c);
    } else {
        const auto start = std::chrono::steady_clock::now();
        const long rows = runFloor(c.path, floorDb);
        times.find = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (rows != c.rows) {
            die("floor: wrong row count");
        }
    }
    const long peak = statusKb("VmHWM");
    sqlite3_close(floorDb);
    App().gDB.reset();
    std::printf("%.9f %.9f %ld %ld %d\n", times.find, times.import, before, peak, reset ? 1 : 0);
    return 0;
}

struct Round
{
    ProgramTimes times;
    double aboveMb = 0;
    double beforeMb = 0;
    bool reset = false;
};

std::string gFolder;
std::string gSchemaPath;

std::string dbPath(const std::string& who, size_t caseIndex)
{
    return gFolder + "/" + who + std::to_string(caseIndex) + ".db";
}

Round childRound(const std::string& who, size_t caseIndex)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--round"),
                 QString::fromStdString(who),
                 QString::number(caseIndex),
                 QString::fromStdString(gCases[caseIndex].path),
                 QString::fromStdString(dbPath(who, caseIndex)),
                 QString::fromStdString(gSchemaPath)});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        die("a " + who + " round failed");
    }
    Round round;
    long before = 0;
    long peak = 0;
    int reset = 0;
    if (std::sscanf(child.readAllStandardOutput().constData(),
                    "%lf %lf %ld %ld %d",
                    &round.times.find,
                    &round.times.import,
                    &before,
                    &peak,
                    &reset)
        != 5) {
        die("a " + who + " round printed nothing");
    }
    round.beforeMb = before / 1024.0;
    round.aboveMb = (peak - before) / 1024.0;
    round.reset = reset == 1;
    return round;
}

// ---- Benchmarks ----

// The best round's times and the largest peak of all rounds.
struct Result
{
    Round floor;
    Round program;
};

std::map<size_t, Result> gResults;

void keep(Round& kept, const Round& round)
{
    const double peak = std::max(kept.aboveMb, round.aboveMb);
    if (kept.times.find + kept.times.import == 0
        || round.times.find + round.times.import < kept.times.find + kept.times.import) {
        kept = round;
    }
    kept.aboveMb = peak;
}

void benchRounds(benchmark::State& state, const std::string& who, size_t caseIndex)
{
    for (auto _ : state) {
        const Round round = childRound(who, caseIndex);
        state.SetIterationTime(round.times.find + round.times.import);
        keep(who == "floor" ? gResults[caseIndex].floor : gResults[caseIndex].program, round);
    }
}

// Both runs stored the same rows: same values, same types.
void checkSameRows(size_t caseIndex)
{
    sqlite3* db = openPlain(dbPath("program", caseIndex));
    const std::string attach = "ATTACH '" + dbPath("floor", caseIndex) + "' AS f";
    check(db, sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr));
    sqlite3_stmt* stmt = nullptr;
    check(db,
          sqlite3_prepare_v2(db,
                             "SELECT (SELECT COUNT(*) FROM (SELECT * FROM main.Employee EXCEPT SELECT * FROM "
                             "f.Employee)) + (SELECT COUNT(*) FROM (SELECT * FROM f.Employee EXCEPT SELECT * FROM "
                             "main.Employee)), (SELECT COUNT(*) FROM main.Employee), (SELECT typeof(FedWages) FROM "
                             "main.Employee LIMIT 1)",
                             -1,
                             &stmt,
                             nullptr));
    check(db, sqlite3_step(stmt), SQLITE_ROW);
    const long differing = sqlite3_column_int64(stmt, 0);
    const long rows = sqlite3_column_int64(stmt, 1);
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (differing != 0 || rows != gCases[caseIndex].rows || type != "real") {
        die("the program and the floor stored different rows");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qtApp(argc, argv);
    VellumcordLite state;
    Prompt::setBackend(&gPrompt);

    if (argc == 7 && std::strcmp(argv[1], "--round") == 0) {
        const size_t caseIndex = std::stoul(argv[3]);
        gCases.at(caseIndex).path = argv[4];
        readSchema(argv[6]);
        return runRound(argv[2], caseIndex, argv[5]);
    }

    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    gFolder = folder.path().toStdString();
    gSchemaPath = gFolder + "/schema.db";
    newProgramDatabase(gSchemaPath);
    App().gDB.reset();
    readSchema(gSchemaPath);

    for (size_t i = 0; i < gCases.size(); ++i) {
        Case& c = gCases[i];
        c.path = gFolder + "/employees" + c.name + ".csv";
        writeFile(c);
        for (const std::string who : {"floor", "program"}) {
            const std::string name = (who == "floor" ? "Floor/" : "FindImport/") + std::string(c.name);
            benchmark::RegisterBenchmark(name.c_str(), benchRounds, who, i)
                ->UseManualTime()
                ->Iterations(c.iterations)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool met = true;
    std::printf(
        "\nImport of employees, each round in a fresh process: best round's time; largest peak memory above the "
        "memory before the work\n");
    for (const auto& [i, r] : gResults) {
        const Case& c = gCases[i];
        if (r.floor.times.find == 0 || r.program.times.find == 0) {
            continue; // one side filtered out
        }
        checkSameRows(i);
        const double fileMb = c.fileBytes / (1024.0 * 1024.0);
        const double floor = r.floor.times.find;
        const double program = r.program.times.find + r.program.times.import;
        const double ratio = program / floor;
        const double memoryRatio = r.program.aboveMb / fileMb;
        std::printf("%s (%.1f MB file; both stored the same rows)\n", c.name, fileMb);
        std::printf("  floor (std::ifstream, splitter, SQLite C API): %8.1f ms   peak +%.1f MB\n",
                    floor * 1e3,
                    r.floor.aboveMb);
        std::printf("  program (Find %.1f ms + Import %.1f ms):  %8.1f ms   peak +%.1f MB (before Find %.1f MB)\n",
                    r.program.times.find * 1e3,
                    r.program.times.import * 1e3,
                    program * 1e3,
                    r.program.aboveMb,
                    r.program.beforeMb);
        std::printf("  time: program / floor %.2f", ratio);
        if (c.timeGoal > 0) {
            std::printf(" (goal: at most %.2f)%s", c.timeGoal, ratio <= c.timeGoal ? "" : "  NOT MET");
            met = met && ratio <= c.timeGoal;
        }
        std::printf("\n  peak memory: %.2f x the file", memoryRatio);
        if (c.memoryGoal > 0) {
            std::printf(" (goal: at most %.2f)%s", c.memoryGoal, memoryRatio <= c.memoryGoal ? "" : "  NOT MET");
            met = met && memoryRatio <= c.memoryGoal;
        }
        std::printf("%s\n", r.program.reset ? "" : " (VmHWM could not be reset: the peak includes the start-up's)");
    }
    Prompt::setBackend(nullptr);
    return met ? 0 : 1;
}
