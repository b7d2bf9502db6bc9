/*
 * Opens its own SQLite connection to a file and starts a transaction that holds the lock its Kind
 * asks for. The lock is dropped by rolling back or committing, either at once or from a background
 * thread after a delay. m_held is set only once the lock is taken and is cleared by the first end,
 * so ROLLBACK or COMMIT runs at most once across the two threads. The destructor joins that thread
 * before its own rollback and close.
 */
#include "support/LockHolder.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

LockHolder::LockHolder(const QString& file, Kind kind)
{
    // A failed open or lock fails the test and leaves m_held false, so no later end sends a
    // statement.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.toStdString() << ": " << sqlite3_errmsg(m_db);
        return;
    }
    // Its commit waits out the program's own short locks, as another program's would.
    sqlite3_busy_timeout(m_db, 5000);
    // A reader's lock is taken by its first read and kept until its transaction ends.
    const char* sql = kind == Kind::Reader ? "BEGIN; SELECT COUNT(*) FROM sqlite_master;"
        : kind == Kind::Writing            ? "BEGIN IMMEDIATE;"
                                           : "BEGIN EXCLUSIVE;";
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << "cannot lock " << file.toStdString() << ": " << (error ? error : "");
        sqlite3_free(error);
        return;
    }
    m_held = true;
}

LockHolder::~LockHolder()
{
    if (m_releaser.joinable()) {
        m_releaser.join();
    }
    release();
    sqlite3_close(m_db);
}

void LockHolder::execute(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << "the other program's statement failed: " << (error ? error : "");
    }
    sqlite3_free(error);
}

void LockHolder::release()
{
    end("ROLLBACK");
}

void LockHolder::end(const char* sql)
{
    // exchange lets only the first caller, whether the test thread or the releaser, send the
    // statement.
    if (m_held.exchange(false)) {
        sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    }
}

void LockHolder::releaseAfter(std::chrono::milliseconds delay)
{
    endAfter(delay, "ROLLBACK");
}

void LockHolder::commitAfter(std::chrono::milliseconds delay)
{
    endAfter(delay, "COMMIT");
}

void LockHolder::endAfter(std::chrono::milliseconds delay, const char* sql)
{
    m_releaser = std::thread([this, delay, sql] {
        std::this_thread::sleep_for(delay);
        end(sql);
    });
}
