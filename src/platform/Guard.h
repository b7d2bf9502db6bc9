#pragma once

#include "platform/DatabaseException.h"
#include "platform/Prompt.h"

#include <exception>

// Marks the run of an event handler. When the outermost one ends, no database connection may be left inside a
// transaction: every later statement would join it, unsaved, and be lost when the program closes. Debug builds
// assert it; tests install a handler that fails the running test.
class HandlerScope
{
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

    // Receives the file of a connection left inside a transaction. Returns the handler it replaces; nullptr
    // restores the assertion.
    using LeftOpenHandler = void (*)(const QString& file);
    static LeftOpenHandler setLeftOpenHandler(LeftOpenHandler handler);
};

// Runs the body of an event handler and shows, instead of letting it escape into the event loop, any error that the
// routines inside did not report themselves. Returns false when the body failed.
template<typename Body> bool guarded(Body&& body)
{
    const HandlerScope scope;
    try {
        body();
        return true;
    } catch (const DatabaseException& e) {
        Prompt::message(e.Message());
    } catch (const InvalidArgumentException& e) {
        Prompt::message(e.Message());
    } catch (const std::exception& e) {
        Prompt::message(QString::fromUtf8(e.what()));
    } catch (...) {
        Prompt::message(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}
