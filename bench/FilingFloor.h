#pragma once

// The floor under a filing: what any program that stores and files the same finished records must at least do,
// built from the SQLite C API and the C++ standard library alone, so that none of our own code sits on both sides
// of a ratio.

#include <chrono>
#include <string>
#include <vector>

namespace FilingFloor
{

// Seconds from start until now.
double secondsSince(std::chrono::steady_clock::time_point start);

// Inserts the records into a new database file at dbPath (any file there is replaced) with one prepared statement
// in one transaction, as rows (SeqNo, FileName, EmpKey, Record) numbered from firstSeqNo. Returns the seconds the
// transaction took, from BEGIN to the end of COMMIT; creating the file and its table is not counted.
double insertRecords(const std::string& dbPath,
                     const std::vector<std::string>& records,
                     const std::string& fileName,
                     long long firstSeqNo);

// Writes the records to path, each followed by CR LF, with a plain output stream, and makes the file durable
// (fsync). The sync is the floor's too: the filing tells the user the file is written, and replaces the earlier
// file, only once its bytes are on disk, and the floor's own database commit is durable as well. Returns the
// seconds taken.
double writeRecords(const std::string& path, const std::vector<std::string>& records);

// The lines of a file written with CR LF line ends, without them. Exits on a file that cannot be read.
std::vector<std::string> readLines(const std::string& path);

// Whether two files hold the same bytes.
bool sameBytes(const std::string& a, const std::string& b);

// The most memory this process has held so far, in megabytes.
long peakMegabytes();

} // namespace FilingFloor
