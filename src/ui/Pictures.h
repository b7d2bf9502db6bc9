#pragma once

#include <QIcon>

// The program's eight pictures, each made of three files among the resources (name.png, name@2x.png,
// name@3x.png) and loaded once per run.
namespace Pictures
{
QIcon file1099();
QIcon fileW2();
QIcon import1099();
QIcon importEmp();
QIcon newCompany();
QIcon saveBackup();
QIcon CorvaneLogo();
QIcon Vellumcord();

// The picture with this name; a null icon when its files are missing (the next call tries again).
QIcon picture(const QString& name);
} // namespace Pictures
