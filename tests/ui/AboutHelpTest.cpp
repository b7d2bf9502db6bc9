#include "support/VoviTest.h"
#include "ui/PushButton.h"
#include "ui/Settings.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTextBrowser>

class AboutHelpTest : public VoviTest
{
};

TEST_F(AboutHelpTest, AboutShowsTheBuildAndClosesOnOk)
{
    frmAbout about;
    EXPECT_EQ(about.lblBuild->text(), "Build 1.0.4.16");
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_FALSE(about.Canvas2->pixmap().isNull());
    EXPECT_FALSE(about.btnOk->isDefault());
    about.show();
    about.btnOk->Press();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(AboutHelpTest, HelpAddressIsBuiltFromItsPartsAndRefusesAnythingButAHostName)
{
    EXPECT_EQ(frmHelp::helpAddress("help.example.com").toString(),
              "https://help.example.com/VellumcordLiteHelp/en-US.lproj/index.html?Page4.html");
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

TEST_F(AboutHelpTest, OneHelpWindowAtATimeWithANoteWhenNoHostIsSet)
{
    Settings::setHelpHost("");
    frmHelp* help = frmHelp::instance();
    EXPECT_EQ(frmHelp::instance(), help);
    EXPECT_FALSE(help->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(help->hvHelp->toPlainText().contains("no valid help host"));
    EXPECT_TRUE(prompt().takeMessages().isEmpty());
    help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmHelp* second = frmHelp::instance();
    EXPECT_NE(second, nullptr);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
