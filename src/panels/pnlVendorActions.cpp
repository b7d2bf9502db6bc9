#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "data/utlData.h"
#include "panels/ConfirmDelete.h"
#include "panels/ReportSave.h"
#include "panels/TextField.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlVendor.h"
#include "panels/pnlVendorCodes.h"
#include "platform/Guard.h"
#include "platform/Prompt.h"
#include "ui/PopupMenu.h"
#include "ui/PushButton.h"

#include <exception>

void pnlVendor::setPeers(pnlParam1099* params, QTreeWidget* vendorList)
{
    m_params = params;
    m_vendorList = vendorList;
}

QString pnlVendor::chosenReturnType() const
{
    pnlParam1099* params = m_params;
    if (!params && frmMain::instance()) {
        params = frmMain::instance()->pnlParam10991;
    }
    // Empty without a selection, which arranges the panel with the neutral captions.
    return params ? params->n_ReturnType()->SelectedRowText() : QString();
}

QTreeWidget* pnlVendor::peerVendorList() const
{
    if (m_vendorList) {
        return m_vendorList;
    }
    return frmMain::instance() ? frmMain::instance()->lstVendor : nullptr;
}

void pnlVendor::btnAdd_Pressed()
{
    guarded([this] {
        utlData::clearDTC(this);
        SetPanel(chosenReturnType());
        fEditType = QStringLiteral("i");
        btnAdd()->setEnabled(false);
        Name1()->setFocus();
    });
}

void pnlVendor::btnDelete_Pressed()
{
    guarded([this] {
        if (!confirmDelete()) {
            return;
        }
        pressSaveToDelete(fEditType, btnSave());
        // A refused delete keeps the payee shown and addressed, so the next Save updates it. Once the row is gone
        // (Save then lets go of its Id), the panel waits for a new payee.
        if (Id()->text().isEmpty()) {
            btnAdd()->Press();
        }
    });
}

void pnlVendor::btnSave_Pressed()
{
    guarded([this] {
        // No row has rowid 0, so an unsaved payee addresses nothing.
        const QString id = Id()->text().isEmpty() ? QStringLiteral("0") : Id()->text();
        const QString mode = fEditType;
        SQLiteDatabase* db = App().gDB.get();
        utlData::SaveOutcome outcome = utlData::SaveOutcome::Failed;
        const QString result = utlData::saveDTC(db, this, QStringLiteral("Vendor"), mode, id, &outcome);
        const bool insertFailed = mode == QLatin1String("i") && result.isEmpty();
        if (mode == QLatin1String("i")) {
            Id()->setText(result);
        } else if (reportSave(outcome, mode, QStringLiteral("payee"))) {
            Id()->clear();
        }
        if (QTreeWidget* list = peerVendorList()) {
            utlData::loadList(db, ListQuery, 0, list);
        }
        // After a failed insert the typed payee is still unsaved: staying in insert mode lets the next Save try
        // again, where update mode would address no row and change nothing without a word.
        fEditType = insertFailed ? QStringLiteral("i") : QStringLiteral("u");
        btnAdd()->setEnabled(true);
    });
}

void pnlVendor::i_TINType_SelectionChanged()
{
    guarded([this] {
        if (i_TINType()->SelectedRowIndex() < 0) {
            return;
        }
        bool known = false;
        const QString code = pnlVendorCodes::tinTypeCode(i_TINType()->SelectedRowText(), &known);
        if (known) {
            TINType()->setText(code);
        }
    });
}

void pnlVendor::i_FedStCd_SelectionChanged()
{
    guarded([this] {
        if (i_FedStCd()->SelectedRowIndex() < 0) {
            return;
        }
        bool known = false;
        const QString code = pnlVendorCodes::fedStateCode(i_FedStCd()->SelectedRowText(), &known);
        if (known) {
            CombineFedStateCd()->setText(code);
        }
    });
}

void pnlVendor::SetLoadPops()
{
    // A code outside the tables selects no row; the field keeps its text, so a Save writes it back unchanged.
    const QString tinRow = pnlVendorCodes::tinTypeRow(TINType()->text());
    if (tinRow.isEmpty()) {
        i_TINType()->setSelectedRowIndex(-1);
    } else {
        i_TINType()->SelectRowWithText(tinRow);
    }
    const QString stateRow = pnlVendorCodes::fedStateRow(CombineFedStateCd()->text());
    if (stateRow.isEmpty()) {
        i_FedStCd()->setSelectedRowIndex(-1);
    } else {
        i_FedStCd()->SelectRowWithText(stateRow);
    }
}

utlData::LoadOutcome pnlVendor::LoadPayee(qint64 rowid)
{
    SQLiteDatabase* db = App().gDB.get();
    if (!utlData::IsDbOpen(db)) {
        return utlData::LoadOutcome::Failed;
    }
    // Reset on every way out, an exception included: a flag left set would stop every later arrangement from
    // emptying the previous payee's amounts.
    const LoadingFlag loading(App().vendorLoading);
    // Emptied only once the row is read (a load keeps a popup whose column is empty): a load that fails leaves a
    // payee being typed as it was, still new, so its Save inserts it.
    const utlData::LoadOutcome outcome = utlData::loadRecord(db, LoadQuery, rowid, this, true);
    if (outcome == utlData::LoadOutcome::Loaded) {
        SetLoadPops();
        fEditType = QStringLiteral("u");
        btnAdd()->setEnabled(true);
    }
    return outcome;
}
