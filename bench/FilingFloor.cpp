/*
 * Stores records in SQLite and writes them to a CR LF text file using only the SQLite C API, the
 * C++ standard library and POSIX calls, timing each with the steady clock. insertRecords and
 * writeRecords each return elapsed seconds. readLines and sameBytes read results back for
 * checking, and peakMegabytes reports the process's peak memory. Failures to open, insert, write
 * or read print to stderr and end the process with exit code 1 rather than returning.
 */
#include "FilingFloor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

namespace FilingFloor
{
namespace
{
[[noreturn]] void fail(sqlite3* db, const char* what)
{
    // A null handle means sqlite3_open could not even allocate one, so there is no error message
    // to ask for.
    std::fprintf(stderr, "floor: %s: %s\n", what, db ? sqlite3_errmsg(db) : "out of memory");
    std::exit(1);
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail(db, sql);
    }
}
} // namespace

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double insertRecords(const std::string& dbPath,
                     const std::vector<std::string>& records,
                     const std::string& fileName,
                     long long firstSeqNo)
{
    // A missing file is not an error here; the table is always created in a new file.
    std::remove(dbPath.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK) {
        fail(db, "open");
    }
    exec(db, "CREATE TABLE FileOut (SeqNo integer, FileName text, EmpKey integer, Record text)");

    // The clock starts before BEGIN, so preparing and finalizing the statement are counted, while
    // opening and creating the table are not.
    const auto start = std::chrono::steady_clock::now();
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(
            db, "INSERT INTO FileOut (SeqNo, FileName, EmpKey, Record) VALUES (?, ?, ?, ?)", -1, &insert, nullptr)
        != SQLITE_OK) {
        fail(db, "prepare");
    }
    long long seqNo = firstSeqNo;
    for (const std::string& record : records) {
        sqlite3_bind_int64(insert, 1, seqNo);
        // SQLITE_STATIC skips a copy, so the bound text must stay alive until the step; fileName
        // and each record outlive it.
        sqlite3_bind_text(insert, 2, fileName.data(), static_cast<int>(fileName.size()), SQLITE_STATIC);
        // EmpKey counts from zero: with firstSeqNo 100, three records get SeqNo 100, 101, 102 and
        // EmpKey 0, 1, 2.
        sqlite3_bind_int64(insert, 3, seqNo - firstSeqNo);
        sqlite3_bind_text(insert, 4, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            fail(db, "insert");
        }
        sqlite3_reset(insert);
        ++seqNo;
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    // Taken once COMMIT has returned, before the close.
    const double elapsed = secondsSince(start);
    sqlite3_close(db);
    return elapsed;
}

double writeRecords(const std::string& path, const std::vector<std::string>& records)
{
    const auto start = std::chrono::steady_clock::now();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const std::string& record : records) {
        file.write(record.data(), static_cast<std::streamsize>(record.size()));
        file.write("\r\n", 2);
    }
    // Closing flushes the stream so the descriptor opened next sees every byte, and checking the
    // stream after close also catches a failed flush.
    file.close();
    // On disk before it counts as written, as the filing's own file must be (see the header).
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (!file || fd < 0 || ::fsync(fd) != 0) {
        std::fprintf(stderr, "floor: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    ::close(fd);
    return secondsSince(start);
}

std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "floor: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // getline splits on LF only, so the CR of each CR LF is dropped here: "a\r\nb\r\n" gives
        // {"a", "b"}, and an empty file gives no lines.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool sameBytes(const std::string& a, const std::string& b)
{
    std::ifstream fa(a, std::ios::binary);
    std::ifstream fb(b, std::ios::binary);
    // The four-iterator std::equal also compares lengths, so a file that is a prefix of the other
    // differs; a file that cannot be opened gives false.
    return fa && fb
        && std::equal(std::istreambuf_iterator<char>(fa),
                      std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb),
                      std::istreambuf_iterator<char>());
}

long peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is read as kilobytes and divided to whole megabytes, rounding down: 250000 becomes
    // 244.
    return usage.ru_maxrss / 1024;
}

} // namespace FilingFloor
