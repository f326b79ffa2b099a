// ChildProcess.h: the child processes that the tests and the benchmark start: a forked piece of
// a test, a program with an environment of our choosing, its output, its end.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zubi::child {

// Exit code of a child that could not set itself up (e.g. drop its privileges).
inline constexpr int ChildCannotSetUp = 77;

struct ChildOutcome {
    int ExitCode = -1; // -1 when the child did not exit normally
    std::string Output;
};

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

inline std::string ReadAll(int fd)
{
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            out.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            return out;
    }
}

// The exit code, or -1 when the child was killed by a signal.
inline int WaitExit(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The body runs in a forked child, writes its findings to the descriptor and returns the exit
// code. The child never returns into the caller (a test framework, say).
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
    outcome.Output = ReadAll(pipeEnds[0]);
    ::close(pipeEnds[0]);
    if (pid > 0)
        outcome.ExitCode = WaitExit(pid);
    return outcome;
}

// Starts args[0] from PATH with exactly env as its environment (empty: ours), no shell between.
// Its input is /dev/null, its output goes to outFd (-1: /dev/null), its errors to /dev/null; it
// runs in dir (empty: ours). Descriptors without FD_CLOEXEC are inherited. -1 when it cannot start.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, int outFd = -1,
                   const std::string& dir = {})
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (!dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Runs args (env as for Spawn) and returns what it wrote; nothing when it did not exit with 0.
inline std::optional<std::string> RunAndRead(const std::vector<std::string>& args,
                                             const std::vector<std::string>& env = {})
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t pid = Spawn(args, env, pipeEnds[1]);
    ::close(pipeEnds[1]);
    std::string out = pid > 0 ? ReadAll(pipeEnds[0]) : std::string();
    ::close(pipeEnds[0]);
    if (pid <= 0 || WaitExit(pid) != 0)
        return std::nullopt;
    return out;
}

// Reaps the child if it has ended within `within`; true when it has.
inline bool Ended(pid_t pid, std::chrono::microseconds within = {})
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

// SIGTERM, SIGKILL after `grace`, and the reaping.
inline void Stop(pid_t pid, std::chrono::milliseconds grace = std::chrono::seconds(1))
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    if (!Ended(pid, grace)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

} // namespace zubi::child
