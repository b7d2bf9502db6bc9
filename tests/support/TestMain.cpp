#include "app/VellumcordLite.h"
#include "support/TestPrompt.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// One QApplication and one application object for the whole run, on the offscreen platform unless told otherwise,
// with the per-user folders redirected so that no test touches the user's own data.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VellumcordLite"));
    ::testing::InitGoogleTest(&argc, argv);
    VellumcordLite state;
    Prompt::setBackend(&TestPrompt::get());
    const int rc = RUN_ALL_TESTS();
    Prompt::setBackend(nullptr);
    return rc;
}
