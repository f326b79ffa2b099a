// ChildProcess.h: runs a piece of a test in a forked child and brings back what it wrote.
#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zubi::test {

// Exit code of a child that could not set itself up (e.g. drop its privileges).
inline constexpr int ChildCannotSetUp = 77;

struct ChildOutcome {
    int ExitCode = -1; // -1 when the child did not exit normally
    std::string Output;
};

// The body runs in the child, writes its findings to the descriptor and returns the exit
// code. The child never returns into the test framework.
inline ChildOutcome RunInChild(const std::function<int(int out)>& body)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        const int code = body(pipeEnds[1]);
        ::close(pipeEnds[1]);
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    ChildOutcome outcome;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0)
            outcome.Output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        outcome.ExitCode = WEXITSTATUS(status);
    return outcome;
}

// The uid and gid the children of a root run take.
inline constexpr uid_t Nobody = 65534;

// In a child: makes it an ordinary user who owns the files in `dir`. Root ignores permission
// bits, so a root run gives the files to uid 65534 and becomes it; an ordinary user owns
// them already. False when root cannot drop its privileges here.
inline bool BecomeThePlayer(const std::filesystem::path& dir)
{
    if (::geteuid() != 0)
        return true;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        ::lchown(entry.path().c_str(), Nobody, Nobody);
    return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0 && ::setuid(0) != 0;
}

inline void WriteText(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        done += static_cast<std::size_t>(put);
    }
}

} // namespace zubi::test
