/*
 * The import window: Find loads a delimited file into m_csv and fills the Source/Destination grid
 * with one row per file column, preselecting each destination with ImportRows::matchField, and
 * Import gathers the chosen pairs and hands them with m_csv to ImportRows::run, which does all the
 * database work. openWindow holds the open window; instance creates one that deletes itself on
 * close, and closing clears openWindow. After a successful import the main window's list is
 * reloaded and the window closes itself.
 */
#include "import/frmImport.h"

#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "data/utlData.h"
#include "import/ImportRows.h"
#include "panels/pnlEmployee.h"
#include "panels/pnlVendor.h"
#include "platform/Csv.h"
#include "platform/DataView.h"
#include "platform/Guard.h"
#include "platform/Prompt.h"
#include "platform/ShownText.h"
#include "ui/FixedColour.h"
#include "ui/PushButton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace
{
// A QPointer, so it turns null by itself once the window is destroyed.
QPointer<frmImport> openWindow;

// Shows the imported rows in the main window's list. After the old rows were removed, the panel's Id may name a
// rowid that an imported row now carries, so its Add button puts the panel into new-record mode.
void refreshMainWindow(SQLiteDatabase* db, const QString& gType, bool removed)
{
    frmMain* main = frmMain::instance();
    if (!main) {
        return;
    }
    if (gType == QLatin1String("W2")) {
        utlData::loadList(db, pnlEmployee::ListQuery, 0, main->lstEmployee);
        if (removed && main->pnlEmployee1) {
            main->pnlEmployee1->btnEmpAdd()->Press();
        }
    } else {
        utlData::loadList(db, pnlVendor::ListQuery, 0, main->lstVendor);
        if (removed && main->pnlVendor1) {
            main->pnlVendor1->btnAdd()->Press();
        }
    }
}
} // namespace

frmImport::frmImport(QWidget* parent)
    : QDialog(parent)
{
    // Any frmImport built becomes the open window, which is what instance relies on to return a
    // new one.
    openWindow = this;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    // Closing this window never quits the application, even when it is the last one shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Import"));
    resize(686, 476);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // Controls must exist before the grid's destination column is set up and before Event_Opening
    // replaces the title set above.
    createControls();
    dvMatch_Opening();
    Event_Opening();
}

frmImport::~frmImport()
{
    if (openWindow == this) {
        openWindow = nullptr;
    }
}

frmImport* frmImport::instance()
{
    if (!openWindow) {
        // No parent; the constructor stores it in openWindow, which is returned below.
        auto* window = new frmImport();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return openWindow;
}

void frmImport::ShowModal()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centres the window in the primary screen's free area; with no primary screen it stays
        // where it is. exec then blocks until the window closes.
        move(area.center() - rect().center());
    }
    exec();
}

