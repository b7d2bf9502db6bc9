#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

struct sqlite3;

// Another program's connection to a database file, holding a lock the way a backup tool or a database browser
// would: a reader (BEGIN; SELECT) lets the program write but not commit, a writer (BEGIN EXCLUSIVE) lets it neither
// read nor write. It uses the SQLite C API directly, so it is none of the program's connections.
class LockHolder
{
public:
    enum class Kind
    {
        Reader,
        Writer,
    };

    LockHolder(const QString& file, Kind kind);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Ends the other program's transaction; the lock is gone when this returns.
    void release();
    // Ends it from another thread after the delay: the program meanwhile waits inside SQLite, where no timer of
    // the test thread could run. Call release() no more after this; the destructor waits for the thread.
    void releaseAfter(std::chrono::milliseconds delay);

private:
    sqlite3* m_db = nullptr;
    std::thread m_releaser;
    std::atomic<bool> m_held = false;
};
