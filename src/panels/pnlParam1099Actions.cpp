#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "data/utlData.h"
#include "panels/TextField.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlVendor.h"
#include "platform/Guard.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"
#include "ui/PopupMenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

#include <exception>

namespace
{

// Holds the loading flag for a scope and gives back its earlier value, so a caller's own bracket stays intact.
class KeepLoading
{
public:
    explicit KeepLoading(bool& flag)
        : m_flag(flag)
        , m_before(flag)
    {
        m_flag = true;
    }
    ~KeepLoading()
    {
        m_flag = m_before;
    }
    KeepLoading(const KeepLoading&) = delete;
    KeepLoading& operator=(const KeepLoading&) = delete;

private:
    bool& m_flag;
    bool m_before;
};
} // namespace

void pnlParam1099::setPeers(pnlVendor* vendor, QTreeWidget* vendorList)
{
    m_vendor = vendor;
    m_vendorList = vendorList;
}

pnlVendor* pnlParam1099::peerVendor() const
{
    if (m_vendor) {
        return m_vendor;
    }
    return frmMain::instance() ? frmMain::instance()->pnlVendor1 : nullptr;
}

QTreeWidget* pnlParam1099::peerVendorList() const
{
    if (m_vendorList) {
        return m_vendorList;
    }
    return frmMain::instance() ? frmMain::instance()->lstVendor : nullptr;
}

bool pnlParam1099::LoadParams1099()
{
    const KeepLoading loading(App().param1099Loading);
    const bool loaded = utlData::loadDTC(App().gDB.get(), LoadQuery, 0, this);
    RestoreReturnType();
    return loaded;
}

bool pnlParam1099::RestoreReturnType()
{
    const KeepLoading loading(App().param1099Loading);
    pnlVendor* vendor = peerVendor();
    QTreeWidget* list = peerVendorList();
    const QString code = ReturnType()->text();
    // Without a stored type the payees wait until the user chooses one.
    const bool stored = !code.isEmpty();
    if (vendor) {
        vendor->setEnabled(stored);
    }
    if (list) {
        list->setEnabled(stored);
    }
    if (!stored) {
        return false;
    }
    App().g1099Type = code;
    const QString text = ReturnTypeText(code);
    if (text.isEmpty()) {
        n_ReturnType()->setSelectedRowIndex(-1);
    } else {
        n_ReturnType()->SelectRowWithText(text);
    }
    if (vendor) {
        vendor->SetPanel(n_ReturnType()->SelectedRowText());
    }
    return true;
}

void pnlParam1099::n_ReturnType_SelectionChanged()
{
    guarded([this] {
        // A restore selects the stored type itself; clearing the selection chooses nothing.
        if (App().param1099Loading || n_ReturnType()->SelectedRowIndex() < 0) {
            return;
        }
        const QString chosen = n_ReturnType()->SelectedRowText();
        App().g1099Type = chosen;
        pnlVendor* vendor = peerVendor();
        if (vendor) {
            vendor->setEnabled(true);
        }
        if (QTreeWidget* list = peerVendorList()) {
            list->setEnabled(true);
        }
        if (vendor) {
            vendor->SetPanel(chosen);
        }
        const QString code = ReturnTypeCode(chosen);
        if (!code.isEmpty()) {
            ReturnType()->setText(code);
        }
    });
}

void pnlParam1099::s_FedState_ValueChanged(bool checked)
{
    guarded([this, checked] {
        if (pnlVendor* vendor = peerVendor()) {
            vendor->lblFedState()->setEnabled(checked);
            vendor->i_FedStCd()->setEnabled(checked);
        }
    });
}

void pnlParam1099::s_FedState_Clicked(bool checked)
{
    guarded([this, checked] {
        // Only the user's unticking withdraws the payees from combined filing. A load, a clear or a database switch
        // also unticks the box, and clearing the codes then would wipe the codes of the file just opened.
        if (checked) {
            return;
        }
        SQLiteDatabase* db = App().gDB.get();
        if (!utlData::IsDbOpen(db)) {
            return;
        }
        try {
            db->ExecuteSQL(QStringLiteral("update vendor set CombineFedStateCd = null"));
            // The payee shown keeps its code on screen, and its Save stores it again: its row now holds no code,
            // by the program's own hand.
            if (pnlVendor* vendor = peerVendor()) {
                vendor->ownWriteToShownRecord(QStringLiteral("CombineFedStateCd"), QVariant());
            }
        } catch (const DatabaseException& e) {
            Prompt::message(QStringLiteral("DBError: ") + e.Message());
        }
    });
}
