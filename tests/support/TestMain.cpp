/*
 * Passes the arguments to the shared suite runner and returns its code.
 */
#include "support/TestRun.h"

int main(int argc, char** argv)
{
    return runVoviTests(argc, argv);
}
