/*
 * SetUp and TearDown bracket each test: the shared data folder is emptied, a fresh temporary
 * folder is made, the prompt is reset, and the application's database and loading flags are
 * cleared. TearDown also fails the test when a queued answer was left unused.
 */
#include "support/VoviTest.h"

#include "app/VellumcordLite.h"

#include <QDir>
#include <QStandardPaths>

namespace
{
// The test-mode data folder is shared by the tests of one process: start and leave it empty.
void clearDataFolder()
{
    const QString data
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/VellumcordLite");
    // Only a path containing qttest, which marks test mode, is removed; any other path is left
    // alone.
    if (data.contains(QStringLiteral("qttest"))) {
        QDir(data).removeRecursively();
    }
}
} // namespace

void VoviTest::SetUp()
{
    clearDataFolder();
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    TestPrompt::get().reset();
    SQLiteDatabase::setBusyTimeout(SQLiteDatabase::DefaultBusyTimeout);
    VellumcordLite& app = App();
    app.gDB.reset();
    app.gType.clear();
    app.g1099Type.clear();
    app.param1099Loading = false;
    app.vendorLoading = false;
}

void VoviTest::TearDown()
{
    EXPECT_TRUE(TestPrompt::get().queuesEmpty()) << "a queued answer was never used";
    TestPrompt::get().reset();
    App().gDB.reset();
    clearDataFolder();
    m_dir.reset();
}

QString VoviTest::tempPath(const QString& name) const
{
    return m_dir->filePath(name);
}

SQLiteDatabase& VoviTest::openAppDatabase(const QString& name)
{
    // CreateDatabase runs on the new object before it replaces gDB, so the old database stays in
    // place until the move.
    auto db = std::make_unique<SQLiteDatabase>(tempPath(name));
    db->CreateDatabase();
    App().gDB = std::move(db);
    return *App().gDB;
}

QString VoviTest::scalar(SQLiteDatabase& db, const QString& sql, const QVariantList& values)
{
    auto rows = db.SelectSQL(sql, values);
    // An empty result gives a null QString.
    return rows->AfterLastRow() ? QString() : rows->ColumnAt(0).StringValue();
}
