#include "support/ChildRun.h"

#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <sys/wait.h>
#include <typeinfo>
#include <unistd.h>

namespace
{
// The exit status of a child whose body threw; what it sent is then the exception's description.
constexpr int kThrew = 3;

// Sends bytes to the parent, or ends the child when it cannot.
void send(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0) {
            std::_Exit(2);
        }
        done += n;
    }
}

// What the exception being handled says, for one of any type.
QByteArray describeCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QByteArray("threw: ") + e.what();
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        if (!type) {
            return "threw an exception";
        }
        int status = 0;
        const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                          std::free);
        return QByteArray("threw an exception of type ") + (name ? name.get() : type->name());
    }
}
} // namespace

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
        // No destructor, no test framework teardown: those belong to the parent. An exception ends the child too,
        // or it would go on with the parent's tests in the child.
        try {
            send(pipe[1], body());
        } catch (...) {
            send(pipe[1], describeCurrentException());
            std::_Exit(kThrew);
        }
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
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == kThrew) {
        run.failure = QString::fromUtf8(run.output);
        run.output.clear();
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.failure = QStringLiteral("exit status %1").arg(WEXITSTATUS(status));
    }
    return run;
}
