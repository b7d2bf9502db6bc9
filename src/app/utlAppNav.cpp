#include "app/utlAppNav.h"

#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "data/utlData.h"
#include "filing/window/frmFile.h"
#include "import/frmImport.h"
#include "panels/pnlCompany.h"
#include "panels/pnlEmployee.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlParamW2.h"
#include "panels/pnlPreparer.h"
#include "panels/pnlVendor.h"
#include "platform/Prompt.h"
#include "ui/PopupMenu.h"

#include <QTreeWidget>

namespace
{
template<typename Window> void showModal(const QString& formFamily)
{
    App().gType = formFamily;
    // The window deletes itself when it closes, so each navigation gets a fresh one.
    Window::instance()->exec();
}
} // namespace

void utlAppNav::openFileW2()
{
    showModal<frmFile>(QStringLiteral("W2"));
}

void utlAppNav::openFile1099()
{
    showModal<frmFile>(QStringLiteral("1099"));
}

void utlAppNav::openImportW2()
{
    showModal<frmImport>(QStringLiteral("W2"));
}

void utlAppNav::openImport1099()
{
    showModal<frmImport>(QStringLiteral("1099"));
}

// Empties the company's data so that a new company can be entered. The preparer is kept, in the table and on
// screen, so the next general Save updates that row instead of adding a second one.
void utlAppNav::openNewCompany()
{
    const Prompt::Button answer = Prompt::question(
        QStringLiteral("Are you sure you want to create a new company?"),
        QStringLiteral(
            "This will delete all existing data and cannot reversed! If you want to keep a copy of this data "
            "do a backup before creating a new company."),
        QStringLiteral("Create"),
        true);
    if (answer != Prompt::Button::Action) {
        return;
    }
    VellumcordLite& app = App();
    if (!utlData::clearDb(app.gDB.get())) {
        return;
    }
    frmMain* window = frmMain::instance();
    if (!window) {
        return;
    }
    utlData::clearDTC(window->pnlCompany1);
    utlData::clearDTC(window->pnlEmployee1);
    utlData::clearDTC(window->pnlParam1);
    utlData::clearDTC(window->pnlParam10991);
    utlData::clearDTC(window->pnlVendor1);
    utlData::clearList(window->lstEmployee);
    utlData::clearList(window->lstVendor);
    {
        // Under the flag, so that forgetting the return type does not run the popup's enabling.
        LoadingFlag loading(app.param1099Loading);
        window->pnlParam10991->controlAs<PopupMenu>(QStringLiteral("n_ReturnType"))->setSelectedRowIndex(-1);
    }
    app.g1099Type.clear();
    app.param1099Loading = false;
    app.vendorLoading = false;
    window->pnlVendor1->setEnabled(false);
    window->lstVendor->setEnabled(false);
    window->pressAddButtons();
}
