#include "platform/Guard.h"

#include "platform/SQLiteDatabase.h"

#include <QtGlobal>

namespace
{
int depth = 0;
HandlerScope::LeftOpenHandler leftOpenHandler = nullptr;
} // namespace

HandlerScope::HandlerScope()
{
    ++depth;
}

HandlerScope::~HandlerScope()
{
    // A handler run from inside another (a programmatic button press) may find its caller's transaction open.
    if (--depth > 0) {
        return;
    }
    const QString file = SQLiteDatabase::fileInTransaction();
    if (file.isNull()) {
        return;
    }
    if (leftOpenHandler) {
        leftOpenHandler(file);
        return;
    }
    Q_ASSERT_X(false, "HandlerScope", qPrintable(QStringLiteral("a transaction was left open on ") + file));
}

HandlerScope::LeftOpenHandler HandlerScope::setLeftOpenHandler(LeftOpenHandler handler)
{
    const LeftOpenHandler previous = leftOpenHandler;
    leftOpenHandler = handler;
    return previous;
}
