/*
 * Reads and writes the help host in an INI file under the per-user generic configuration folder,
 * opening a fresh QSettings object for each call.
 */
#include "ui/Settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace
{
// clang-format off
const char* const HelpHostKey = "help/host";
const char* const HelpHostDefault = "";
// clang-format on

QSettings store()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QSettings(folder + QStringLiteral("/VellumcordLite/VellumcordLite.ini"), QSettings::IniFormat);
}
} // namespace

QString Settings::helpHost()
{
    // The stored host is trimmed on read, so spaces around it in the file never reach the caller.
    return store().value(QString::fromUtf8(HelpHostKey), QString::fromUtf8(HelpHostDefault)).toString().trimmed();
}

void Settings::setHelpHost(const QString& host)
{
    store().setValue(QString::fromUtf8(HelpHostKey), host);
}
