#pragma once

// Runs the suite with one QApplication and one application object, on the platform QT_QPA_PLATFORM names (the
// offscreen one when it names none), with the per-user folders redirected so that no test touches the user's own
// data. The body of every test program's main().
int runVoviTests(int argc, char** argv);
