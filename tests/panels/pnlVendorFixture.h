#pragma once

#include "app/VellumcordLite.h"
#include "data/utlData.h"
#include "panels/TextField.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlVendor.h"
#include "support/VoviTest.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

#include <memory>

// The 1099 side of the main window in miniature: the parameter panel, the payee panel and the payee list, linked as
// the main window links them, on a fresh company database.
class PayeeFixture : public VoviTest
{
protected:
    void SetUp() override
    {
        VoviTest::SetUp();
        ASSERT_TRUE(utlData::createTables(&openAppDatabase()));
        m_window = std::make_unique<QWidget>();
        params = new pnlParam1099(m_window.get());
        vendor = new pnlVendor(m_window.get());
        list = new QTreeWidget(m_window.get());
        params->setPeers(vendor, list);
        vendor->setPeers(params, list);
    }

    void TearDown() override
    {
        m_window.reset();
        VoviTest::TearDown();
    }

    SQLiteDatabase& db()
    {
        return *App().gDB;
    }

    QString vendorValue(const QString& column, qint64 rowid)
    {
        return scalar(db(), QStringLiteral("SELECT %1 FROM Vendor WHERE rowid = ?").arg(column), {rowid});
    }

    int vendorRows()
    {
        return scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Vendor")).toInt();
    }

    // The payees' names as stored in the file, in rowid order, read after the program's connection has closed.
    QString storedPayees()
    {
        const QString file = db().DatabaseFile;
        App().gDB.reset();
        SQLiteDatabase reopened(file);
        reopened.Connect();
        return scalar(reopened,
                      QStringLiteral("SELECT group_concat(Name1, ',') FROM (SELECT Name1 FROM Vendor ORDER BY rowid)"));
    }

    // Chooses a return type as the user does: through the popup, outside any load.
    void chooseReturnType(const QString& text)
    {
        ASSERT_TRUE(params->n_ReturnType()->SelectRowWithText(text)) << text.toStdString();
    }

    pnlParam1099* params = nullptr;
    pnlVendor* vendor = nullptr;
    QTreeWidget* list = nullptr;

private:
    std::unique_ptr<QWidget> m_window;
};