// Controls sit at fixed places and sizes, none anchored to the right or bottom: enlarging the window moves nothing.
void frmImport::createControls()
{
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setGeometry(94, 8, 511, 22);
    // The path is set only by Find, never typed.
    txtFile->setReadOnly(true);
    txtFile->setFocusPolicy(Qt::NoFocus);

    btnFind = new PushButton(QStringLiteral("Find"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setGeometry(609, 8, 57, 20);
    connect(btnFind, &PushButton::Pressed, this, &frmImport::btnFind_Pressed);

    // The text is passed as it stands to the file reader at the next Find.
    txtSeperator = new QLineEdit(QStringLiteral(","), this);
    txtSeperator->setObjectName(QStringLiteral("txtSeperator"));
    txtSeperator->setGeometry(94, 40, 58, 22);

    Label1 = new QLabel(QStringLiteral("Import File"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 8, 74, 20);

    Label2 = new QLabel(QStringLiteral("Seperator"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(20, 42, 68, 20);

    chkHeader = new QCheckBox(QStringLiteral("Has Header Row"), this);
    chkHeader->setObjectName(QStringLiteral("chkHeader"));
    chkHeader->setGeometry(192, 42, 142, 20);
    // Read only when Find loads a file, so changing it afterwards takes effect at the next Find.
    chkHeader->setChecked(true);

    Label3 = new QLabel(QStringLiteral("Match Fields"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(20, 74, 100, 20);

    btnImport = new PushButton(QStringLiteral("Import"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setGeometry(503, 436, 80, 20);
    connect(btnImport, &PushButton::Pressed, this, &frmImport::btnImport_Pressed);

    dvMatch = new DataView({QStringLiteral("Source"), QStringLiteral("Destination")}, this);
    dvMatch->setObjectName(QStringLiteral("dvMatch"));
    dvMatch->setGeometry(20, 99, 471, 357);

    btnClose = new PushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(586, 436, 80, 20);
    connect(btnClose, &PushButton::Pressed, this, &frmImport::btnClose_Pressed);

    lblMsg = new QLabel(QStringLiteral("Select the file to load"), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setGeometry(220, 74, 271, 20);
    lblMsg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FixedColour::set(lblMsg, QPalette::WindowText, QColor(4, 51, 255));

    chkRemove = new QCheckBox(QStringLiteral("Remove Existing Records"), this);
    chkRemove->setObjectName(QStringLiteral("chkRemove"));
    chkRemove->setGeometry(346, 42, 186, 20);

    // None of the buttons answers Enter: an import must be asked for by pressing Import itself.
    for (PushButton* button : {btnFind, btnImport, btnClose}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(btnFind, txtSeperator);
    setTabOrder(txtSeperator, chkHeader);
    setTabOrder(chkHeader, chkRemove);
    setTabOrder(chkRemove, dvMatch);
    setTabOrder(dvMatch, btnImport);
    setTabOrder(btnImport, btnClose);
}

void frmImport::setStatus(const QString& text)
{
    lblMsg->setText(text);
    // Paints at once, so "Loading..." shows before the import blocks the event loop.
    lblMsg->repaint();
}

void frmImport::Event_Opening()
{
    // "W2" gives "Import W2"; any other value gives "Import 1099".
    setWindowTitle(App().gType == QLatin1String("W2") ? QStringLiteral("Import W2") : QStringLiteral("Import 1099"));
}

void frmImport::dvMatch_Opening()
{
    guarded([this] {
        SQLiteDatabase* db = App().gDB.get();
        // Without an open database the destination column keeps no option list, so Find leaves
        // every destination empty.
        if (!utlData::IsDbOpen(db)) {
            return;
        }
        QStringList choices;
        try {
            choices = ImportRows::fieldList(*db, ImportRows::targetTable(App().gType));
        } catch (const DatabaseException& e) {
            Prompt::message(QStringLiteral("Field List Error: ") + e.Message());
            return;
        }
        dvMatch->SetColumnTypeAt(1, DataView::CellTypes::DropDown);
        // The choices begin with the empty one, which lets a row be left out of the import.
        dvMatch->SetColumnOptionListAt(1, std::make_shared<OptionList>(-1, choices));
    });
}

void frmImport::btnFind_Pressed()
{
    guarded([this] {
        // m_csv is replaced only after a successful load, so a cancelled or failed Find keeps the
        // file loaded before.
        auto csv = std::make_unique<Csv>();
        const std::optional<QString> file = Prompt::openFileName(QStringLiteral("All (*)"));
        if (!file) {
            return;
        }
        csv->SetHasColumnNames(chkHeader->isChecked());
        csv->SetDelimiter(txtSeperator->text());
        // Shown before the load, so the field names the file also when its load fails.
        txtFile->setText(QDir::toNativeSeparators(*file));
        if (!csv->LoadFile(*file)) {
            Prompt::message(QStringLiteral("File Load Issue: ") + csv->LastErrorText());
            return;
        }
        // The grid is rebuilt only for a file that loaded; earlier destination choices are lost.
        dvMatch->RemoveAllRows();
        for (int i = 0; i < csv->NumColumns(); ++i) {
            // Eliding a name of megabytes on every paint froze the window. The loaded file keeps the whole name;
            // the automatic match and the messages use the shown one.
            dvMatch->AddRow({shownText(csv->GetColumnName(i)), QString()});
        }
        m_csv = std::move(csv);
        // Without a field list (after "Field List Error: ") the rows stay unmatched.
        if (const auto options = dvMatch->ColumnOptionListAt(1)) {
            for (int row = 0; row < dvMatch->RowCount(); ++row) {
                // The last option in list order that the name contains wins: options sorted as "",
                // "LastName", "Name" give "Name" for a column named "LastName".
                dvMatch->SetCellTextAt(row, 1, ImportRows::matchField(dvMatch->CellTextAt(row, 0), options->Options()));
            }
        }
        setStatus(QString::number(m_csv->NumRows()) + QStringLiteral(" rows found"));
    });
}

void frmImport::btnImport_Pressed()
{
    guarded([this] {
        SQLiteDatabase* db = App().gDB.get();
        if (!utlData::IsDbOpen(db)) {
            return;
        }
        // m_csv stays null until a Find has loaded a file.
        if (!m_csv) {
            Prompt::message(QStringLiteral("Choose a file with Find before you import."));
            return;
        }
        // Kept so that a refused import restores the earlier status; a failed one leaves
        // "Loading..." showing.
        const QString before = lblMsg->text();
        setStatus(QStringLiteral("Loading..."));

        const QString gType = App().gType;
        // Each row carries its own file column, so a grid the user sorted still imports every column where it goes.
        QList<ImportMatch> matches;
        for (int row = 0; row < dvMatch->RowCount(); ++row) {
            const QString field = dvMatch->CellTextAt(row, 1);
            // Rows left on the empty choice are not imported; a field chosen twice is refused by
            // run.
            if (!field.isEmpty()) {
                matches << ImportMatch {dvMatch->RowTagAt(row), dvMatch->CellTextAt(row, 0), field};
            }
        }
        // File-column order fixes the order in which run checks each row's cells, so a refusal
        // names the leftmost bad cell of the row.
        std::sort(matches.begin(), matches.end(), [](const ImportMatch& a, const ImportMatch& b) {
            return a.fileColumn < b.fileColumn;
        });

        // The same choice later decides whether the main window's panel is put into new-record
        // mode.
        const bool removed = chkRemove->isChecked();
        const ImportRows::Result result
            = ImportRows::run(*db, ImportRows::targetTable(gType), *m_csv, matches, removed);
        if (result.status != ImportRows::Result::Status::Imported) {
            if (result.status == ImportRows::Result::Status::Refused) {
                setStatus(before);
            }
            // A failed run's message already carries the "File Open Error: " prefix.
            Prompt::message(result.message);
            return;
        }
        setStatus(QString::number(result.rows) + QStringLiteral(" rows loaded"));
        refreshMainWindow(db, gType, removed);
        // Goes through btnClose_Pressed; a window made by instance is then deleted.
        btnClose->Press();
    });
}

void frmImport::btnClose_Pressed()
{
    // Closes the open window, which is this one whenever the window came from instance.
    if (frmImport* window = openWindow) {
        window->close();
    }
}

void frmImport::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape press none of the buttons and do not close the window.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // Accepting Escape keeps QDialog from rejecting and closing the window.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void frmImport::closeEvent(QCloseEvent* event)
{
    // Cleared at close, not only in the destructor, so instance can open a new window before the
    // deferred deletion of this one has run.
    if (openWindow == this) {
        openWindow = nullptr;
    }
    QDialog::closeEvent(event);
}
