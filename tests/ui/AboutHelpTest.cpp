/*
 * Tests the About box and the help window: the build label, that only the OK button closes the
 * About box, how a help address is built from a host name and which hosts are refused, how links
 * resolve against the current page, and that the help window is one shared instance.
 */
#include "app/VellumcordLite.h"
#include "support/VoviTest.h"
#include "ui/PushButton.h"
#include "ui/Settings.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>

class AboutHelpTest : public VoviTest
{
};

TEST_F(AboutHelpTest, AboutShowsTheBuildAndClosesOnOk)
{
    frmAbout about(VellumcordLite::ShortVersion());
    EXPECT_EQ(about.lblBuild->text(), "Build 1.0.4.16");
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_FALSE(about.Canvas2->pixmap().isNull());
    // OK is not the default button, so Return does not press it; the key clicks below check that.
    EXPECT_FALSE(about.btnOk->isDefault());
    about.show();
    // Neither key presses OK or closes the box.
    QTest::keyClick(&about, Qt::Key_Escape);
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_TRUE(about.isVisible());
    about.btnOk->Press();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(AboutHelpTest, HelpAddressIsBuiltFromItsPartsAndRefusesAnythingButAHostName)
{
    EXPECT_EQ(frmHelp::helpAddress("help.example.com").toString(),
              "https://help.example.com/VellumcordLiteHelp/en-US.lproj/index.html?Page4.html");
    // Each refused value holds something beyond a bare host name: a path, a scheme, user info, a
    // port, a space, a query or a leading hyphen, or it is empty.
    for (const char* bad : {"",
                            "evil.example/x",
                            "http://help.example.com",
                            "user@help.example.com",
                            "help.example.com:8080",
                            "help example",
                            "help.example.com?q",
                            "-bad.example"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(frmHelp::helpAddress(bad).isEmpty());
    }
}

TEST_F(AboutHelpTest, HelpLinksResolveAgainstThePageOnShowAndStayOnHttps)
{
    const QUrl page("https://help.example.com/VellumcordLiteHelp/en-US.lproj/index.html?Page4.html");
    const struct
    {
        const char* link;
        const char* target;
    } cases[] = {
        {"?Page5.html", "https://help.example.com/VellumcordLiteHelp/en-US.lproj/index.html?Page5.html"},
        {"Page6.html", "https://help.example.com/VellumcordLiteHelp/en-US.lproj/Page6.html"},
        {"#top", "https://help.example.com/VellumcordLiteHelp/en-US.lproj/index.html?Page4.html#top"},
        {"https://other.example/a", "https://other.example/a"},
        {"http://help.example.com/x", ""},
        {"file:///etc/passwd", ""},
        {"mailto:someone@example.com", ""},
    };
    // Relative links resolve against the page. Only https targets survive; http, file and mailto
    // links give an empty URL.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(frmHelp::linkTarget(page, QUrl(c.link)).toString(), c.target);
    }
    // Before any page has loaded a relative link leads nowhere.
    EXPECT_TRUE(frmHelp::linkTarget(QUrl(), QUrl("Page5.html")).isEmpty());
}

TEST_F(AboutHelpTest, OneHelpWindowAtATimeWithANoteWhenNoHostIsSet)
{
    // helpAddress refuses an empty host, so the window shows a note in place of a page, and no
    // message box appears.
    Settings::setHelpHost("");
    frmHelp* help = frmHelp::instance();
    EXPECT_EQ(frmHelp::instance(), help);
    EXPECT_FALSE(help->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(help->hvHelp->toPlainText().contains("no valid help host"));
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
    help->close();
    // Delivers any deletion the close posted, so the second instance() call comes after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmHelp* second = frmHelp::instance();
    EXPECT_NE(second, nullptr);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
