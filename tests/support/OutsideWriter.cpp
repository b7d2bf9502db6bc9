/*
 * Connects to the company file apart from the program and, while it lives, hooks TestPrompt's
 * whileShown. Each box shown then tries one insert without waiting, and a refused insert is kept
 * with its text and SQLite's message.
 */
#include "support/OutsideWriter.h"

#include "support/TestPrompt.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

OutsideWriter::OutsideWriter(const QString& file)
{
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.toStdString() << ": " << sqlite3_errmsg(m_db);
        return;
    }
    // The table is made before the program acts, with a wait: only the writes while a box shows must not wait.
    sqlite3_busy_timeout(m_db, 5000);
    if (sqlite3_exec(m_db, "CREATE TABLE IF NOT EXISTS OutsideNotes (Note)", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot make the other program's table: " << sqlite3_errmsg(m_db);
    }
    // A zero timeout makes a locked file refuse the insert at once, which is what the writes made
    // while a box shows are meant to test.
    sqlite3_busy_timeout(m_db, 0);
    TestPrompt::get().whileShown = [this](const QString& text) {
        ++m_boxes;
        sqlite3_stmt* insert = nullptr;
        int rc = sqlite3_prepare_v2(m_db, "INSERT INTO OutsideNotes (Note) VALUES (?)", -1, &insert, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray note = text.toUtf8();
            sqlite3_bind_text(insert, 1, note.constData(), int(note.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(insert);
        }
        // A failed prepare leaves rc as its error and insert null, so the same path records the
        // refusal.
        if (rc != SQLITE_DONE) {
            m_refused << text + QStringLiteral(" <- ") + QString::fromUtf8(sqlite3_errmsg(m_db));
        }
        sqlite3_finalize(insert);
    };
}

OutsideWriter::~OutsideWriter()
{
    TestPrompt::get().whileShown = nullptr;
    sqlite3_close(m_db);
}
