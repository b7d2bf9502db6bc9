#pragma once

#include <QString>

// The program's few settings outside its database, in one INI file in the per-user configuration folder. Every key
// and its default is listed in Settings.cpp.
namespace Settings
{
// The host of the help pages; no host is built in.
QString helpHost();
void setHelpHost(const QString& host);
} // namespace Settings
