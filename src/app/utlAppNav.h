#pragma once

class SQLiteDatabase;

// Leaving the main window's everyday editing: the filing and import windows for one form family, and New Company.
namespace utlAppNav
{
void openFileW2();
void openFile1099();
void openImportW2();
void openImport1099();
void openNewCompany();
} // namespace utlAppNav

namespace utlData
{
// Reloads every list and panel of the main window from the newly connected file and says so.
void openBackupDb(SQLiteDatabase* db);
} // namespace utlData
