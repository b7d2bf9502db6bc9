#include "support/TestRun.h"

#include "app/VellumcordLite.h"
#include "platform/Guard.h"
#include "support/TestPrompt.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <stdlib.h>

int runVoviTests(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // CTest runs test processes side by side: each gets a home folder of its own, so that their redirected data
    // folders never meet.
    QByteArray home = QDir::tempPath().toLocal8Bit() + "/vovi-test-XXXXXX";
    if (!mkdtemp(home.data())) {
        return 2;
    }
    qputenv("HOME", home);
    QStandardPaths::setTestModeEnabled(true);
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VellumcordLite"));
    ::testing::InitGoogleTest(&argc, argv);
    VellumcordLite state;
    Prompt::setBackend(&TestPrompt::get());
    HandlerScope::setLeftOpenHandler(
        [](const QString& file) { ADD_FAILURE() << "a handler left a transaction open on " << file.toStdString(); });
    const int rc = RUN_ALL_TESTS();
    Prompt::setBackend(nullptr);
    QDir(QString::fromLocal8Bit(home)).removeRecursively();
    return rc;
}
