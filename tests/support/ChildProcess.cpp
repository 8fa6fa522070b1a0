#include "support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int WorkThrew = 125;

[[noreturn]] void endChild(int code)
{
    // No destructor and no stdio flush of the parent's copies may run here.
    _exit(code);
}

int exitCodeOf(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int ChildProcess::run(const std::function<int()> &work, long long fileSizeLimit, FileSizeSignal fileSizeSignal)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (fileSizeLimit >= 0) {
            std::signal(SIGXFSZ, fileSizeSignal == FileSizeSignal::Ignored ? SIG_IGN : SIG_DFL);
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                endChild(WorkThrew);
        }
        try {
            endChild(work());
        } catch (...) {
            endChild(WorkThrew);
        }
    }
    return exitCodeOf(child);
}

bool ChildProcess::killAfter(int reports, const std::function<void(const std::function<void()> &report)> &work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return false;
    }
    if (child == 0) {
        close(channel[0]);
        const int out = channel[1];
        try {
            work([out] {
                const char mark = 'x';
                if (write(out, &mark, 1) != 1)
                    endChild(WorkThrew);
            });
        } catch (...) {
            endChild(WorkThrew);
        }
        endChild(0);
    }
    close(channel[1]);
    int heard = 0;
    char mark = 0;
    while (heard < reports) {
        const ssize_t got = read(channel[0], &mark, 1);
        if (got == 1)
            ++heard;
        else if (got == 0 || errno != EINTR)
            break;
    }
    kill(child, SIGKILL);
    close(channel[0]);
    exitCodeOf(child);
    return heard == reports;
}
