#pragma once

#include <QString>

#include <functional>

class SQLiteDatabase;

// The filing builders and the export, callable without the filing window (tests and benchmarks drive them).
//
// Contract shared by buildW2, build1099 and exportFile:
// - Every failure has been shown to the user once through Prompt when the function returns (the data check's
//   message, "Create W2 Error: ", "Create 1099 Error: ", "addFileRec Error: ", "Export Error: " and the reason);
//   FilingResult::error repeats that text for the caller, which must not show it a second time.
// - A builder runs inside one transaction: on failure FileOutWrk and FileOut are as they were before the call.
// - The progress callback receives one line per record type ("Building RA record..."), without a line end.

// Receives one progress line; may be empty (no progress wanted).
using FilingProgress = std::function<void(const QString&)>;

struct FilingResult
{
    bool ok = false;
    QString error; // the text shown to the user, empty when ok
    int records = 0; // records queued in FileOutWrk (builders) or lines written (exportFile)
};

// Checks the W-2 data, then empties FileOutWrk and FileOut and queues RA, RE, RW, RO, RT, RU and RF in FileOutWrk.
FilingResult buildW2(SQLiteDatabase& db, const FilingProgress& progress);

// Checks the 1099 data, then empties FileOutWrk and FileOut and queues T, A, B, C, K and F in FileOutWrk.
FilingResult build1099(SQLiteDatabase& db, const FilingProgress& progress);

// Puts the records of FileOutWrk into FileOut in their final order ("W2": RA, RE, each RW followed by its own RO,
// RT, RU, RF, numbered from 1; any other formType: the builder's sequence numbers) and writes them, one record and
// CR LF a line, to path. The file is written to a temporary file beside it, made durable, and renamed over path
// only after its own transaction and then beforeReplace have run: a caller that holds a transaction around the
// build commits it there, so that the file is replaced only when the database work is saved. Any failure, one
// thrown by beforeReplace included, leaves an earlier file at path untouched and no temporary file; a refused
// rename, the one step after the commit, leaves FileOut holding records the file at path does not.
FilingResult exportFile(SQLiteDatabase& db,
                        const QString& formType,
                        const QString& path,
                        const FilingProgress& progress,
                        const std::function<void()>& beforeReplace = {});
