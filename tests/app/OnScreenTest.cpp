/*
 * Checks that windows drawn through an X server carry the expected titles and that the help window
 * opens centred. shownTitle reads the _NET_WM_NAME property straight from the server over XCB,
 * with atom() interning the property and type names. readNextModal wraps this in a ModalAnswer
 * that catches the next modal window, reads its title once it is exposed, and closes it. Each test
 * opens the main window through the fixture, triggers menu items by Name and compares what the
 * server reports.
 */
#include "MainWindowFixture.h"
#include "support/ModalAnswer.h"
#include "ui/WidgetPrompt.h"
#include "ui/frmHelp.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstring>
#include <xcb/xcb.h>

namespace
{
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // With only_if_exists set to 0, the server creates the atom if it is missing. The reply is
    // malloc'ed by XCB, hence free.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    // A failed request yields XCB_ATOM_NONE, not a crash.
    const xcb_atom_t result = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(reply);
    return result;
}

// The title the X server holds for the window, which is what a window manager draws in its title bar.
QString shownTitle(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Off X11, or before the widget has a native window, returns a marker no expected title
    // equals, so the comparison fails visibly.
    if (!x11 || !window->windowHandle()) {
        return QStringLiteral("<not on an X server>");
    }
    xcb_connection_t* connection = x11->connection();
    // Offset 0 and length 1024 are in 32-bit units, so up to 4096 bytes of UTF8_STRING are read
    // and the property is not deleted.
    xcb_get_property_reply_t* reply
        = xcb_get_property_reply(connection,
                                 xcb_get_property(connection,
                                                  0,
                                                  static_cast<xcb_window_t>(window->winId()),
                                                  atom(connection, "_NET_WM_NAME"),
                                                  atom(connection, "UTF8_STRING"),
                                                  0,
                                                  1024),
                                 nullptr);
    QString title;
    // No reply leaves the title empty.
    if (reply) {
        title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
        free(reply);
    }
    return title;
}

// Reads the shown title of the next modal window once it is on screen, then closes it.
ModalAnswer readNextModal(QString* title)
{
    return ModalAnswer([title](QWidget* modal) {
        // If the window never becomes exposed, the title stays empty and the later comparison
        // fails.
        if (QTest::qWaitForWindowExposed(modal)) {
            *title = shownTitle(modal);
        }
        modal->close();
        // Returning true marks the answer as given, which answered() later reports.
        return true;
    });
}
} // namespace

// Windows as the X server shows them, through the program's own identity.
class OnScreenTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Runs after the fixture's own setup, so each test starts with the program's identity in
        // place.
        VellumcordLite::identify();
    }
};

TEST_F(OnScreenTest, EveryWindowShowsExactlyItsOwnTitle)
{
    frmMain& w = open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(shownTitle(&w).toStdString(), "Vellumcord Vovi");

    struct Modal
    {
        const char* item;
        const char* title;
    };
    for (const Modal& m : {Modal {"FileAbout", "About"},
                           Modal {"ActionFileW2", "File W2"},
                           Modal {"ActionFile1099", "File 1099"},
                           Modal {"ActionImportW2", "Import W2"},
                           Modal {"ActionImport1099", "Import 1099"}}) {
        SCOPED_TRACE(m.item);
        QString title;
        // Armed before the trigger, since the modal appears and must be dismissed while trigger()
        // is still running.
        const ModalAnswer answer = readNextModal(&title);
        w.menuItem(m.item)->trigger();
        EXPECT_TRUE(answer.answered()) << "no window was shown";
        EXPECT_EQ(title.toStdString(), m.title);
    }

    w.menuItem("HelpVellumcordLite")->trigger();
    // The help window is modeless, so no ModalAnswer; instance() returns the one the menu just
    // opened.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmHelp::instance()));
    EXPECT_EQ(shownTitle(frmHelp::instance()).toStdString(), "Vellumcord Vovi Help");
    // Closing deletes it, so no help window is left over.
    frmHelp::instance()->close();

    QString title;
    const ModalAnswer answer = readNextModal(&title);
    // A real message box, not the fixture's recording prompt, so the server holds its title.
    WidgetPrompt(VellumcordLite::ProductName()).message("The database file has finished loading!");
    EXPECT_TRUE(answer.answered()) << "no box was shown";
    EXPECT_EQ(title.toStdString(), "Vellumcord Vovi");
    // The box went straight through WidgetPrompt, so the fixture's prompt recorded nothing.
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
}

TEST_F(OnScreenTest, HelpWindowOpensCentredOnTheScreenAsTheMainWindowDoes)
{
    frmMain& w = open();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.menuItem("HelpVellumcordLite")->trigger();
    frmHelp* help = frmHelp::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A screen no wider than the help window cannot show whether it is centred.
    ASSERT_GT(screen.width(), help->frameGeometry().width()) << "the test screen is too small to tell";
    for (QWidget* window : {static_cast<QWidget*>(&w), static_cast<QWidget*>(help)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QPoint offset = window->frameGeometry().center() - screen.center();
        // Allows 2 pixels of combined x and y offset for rounding when halving odd sizes.
        EXPECT_LE(offset.manhattanLength(), 2)
            << "centre at " << window->frameGeometry().center().x() << "," << window->frameGeometry().center().y();
    }
    // The 886 by 756 set in frmHelp's constructor, unchanged by centring.
    EXPECT_EQ(help->size(), QSize(886, 756));
    help->close();
}
