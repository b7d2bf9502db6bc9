#pragma once

#include "platform/SQLiteDatabase.h"
#include "support/QStringPrinter.h"
#include "support/TestPrompt.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

// Base fixture: a fresh temporary folder, the per-user data folder redirected (QStandardPaths test mode, set by the
// test main), the application state reset, and the prompt queues checked after every test.
class VoviTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside this test's temporary folder.
    QString tempPath(const QString& name) const;
    // Creates (or reopens) a database file in the temporary folder and makes it App().gDB.
    SQLiteDatabase& openAppDatabase(const QString& name = QStringLiteral("test.db"));
    // Runs one query and returns the first column of the first row as text (empty when no row).
    static QString scalar(SQLiteDatabase& db, const QString& sql, const QVariantList& values = {});

    TestPrompt& prompt()
    {
        return TestPrompt::get();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};
