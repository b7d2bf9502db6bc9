#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "ui/WidgetPrompt.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Crisp pictures and text on fractional display scales; must precede the application object.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VellumcordLite"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vellumcord Vovi"));
    QApplication::setApplicationVersion(VellumcordLite::ShortVersion());

    WidgetPrompt prompt;
    Prompt::setBackend(&prompt);
    VellumcordLite app;

    frmMain window;
    window.show();
    window.Event_Opening();
    const int code = QApplication::exec();
    Prompt::setBackend(nullptr);
    return code;
}
