#include "platform/Guard.h"

#include "support/VoviTest.h"

namespace
{
QStringList reported;

class GuardTest : public VoviTest
{
protected:
    void SetUp() override
    {
        VoviTest::SetUp();
        reported.clear();
        m_previous = HandlerScope::setLeftOpenHandler([](const QString& file) { reported << file; });
    }
    void TearDown() override
    {
        HandlerScope::setLeftOpenHandler(m_previous);
        VoviTest::TearDown();
    }

    HandlerScope::LeftOpenHandler m_previous = nullptr;
};

// A handler that leaves a transaction open is caught when the outermost handler ends, whether it failed or not.
TEST_F(GuardTest, TransactionLeftOpenByAHandlerIsReported)
{
    SQLiteDatabase& db = openAppDatabase();
    guarded([&] {
        // A handler pressed from inside another may run while its caller's transaction is open.
        SQLiteTransaction transaction(db);
        guarded([] {});
        transaction.commit();
    });
    EXPECT_TRUE(reported.isEmpty());

    guarded([&] { db.ExecuteSQL("BEGIN"); });
    EXPECT_EQ(reported, QStringList {db.DatabaseFile});
    db.ExecuteSQL("ROLLBACK");

    reported.clear();
    // The handler's error is shown while the transaction it left is still open: the fault this test is about.
    prompt().heldFileExpected = true;
    EXPECT_FALSE(guarded([&] {
        db.ExecuteSQL("BEGIN");
        throw DatabaseException("database is locked");
    }));
    EXPECT_EQ(reported, QStringList {db.DatabaseFile});
    EXPECT_EQ(prompt().takeMessages(), QStringList {"database is locked"});
    db.ExecuteSQL("ROLLBACK");
}
} // namespace
