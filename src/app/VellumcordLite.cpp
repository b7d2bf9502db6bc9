#include "app/VellumcordLite.h"

#include <QtGlobal>

namespace
{
VellumcordLite* theApp = nullptr;
}

VellumcordLite::VellumcordLite(QObject* parent)
    : QObject(parent)
{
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

VellumcordLite* VellumcordLite::instance()
{
    return theApp;
}

VellumcordLite& App()
{
    Q_ASSERT(theApp);
    return *theApp;
}
