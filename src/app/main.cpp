#include "app/VellumcordLite.h"
#include "app/frmMain.h"
#include "platform/Guard.h"
#include "ui/WidgetPrompt.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Crisp pictures and text on fractional display scales; must precede the application object.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication qtApp(argc, argv);
    VellumcordLite::identify();

    WidgetPrompt prompt(VellumcordLite::ProductName());
    Prompt::setBackend(&prompt);
    VellumcordLite app;

    frmMain window;
    window.show();
    // The opening reports its database errors itself; anything else is shown too, and the window stays usable.
    bool carryOn = true;
    guarded([&] { carryOn = window.Event_Opening(); });
    const int code = carryOn ? QApplication::exec() : 0;
    Prompt::setBackend(nullptr);
    return code;
}
