/*
 * Builds a fixed-size About dialog of absolutely placed labels, two pictures and an OK button,
 * then writes the given version into the build label. Positions come from fixed coordinates;
 * labels only ever grow to fit their text, and the word beside the bold title is moved so the two
 * never overlap. OK closes the dialog by accepting it, and Escape is swallowed.
 */
#include "ui/frmAbout.h"

#include "ui/Pictures.h"
#include "ui/PushButton.h"

#include <QKeyEvent>
#include <QLabel>

namespace
{
// Height stays as given and only the width may grow to the text's size hint: a 128-wide box whose
// text needs 150 becomes 150 wide.
QLabel* makeLabel(QWidget* parent,
                  const char* name,
                  const QString& text,
                  QRect geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setAlignment(alignment);
    // Widen rather than cut: the designed widths assume another platform's font.
    geometry.setWidth(std::max(geometry.width(), label->sizeHint().width()));
    label->setGeometry(geometry);
    return label;
}

// The icon is drawn once at the canvas's size; QIcon picks from its loaded scale files for that
// size, and an icon with no files gives an empty picture.
QLabel* makeCanvas(QWidget* parent, const char* name, const QIcon& picture, QRect geometry)
{
    auto* canvas = new QLabel(parent);
    canvas->setObjectName(QString::fromUtf8(name));
    canvas->setGeometry(geometry);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->setPixmap(picture.pixmap(geometry.size()));
    return canvas;
}
} // namespace

frmAbout::frmAbout(const QString& version, QWidget* parent)
    : QDialog(parent)
    , m_version(version)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(540, 382);
    // The customize hint with only the title and close hints leaves the title bar with just a
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QFont big = font();
    big.setPointSize(25);
    QFont bigBold = big;
    bigBold.setBold(true);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;

    Label1 = makeLabel(this, "Label1", QStringLiteral("Vellumcord"), {207, 28, 128, 42});
    Label1->setFont(bigBold);
    // Resized after the bold font is set, because makeLabel measured the text in the default font;
    // the width stays at least 128.
    Label1->resize(std::max(128, Label1->sizeHint().width()), 42);
    Label2 = makeLabel(this, "Label2", QStringLiteral("© Corvane Software"), {226, 94, 148, 20});
    Label3 = makeLabel(this, "Label3", QStringLiteral("Vovi"), {335, 28, 55, 42});
    Label3->setFont(big);
    // Keep "Vovi" just right of the bold word whatever the font's width.
    Label3->setGeometry(std::max(335, Label1->x() + Label1->width() + 4), 28, Label3->sizeHint().width(), 42);
    lblBuild = makeLabel(this, "lblBuild", QStringLiteral("Build"), {247, 71, 100, 20});
    Label5 = makeLabel(this, "Label5", QStringLiteral("www.corvane.example"), {195, 196, 209, 20});
    btnOk = new PushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(440, 71, 80, std::max(20, btnOk->sizeHint().height()));
    // With neither default nor auto-default, Enter does not press OK either.
    btnOk->setAutoDefault(false);
    btnOk->setDefault(false);
    connect(btnOk, &PushButton::Pressed, this, &frmAbout::btnOk_Pressed);
    Label6 = makeLabel(this, "Label6", QStringLiteral("Corvane Software"), {218, 118, 139, 20}, centred);
    Label7 = makeLabel(this, "Label7", QStringLiteral("100 Main Street"), {209, 137, 164, 20}, centred);
    Label8 = makeLabel(this, "Label8", QStringLiteral("Springfield, ST 00000"), {230, 157, 109, 20}, centred);
    Label9 = makeLabel(this, "Label9", QStringLiteral("support@corvane.example"), {195, 176, 193, 20}, centred);
    Canvas1 = makeCanvas(this, "Canvas1", Pictures::CorvaneLogo(), {320, 292, 200, 70});
    Canvas2 = makeCanvas(this, "Canvas2", Pictures::Vellumcord(), {20, 28, 128, 128});
    // Runs only after every label exists, since it writes into lblBuild.
    Event_Opening();
}

void frmAbout::Event_Opening()
{
    lblBuild->setText(QStringLiteral("Build ") + m_version);
    // The width never drops below 100: a text whose size hint is 140 gets 140, and one whose hint
    // is 60 keeps 100.
    lblBuild->resize(std::max(100, lblBuild->sizeHint().width()), lblBuild->height());
}

void frmAbout::btnOk_Pressed()
{
    accept();
}

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    // OK is neither the default nor the cancel button: Escape does not close the box, only OK or the close button.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event stops QDialog from turning Escape into reject().
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
