#include "support/ChildRun.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

ChildRun runInChild(const std::function<QByteArray()>& body, unsigned seconds)
{
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return {{}, QStringLiteral("no pipe")};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return {{}, QStringLiteral("no fork")};
    }
    if (child == 0) {
        ::close(pipe[0]);
        std::signal(SIGALRM, SIG_DFL);
        ::alarm(seconds);
        const QByteArray output = body();
        for (qsizetype done = 0; done < output.size();) {
            const ssize_t n = ::write(pipe[1], output.constData() + done, static_cast<size_t>(output.size() - done));
            if (n <= 0) {
                std::_Exit(2);
            }
            done += n;
        }
        ::close(pipe[1]);
        // No destructor, no test framework teardown: those belong to the parent.
        std::_Exit(0);
    }
    ::close(pipe[1]);
    ChildRun run;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipe[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, n);
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        run.failure = WTERMSIG(status) == SIGALRM ? QStringLiteral("still running after %1 s").arg(seconds)
                                                  : QStringLiteral("killed by signal %1").arg(WTERMSIG(status));
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.failure = QStringLiteral("exit status %1").arg(WEXITSTATUS(status));
    }
    return run;
}
