#include "support/ChildRun.h"

#include "platform/DatabaseException.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

namespace
{
// A body that throws ends its child there and then, with the exception as the child's failure: left to itself the
// exception would run on through the test framework in the child, which would go on with other tests (and fork
// again) until the alarm stopped it.
TEST(ChildRunTest, AnExceptionEndsTheChildAndIsItsFailure)
{
    const struct
    {
        const char* what;
        std::function<QByteArray()> body;
        const char* failure;
    } cases[] = {
        {"standard", []() -> QByteArray { throw std::runtime_error("disk gone"); }, "threw: disk gone"},
        {"the database's",
         []() -> QByteArray { throw DatabaseException(QStringLiteral("database is locked"), SQLITE_BUSY); },
         "threw: database is locked"},
        {"any other", []() -> QByteArray { throw 42; }, "threw an exception of type int"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildRun run = runInChild(c.body, 5);
        EXPECT_EQ(run.failure.toStdString(), c.failure);
        EXPECT_EQ(run.output.toStdString(), "");
    }
}
} // namespace
