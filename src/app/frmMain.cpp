/*
 * Builds the main window. A three-page tab widget holds the preparer and company panels, a nested
 * tab widget with the W-2 and 1099 parameter panels, and the employee and payee lists with their
 * panels; a menu bar and a toolbar go around it. Controls are laid out in the window's content
 * coordinates, and placeOnPage translates them onto a tab page. Signals are connected only once
 * every control exists, and each handler runs inside guarded(). Menu items are found by name in
 * the menu bar and tied to member handlers, and the window records itself for instance().
 */
#include "app/frmMain.h"

#include "app/VellumcordLite.h"
#include "panels/pnlCompany.h"
#include "panels/pnlEmployee.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlParamW2.h"
#include "panels/pnlPreparer.h"
#include "panels/pnlVendor.h"
#include "platform/Guard.h"
#include "ui/ListBox.h"
#include "ui/PushButton.h"
#include "ui/WindowPlacement.h"
#include "ui/mnuBar.h"
#include "ui/tbMain.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

namespace
{
frmMain* theWindow = nullptr;

// Positions are designed in the window's content coordinates; a control on a tab page is placed relative to the
// page, whose origin lies below the tab bar and inside the tab panel's 2-pixel frame. A control designed to end at
// the tab panel's own right edge would be cut by that frame: it ends at the page's edge instead.
void placeOnPage(QWidget* control, QTabWidget* tabs, int left, int top, int width, int height)
{
    constexpr int frame = 2;
    // The page's origin in content coordinates is the tab widget's position plus the frame, plus
    // the tab bar's preferred height below it.
    const QPoint pageOrigin = tabs->pos() + QPoint(frame, tabs->tabBar()->sizeHint().height() + frame);
    const int x = left - pageOrigin.x();
    const int pageWidth = tabs->width() - 2 * frame;
    // Example: for tpParam, left 468 with tpW2 at x 20 gives x = 468 - 22 = 446. The page width is
    // 958 - 4 = 954, so the width becomes min(510, 954 - 446) = 508.
    control->setGeometry(x, top - pageOrigin.y(), std::min(width, pageWidth - x), height);
}

QTreeWidget* makeList(QWidget* page)
{
    // Single selection of flat rows under one "Name" header. Sorting is off, so rows stay in the
    // order they are added.
    auto* list = new ListBox(page);
    list->setHeaderLabels({QStringLiteral("Name")});
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(true);
    list->setSortingEnabled(false);
    return list;
}
} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    theWindow = this;
    setObjectName(QStringLiteral("frmMain"));
    // The title is the user-facing product name, not the application name set in identify().
    setWindowTitle(VellumcordLite::ProductName());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    menuBar1 = new mnuBar(this);
    setMenuBar(menuBar1);
    // The menu bar must exist first: AddMenuHandlers looks its items up by name.
    CreateControls();
    AddMenuHandlers();
    // Must follow CreateControls, which makes tbMain1. The designed 998 by 762 content area is
    // kept whole by adding the menu bar's and toolbar's heights. tpW2 then ends at 978 by 742,
    // leaving a 20-pixel margin.
    resize(998, 762 + menuBar1->sizeHint().height() + tbMain1->sizeHint().height());
    // Centring runs after resize, so it uses the final window size.
    WindowPlacement::centreOnScreen(this);
}

frmMain::~frmMain()
{
    // The pointer is cleared only while it still names this window, so a newer window's
    // registration survives.
    if (theWindow == this) {
        theWindow = nullptr;
    }
}

frmMain* frmMain::instance()
{
    return theWindow;
}

