#include "support/LockHolder.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

LockHolder::LockHolder(const QString& file, Kind kind)
{
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.toStdString() << ": " << sqlite3_errmsg(m_db);
        return;
    }
    // A reader's lock is taken by its first read and kept until its transaction ends.
    const char* sql = kind == Kind::Reader ? "BEGIN; SELECT COUNT(*) FROM sqlite_master;" : "BEGIN EXCLUSIVE;";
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

void LockHolder::release()
{
    if (m_held.exchange(false)) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void LockHolder::releaseAfter(std::chrono::milliseconds delay)
{
    m_releaser = std::thread([this, delay] {
        std::this_thread::sleep_for(delay);
        release();
    });
}
