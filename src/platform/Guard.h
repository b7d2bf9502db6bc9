#pragma once

#include "platform/DatabaseException.h"
#include "platform/Prompt.h"

#include <exception>

// Runs the body of an event handler and shows, instead of letting it escape into the event loop, any error that the
// routines inside did not report themselves. Returns false when the body failed.
template<typename Body> bool guarded(Body&& body)
{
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