void frmMain::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);

    tpW2 = new QTabWidget(content);
    tpW2->setObjectName(QStringLiteral("tpW2"));
    // Placed directly in content coordinates: this is the reference that placeOnPage subtracts
    // from.
    tpW2->setGeometry(20, 20, 958, 722);
    auto* pageGeneral = new QWidget;
    auto* pageW2 = new QWidget;
    auto* page1099 = new QWidget;
    tpW2->addTab(pageGeneral, QStringLiteral("General"));
    tpW2->addTab(pageW2, QStringLiteral("W2"));
    tpW2->addTab(page1099, QStringLiteral("1099"));

    pnlPreparer1 = new pnlPreparer(pageGeneral);
    pnlPreparer1->setObjectName(QStringLiteral("pnlPreparer1"));
    placeOnPage(pnlPreparer1, tpW2, 28, 80, 439, 323);

    lstEmployee = makeList(pageW2);
    lstEmployee->setObjectName(QStringLiteral("lstEmployee"));
    placeOnPage(lstEmployee, tpW2, 40, 58, 205, 668);

    pnlCompany1 = new pnlCompany(pageGeneral);
    pnlCompany1->setObjectName(QStringLiteral("pnlCompany1"));
    placeOnPage(pnlCompany1, tpW2, 28, 407, 439, 327);

    pnlEmployee1 = new pnlEmployee(pageW2);
    pnlEmployee1->setObjectName(QStringLiteral("pnlEmployee1"));
    placeOnPage(pnlEmployee1, tpW2, 257, 58, 709, 668);
    pnlEmployee1->fEditType = QStringLiteral("u");

    btnGenSave = new PushButton(QStringLiteral("Save"), pageGeneral);
    btnGenSave->setObjectName(QStringLiteral("btnGenSave"));
    placeOnPage(btnGenSave, tpW2, 878, 58, 80, 20);
    // If the style needs a taller button than the designed 20 pixels, the minimum height grows it
    // to its preferred height.
    btnGenSave->setMinimumHeight(btnGenSave->sizeHint().height());

    lstVendor = makeList(page1099);
    lstVendor->setObjectName(QStringLiteral("lstVendor"));
    placeOnPage(lstVendor, tpW2, 40, 58, 210, 646);

    tpParam = new QTabWidget(pageGeneral);
    tpParam->setObjectName(QStringLiteral("tpParam"));
    // Nested on the General page, but positioned in content coordinates through tpW2. Its designed
    // width of 510 is cut to 508 so it ends at the page's edge.
    placeOnPage(tpParam, tpW2, 468, 80, 510, 654);
    auto* pageParamW2 = new QWidget;
    auto* pageParam1099 = new QWidget;
    tpParam->addTab(pageParamW2, QStringLiteral("W2 Parameters"));
    tpParam->addTab(pageParam1099, QStringLiteral("1099 Parameters"));

    pnlParam1 = new pnlParamW2(pageParamW2);
    pnlParam1->setObjectName(QStringLiteral("pnlParam1"));
    // These panels take their inner tab page's own coordinates directly, not through placeOnPage.
    pnlParam1->setGeometry(0, 8, 499, 456);

    pnlParam10991 = new pnlParam1099(pageParam1099);
    pnlParam10991->setObjectName(QStringLiteral("pnlParam10991"));
    pnlParam10991->setGeometry(0, 8, 483, 363);

    pnlVendor1 = new pnlVendor(page1099);
    pnlVendor1->setObjectName(QStringLiteral("pnlVendor1"));
    placeOnPage(pnlVendor1, tpW2, 262, 58, 704, 646);
    pnlVendor1->fEditType = QStringLiteral("u");

    tbMain1 = new tbMain(this);
    addToolBar(Qt::TopToolBarArea, tbMain1);

    // Connected last: building the tabs raises change events that must not reach the handlers.
    connect(tpW2, &QTabWidget::currentChanged, this, [this](int index) { guarded([&] { tpW2_PanelChanged(index); }); });
    connect(lstEmployee, &QTreeWidget::itemSelectionChanged, this, [this] {
        guarded([&] { lstEmployee_SelectionChanged(); });
    });
    connect(lstVendor, &QTreeWidget::itemSelectionChanged, this, [this] {
        guarded([&] { lstVendor_SelectionChanged(); });
    });
    connect(btnGenSave, &PushButton::Pressed, this, [this] { guarded([&] { btnGenSave_Pressed(); }); });
    connect(tbMain1, &tbMain::Pressed, this, [this](QAction* item) { guarded([&] { tbMain1_Pressed(item); }); });
}

void frmMain::AddMenuHandlers()
{
    using Handler = bool (frmMain::*)();
    // Each name must match an item the menu bar holds. The handlers' bool results are ignored.
    const std::pair<const char*, Handler> handlers[] = {
        {"ActionBackup", &frmMain::_ActionBackup_Action},
        {"ActionFile1099", &frmMain::_ActionFile1099_Action},
        {"ActionFileW2", &frmMain::_ActionFileW2_Action},
        {"ActionImport1099", &frmMain::_ActionImport1099_Action},
        {"ActionImportW2", &frmMain::_ActionImportW2_Action},
        {"ActionNewCompany", &frmMain::_ActionNewCompany_Action},
        {"FileAbout", &frmMain::_FileAbout_Action},
        {"FileOpenBackup", &frmMain::_FileOpenBackup_Action},
        {"FileQuit", &frmMain::_FileQuit_Action},
        {"HelpVellumcordLite", &frmMain::_HelpVellumcordLite_Action},
    };
    for (const auto& [name, handler] : handlers) {
        QAction* item = menuItem(QString::fromUtf8(name));
        // A name missing from the menu bar fails here in debug builds.
        Q_ASSERT(item);
        // Copied into a plain variable so the lambda can capture it by value; C++17 lambdas cannot
        // capture a structured binding.
        const Handler method = handler;
        // The handler runs through a pointer to member on this window, inside guarded() like the
        // other handlers.
        connect(item, &QAction::triggered, this, [this, method] { guarded([&] { (this->*method)(); }); });
    }
}

QAction* frmMain::menuItem(const QString& name) const
{
    // Delegates to the menu bar's lookup by object name, so it relies on menuBar1 being set in the
    // constructor.
    return menuBar1->item(name);
}
