#pragma once

#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "data/utlData.h"
#include "support/VoviTest.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

// A main window opened on the redirected per-user data folder. prepare() lets a test put rows into Quenby.db first.
class MainWindowFixture : public VoviTest
{
protected:
    void TearDown() override
    {
        m_window.reset();
        VoviTest::TearDown();
    }

    // Creates Quenby.db with the program's tables and runs the statements in it, before the window opens.
    void prepare(const QStringList& statements)
    {
        QDir().mkpath(frmMain::dataFolder());
        SQLiteDatabase db(frmMain::databaseFile());
        db.CreateDatabase();
        ASSERT_TRUE(utlData::createTables(&db));
        for (const QString& sql : statements) {
            db.ExecuteSQL(sql);
        }
    }

    // Runs the statements on Quenby.db through a connection of their own, as another program (a database browser)
    // would while the window is open.
    static void otherProgramWrites(const QStringList& statements)
    {
        SQLiteDatabase other(frmMain::databaseFile());
        other.Connect();
        for (const QString& sql : statements) {
            other.ExecuteSQL(sql);
        }
    }

    frmMain& open()
    {
        m_window = std::make_unique<frmMain>();
        m_window->Event_Opening();
        return *m_window;
    }

    SQLiteDatabase& db()
    {
        return *App().gDB;
    }

    // What the query finds in Quenby.db, read through a connection of its own after the program's has closed.
    static QString stored(const QString& sql)
    {
        App().gDB.reset();
        SQLiteDatabase db(frmMain::databaseFile());
        db.Connect();
        return scalar(db, sql);
    }

    std::unique_ptr<frmMain> m_window;
};
