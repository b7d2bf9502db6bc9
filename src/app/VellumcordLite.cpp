/*
 * Keeps the one VellumcordLite object in a file-local pointer. The constructor sets it, and the
 * destructor clears it only while it still points at that object, so instance() gives null and
 * App() asserts when none exists. It also builds the version text and gives Qt the program's name
 * and version.
 */
#include "app/VellumcordLite.h"

#include <QCoreApplication>

namespace
{
VellumcordLite* theApp = nullptr;
}

VellumcordLite::VellumcordLite(QObject* parent)
    : QObject(parent)
{
    // A second object made while one exists fails this assertion in debug builds.
    Q_ASSERT(!theApp);
    theApp = this;
}

VellumcordLite::~VellumcordLite()
{
    if (theApp == this) {
        theApp = nullptr;
    }
}

QString VellumcordLite::ShortVersion()
{
    return QStringLiteral("%1.%2.%3.%4").arg(MajorVersion).arg(MinorVersion).arg(BugVersion).arg(NonReleaseVersion);
}

QString VellumcordLite::ProductName()
{
    return QStringLiteral("Vellumcord Vovi");
}

// No application display name: on X11 Qt would append it to every other window's title ("About — ...").
void VellumcordLite::identify()
{
    QCoreApplication::setApplicationName(QStringLiteral("VellumcordLite"));
    QCoreApplication::setApplicationVersion(ShortVersion());
}

VellumcordLite* VellumcordLite::instance()
{
    return theApp;
}

VellumcordLite& App()
{
    Q_ASSERT(theApp);
    return *theApp;
}
