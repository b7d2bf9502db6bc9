#pragma once

#include "platform/SQLiteDatabase.h"

#include <QObject>
#include <QString>

#include <memory>

// The shared state of the running program, reached through App().
class VellumcordLite : public QObject
{
    Q_OBJECT
public:
    explicit VellumcordLite(QObject* parent = nullptr);
    ~VellumcordLite() override;

    // The open company database (or the backup file opened in its place); null while none is open.
    std::unique_ptr<SQLiteDatabase> gDB;
    // The form family the next filing or import window works on: "W2" or "1099".
    QString gType;
    // Empty while no 1099 return type is chosen; otherwise the chosen or restored type.
    QString g1099Type;
    // True while the Params1099 row is loaded and the stored return type selected.
    bool param1099Loading = false;
    // True while a payee row is loaded into the payee panel.
    bool vendorLoading = false;

    static constexpr int MajorVersion = 1;
    static constexpr int MinorVersion = 0;
    static constexpr int BugVersion = 4;
    static constexpr int NonReleaseVersion = 16;
    static QString ShortVersion();
    // The name the user sees: the main window's title and that of the program's message boxes.
    static QString ProductName();
    // Names the program to the platform; once, after the QApplication is made.
    static void identify();

    static VellumcordLite* instance();
};

// The application object; it must exist (main() and the test main create it).
VellumcordLite& App();

// Sets a loading flag for the length of a scope, and clears it however the scope ends.
class LoadingFlag
{
public:
    explicit LoadingFlag(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~LoadingFlag()
    {
        m_flag = false;
    }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

private:
    bool& m_flag;
};
