// Imports a 100,000-row, 20-column employee file and compares it with a plain baseline in the same run: the same
// parse, then one prepared INSERT in one transaction binding every cell as read. Goal: within 2 times the baseline.

#include "import/ImportRows.h"
#include "platform/Csv.h"
#include "platform/SQLiteDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>

namespace
{

constexpr int kRows = 100000;

const QStringList kColumns {"FirstName",  "MI",       "LastName", "Add1",     "Add2",   "City",      "State",
                            "Zip",        "SSN",      "Country",  "FedWages", "FedTax", "SSWages",   "SSTax",
                            "McareWages", "McareTax", "SSTips",   "DepCare",  "k401",   "RetirePlan"};

// The company schema's employee table, so the import checks the real column types.
const char* kEmployeeTable
    = "CREATE TABLE IF NOT EXISTS 'Employee' (FirstName text NULL, MI text NULL, LastName text NULL, Add1 text "
      "NULL, Add2 text NULL, City text NULL, State text NULL, Zip text NULL, SSN text NULL, ForeignState text "
      "NULL, ForeignPostCode text NULL, Country text NULL, FedWages real NULL, FedTax real NULL, SSWages real "
      "NULL, SSTax real NULL, McareWages real NULL, McareTax real NULL, SSTips real NULL, DepCare real NULL, "
      "k401 real NULL, b403 real NULL, k408 real NULL, b457 real NULL, c501 real NULL, Sec457 real NULL, NQPD "
      "real NULL, NonTaxCombat real NULL, TermLife real NULL, Stock real NULL, Simple real NULL, RetirePlan int "
      "NULL DEFAULT 0, Statutory int NULL DEFAULT 0, ThirdParty int NULL DEFAULT 0, HealthSavings real NULL, "
      "Roth401k real NULL, Roth403b real NULL, a409 real NULL, AllocTips real NULL, UncolTips real NULL, MedSav "
      "real NULL, Adoption real NULL, HealthCoverage real NULL, SmallEmpHealth real NULL, QualEquity real NULL, "
      "AggDefer real NULL, McaidWaiver real NULL, UncolSSLifeIns real NULL, UncolMcareLifeIns real NULL, "
      "Inc409A real NULL, Roth457 real NULL, PRTaxWages real NULL, PRComm real NULL, PRAllow real NULL, PRTips "
      "real NULL, PRTtlWages real NULL, PRTax real NULL, RetireFund real NULL, ISWages real NULL, ISTax real "
      "NULL)";

void writeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QByteArray text = kColumns.join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (int r = 0; r < kRows; ++r) {
        const QByteArray n = QByteArray::number(r);
        text += "First" + n + ",Q,\"O'Last, " + n + "\",\"" + n + " Main St, Apt 4\",,Springfield,IL,62701,"
            + QByteArray::number(100000000 + r) + ",US,\"" + QByteArray::number(30000 + r % 1000) + ",123.45\"";
        for (int c = 0; c < 8; ++c) {
            text += ',' + QByteArray::number((r * 7 + c) % 100000) + ".25";
        }
        text += ",1\r\n";
    }
    file.write(text);
}

std::unique_ptr<SQLiteDatabase> freshDatabase(const QTemporaryDir& dir, const QString& name)
{
    auto db = std::make_unique<SQLiteDatabase>(dir.filePath(name));
    db->CreateDatabase();
    db->ExecuteSQL(QString::fromLatin1(kEmployeeTable));
    return db;
}

Csv parse(const QString& path)
{
    Csv csv;
    if (!csv.LoadFile(path)) {
        std::fprintf(stderr, "load failed: %s\n", qPrintable(csv.LastErrorText()));
        std::exit(1);
    }
    return csv;
}

double runImport(const QTemporaryDir& dir, const QString& path, int round)
{
    auto db = freshDatabase(dir, QStringLiteral("import%1.db").arg(round));
    QElapsedTimer timer;
    timer.start();
    const Csv csv = parse(path);
    QList<ImportMatch> matches;
    for (int i = 0; i < csv.NumColumns(); ++i) {
        matches << ImportMatch {i, csv.GetColumnName(i), csv.GetColumnName(i)};
    }
    const ImportRows::Result result = ImportRows::run(*db, QStringLiteral("Employee"), csv, matches, true);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (result.status != ImportRows::Result::Status::Imported || result.rows != kRows) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(result.message));
        std::exit(1);
    }
    return ms;
}

double runBaseline(const QTemporaryDir& dir, const QString& path, int round)
{
    auto db = freshDatabase(dir, QStringLiteral("baseline%1.db").arg(round));
    QElapsedTimer timer;
    timer.start();
    const Csv csv = parse(path);
    QStringList names;
    QStringList marks;
    for (int i = 0; i < csv.NumColumns(); ++i) {
        names << SQLiteDatabase::quoteIdentifier(csv.GetColumnName(i));
        marks << QStringLiteral("?");
    }
    db->ExecuteSQL(QStringLiteral("BEGIN"));
    sqlite3_stmt* stmt = db->prepare(QStringLiteral("INSERT INTO Employee (%1) VALUES (%2)")
                                         .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    for (int r = 0; r < csv.NumRows(); ++r) {
        sqlite3_reset(stmt);
        for (int c = 0; c < csv.NumColumns(); ++c) {
            const QString cell = csv.GetCell(r, c);
            sqlite3_bind_text16(stmt, c + 1, cell.utf16(), static_cast<int>(cell.size() * 2), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            std::fprintf(stderr, "baseline insert failed\n");
            std::exit(1);
        }
    }
    sqlite3_finalize(stmt);
    db->ExecuteSQL(QStringLiteral("COMMIT"));
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("employees.csv"));
    writeFile(path);

    // Alternate the two and keep each one's best round, so neither pays for a cold cache alone.
    double import = 1e300;
    double baseline = 1e300;
    for (int round = 0; round < 3; ++round) {
        baseline = std::min(baseline, runBaseline(dir, path, round));
        import = std::min(import, runImport(dir, path, round));
    }
    std::printf("rows %d, columns %lld\n", kRows, static_cast<long long>(kColumns.size()));
    std::printf("baseline (parse + one prepared insert, one transaction): %9.1f ms\n", baseline);
    std::printf("import   (parse + checks + one transaction):             %9.1f ms\n", import);
    std::printf("ratio import / baseline: %.2f (goal: at most 2.00)\n", import / baseline);
    return 0;
}
