#include "support/TestRun.h"
#include "support/XvfbServer.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

// For suites that must run on a real X server: the suite runs on the xcb platform against a private Xvfb with a
// 1920 x 1080 screen. Listing the tests needs no server.
int main(int argc, char** argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    }
    XvfbServer server;
    if (listing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        if (!server.start(1920, 1080)) {
            return 2;
        }
        qputenv("DISPLAY", server.display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    return runVoviTests(argc, argv);
}
