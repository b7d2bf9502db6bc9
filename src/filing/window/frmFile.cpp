#include "filing/window/frmFile.h"

#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "filing/window/FilingBuild.h"
#include "filing/window/frmFileChecks.h"
#include "panels/pnlParam1099.h"
#include "panels/pnlParamW2.h"
#include "platform/Guard.h"
#include "platform/Prompt.h"
#include "platform/SQLiteDatabase.h"
#include "ui/FixedColour.h"
#include "ui/PushButton.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

namespace
{
QPointer<frmFile> openWindow;

bool isW2()
{
    return App().gType == QLatin1String("W2");
}

// The window's fields and captions have fixed colours, so they read the same under a dark system theme.
void setColours(QWidget* widget, bool withBase)
{
    if (withBase) {
        FixedColour::set(widget, QPalette::Base, Qt::white);
        FixedColour::set(widget, QPalette::Text, Qt::black);
    } else {
        FixedColour::set(widget, QPalette::WindowText, Qt::black);
    }
}
} // namespace

frmFile::frmFile(QWidget* parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("File"));
    resize(618, 422);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setGeometry(33, 42, 451, 22);
    setColours(txtFileName, true);
    Label1 = new QLabel(QStringLiteral("File Path"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(33, 20, 100, 20);
    setColours(Label1, false);
    btnFind = new PushButton(QStringLiteral("Browse"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setGeometry(496, 42, 80, 20);
    btnBuild = new PushButton(QStringLiteral("Build"), this);
    btnBuild->setObjectName(QStringLiteral("btnBuild"));
    btnBuild->setGeometry(223, 382, 80, 20);
    lblMsg = new QLabel(QStringLiteral("Messages"), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setGeometry(33, 74, 74, 20);
    lblMsg->setWordWrap(true);
    setColours(lblMsg, false);
    taMsg = new QPlainTextEdit(this);
    taMsg->setObjectName(QStringLiteral("taMsg"));
    taMsg->setGeometry(33, 97, 543, 273);
    taMsg->setReadOnly(true);
    taMsg->setFrameShape(QFrame::NoFrame);
    taMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No tab stop, but a click still lets the user select and copy a line.
    taMsg->setFocusPolicy(Qt::ClickFocus);
    setColours(taMsg, true);
    btnClose = new PushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(315, 382, 80, 20);
    for (PushButton* button : {btnFind, btnBuild, btnClose}) {
        // Neither Return nor Escape presses a button of this window.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(txtFileName, btnFind);
    setTabOrder(btnFind, btnBuild);
    setTabOrder(btnBuild, btnClose);

    connect(btnFind, &PushButton::Pressed, this, &frmFile::btnFind_Pressed);
    connect(btnBuild, &PushButton::Pressed, this, &frmFile::btnBuild_Pressed);
    connect(btnClose, &PushButton::Pressed, this, &frmFile::btnClose_Pressed);

    // A closed window is deleted later; from its closing on, the accessor makes a new one.
    connect(this, &QDialog::finished, this, [this] { forget(); });
    openWindow = this;
    Event_Opening();
}

frmFile::~frmFile() = default;

frmFile* frmFile::instance()
{
    if (!openWindow) {
        openWindow = new frmFile();
    }
    return openWindow;
}

void frmFile::Event_Opening()
{
    setWindowTitle(isW2() ? QStringLiteral("File W2") : QStringLiteral("File 1099"));
}

void frmFile::setParameterPanels(BoundPanel* w2, BoundPanel* p1099)
{
    m_w2Panel = w2;
    m_1099Panel = p1099;
    m_panelsSet = true;
}

BoundPanel* frmFile::parameterPanel(bool w2) const
{
    if (m_panelsSet) {
        return w2 ? m_w2Panel.data() : m_1099Panel.data();
    }
    frmMain* main = frmMain::instance();
    if (!main) {
        return nullptr;
    }
    return w2 ? static_cast<BoundPanel*>(main->pnlParam1) : static_cast<BoundPanel*>(main->pnlParam10991);
}

void frmFile::btnFind_Pressed()
{
    guarded([this] {
        const QString defaultName = isW2() ? QStringLiteral("W2REPORT.txt") : QStringLiteral("IRSTax.txt");
        // A cancelled dialog keeps the file chosen before.
        const std::optional<QString> chosen = Prompt::saveFileName(defaultName);
        if (!chosen || chosen->isEmpty()) {
            return;
        }
        outFile = *chosen;
        txtFileName->setText(QDir::toNativeSeparators(*chosen));
    });
}

void frmFile::btnBuild_Pressed()
{
    if (!guarded([this] { build(); })) {
        addMessage(QStringLiteral("The file was not written."));
    }
}

void frmFile::keyPressEvent(QKeyEvent* event)
{
    // A filing window is closed with Close or the title bar only: Escape must not close it as it would a dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmFile::btnClose_Pressed()
{
    forget();
    close();
}

void frmFile::forget()
{
    if (openWindow == this) {
        openWindow = nullptr;
    }
}

void frmFile::addMessage(const QString& line)
{
    taMsg->moveCursor(QTextCursor::End);
    taMsg->insertPlainText(line + QLatin1Char('\n'));
    // Builds run on the UI thread: show each line as it comes.
    lblMsg->repaint();
    taMsg->repaint();
}

void frmFile::build()
{
    const bool w2 = isW2();
    SQLiteDatabase* db = App().gDB.get();
    if (!db || !db->IsConnected()) {
        Prompt::message(QStringLiteral("You are not connected to the database!"));
        return;
    }
    const QString missing = frmFileChecks::checkRequired(w2, frmFileChecks::screenOf(parameterPanel(w2)), *db);
    if (!missing.isEmpty()) {
        Prompt::message(missing);
        return;
    }
    if (!outFile) {
        Prompt::message(QStringLiteral("No output file is chosen. Press Browse to choose where the file is written, "
                                       "then Build."));
        return;
    }
    // The build and the export as one unit: a failure up to the commit leaves FileOutWrk and FileOut as they were.
    // Only the rename of the finished file comes after it; when that is refused, the tables hold the new build, the
    // earlier file stays, and the window says the file was not written.
    std::optional<SQLiteTransaction> transaction;
    try {
        transaction.emplace(*db);
    } catch (const DatabaseException& e) {
        // Another program's write outlasted the wait for it: said as the builder says its own failures.
        Prompt::message((w2 ? QStringLiteral("Create W2 Error: ") : QStringLiteral("Create 1099 Error: "))
                        + e.Message());
        addMessage(QStringLiteral("The file was not written."));
        return;
    }
    const FilingProgress progress = [this](const QString& line) {
        addMessage(line);
    };
    FilingResult result = w2 ? buildW2(*db, progress) : build1099(*db, progress);
    if (result.ok) {
        // Committed once the file is on disk and before it replaces the earlier one: a refused commit leaves the
        // earlier file, so that "not written" is always true.
        result = exportFile(*db, w2 ? QStringLiteral("W2") : QStringLiteral("1099"), *outFile, progress, [&] {
            transaction->commit();
        });
    }
    if (!result.ok) {
        addMessage(QStringLiteral("The file was not written."));
    }
}
