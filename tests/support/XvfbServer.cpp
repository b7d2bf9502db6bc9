/*
 * Forks and execs Xvfb with -displayfd pointing at a pipe, then reads the display number Xvfb
 * writes once it accepts clients. End of file before any digit means it failed, and the child is
 * reaped. The destructor terminates and reaps a started server.
 */
#include "support/XvfbServer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

XvfbServer::~XvfbServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

bool XvfbServer::start(int width, int height)
{
    int ready[2];
    // O_CLOEXEC keeps both ends out of the exec'd server; the child passes Xvfb a dup, which lacks
    // that flag.
    if (pipe2(ready, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0) {
        std::perror("fork");
        return false;
    }
    if (m_pid == 0) {
        // The server must not outlive a test that crashes or is killed on timeout.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl ran, no death signal would come, so the child quits.
        if (getppid() != parent) {
            _exit(1);
        }
        // Xvfb writes its display number to this descriptor once it accepts clients.
        const int fd = dup(ready[1]);
        const std::string fdText = std::to_string(fd);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execlp("Xvfb",
               "Xvfb",
               "-displayfd",
               fdText.c_str(),
               "-screen",
               "0",
               screen.c_str(),
               "-nolisten",
               "tcp",
               "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string number;
    char c = 0;
    ssize_t got = 0;
    // Reads up to the newline. End of file comes once every write end is closed, which includes
    // Xvfb exiting or execlp failing with 127.
    while ((got = read(ready[0], &c, 1)) == 1 && c != '\n') {
        number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        std::fprintf(stderr,
                     "Xvfb did not start (%s); install the package xvfb (make deps)\n",
                     WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "not found" : "it exited");
        return false;
    }
    m_display = QByteArray(":") + QByteArray::fromStdString(number);
    return true;
}
