#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

struct sqlite3;

// Another program's connection to a database file, holding a lock the way a backup tool or a database browser
// would: a reader (BEGIN; SELECT) lets the program write but not commit, a writer (BEGIN EXCLUSIVE) lets it neither
// read nor write, and one that is writing (BEGIN IMMEDIATE) lets it read but not write. It uses the SQLite C API
// directly, so it is none of the program's connections.
class LockHolder
{
public:
    enum class Kind
    {
        Reader,
        Writer,
        Writing,
    };

    LockHolder(const QString& file, Kind kind);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Runs a statement inside the other program's transaction (what a Writing holder writes).
    void execute(const char* sql);
    // Ends the other program's transaction, undoing what it wrote; the lock is gone when this returns.
    void release();
    // Ends it from another thread after the delay: the program meanwhile waits inside SQLite, where no timer of
    // the test thread could run. Call release() no more after this; the destructor waits for the thread.
    void releaseAfter(std::chrono::milliseconds delay);
    // The same, but what the other program wrote is committed.
    void commitAfter(std::chrono::milliseconds delay);

private:
    void end(const char* sql);
    void endAfter(std::chrono::milliseconds delay, const char* sql);

    sqlite3* m_db = nullptr;
    std::thread m_releaser;
    std::atomic<bool> m_held = false;
};
