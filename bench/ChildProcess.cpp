// ChildProcess.cpp: posix_spawnp with file actions; no shell ever sees an argument.
#include "bench/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts programs without a shell and follows them until they are reaped. The spawn function
// builds the argument and environment arrays and redirects the three standard streams; the capture
// function uses it with a pipe, while the others take the pid it returned. A pid stays valid only
// until a wait collects it, so polling can itself be the call that reaps the child.
extern char** environ;

namespace zubi::bench {

pid_t SpawnChild(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdoutFd)
{
    std::vector<char*> argv;
    // The arrays only borrow the strings' storage, so args and env must outlive the spawn call;
    // each ends in the null pointer that exec expects.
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
    // The duplicate on descriptor 1 lacks close-on-exec, so it survives in the child while the
    // original pipe ends close there.
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns an error number directly, hence the test of rc rather than of errno.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::string RunAndRead(const std::vector<std::string>& args)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};
    // The parent has to drop its write end before reading: while it stays open, read would never
    // report end of file.
    const pid_t pid = SpawnChild(args, {}, pipeFds[1]);
    ::close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    // Draining comes before waitpid, because a child that fills the pipe blocks until someone
    // reads.
    for (ssize_t n; pid > 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    // Partial output is discarded when the child dies by a signal or exits with a nonzero status.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return out;
}

bool ChildRunning(pid_t pid)
{
    int status = 0;
    // WNOHANG yields 0 only while the child runs; the call that first finds it ended also reaps
    // it, and later ones get -1, so both answer false.
    return waitpid(pid, &status, WNOHANG) == 0;
}

double ChildCpuSeconds(pid_t pid)
{
    // The scheduler's nanoseconds of each thread: /proc/PID/stat counts in 10 ms ticks.
    double seconds = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        long long ns = 0;
        // The first field is the time spent on a CPU, in nanoseconds; a thread that ends before
        // its file is read adds nothing.
        if (stat >> ns)
            seconds += static_cast<double>(ns) / 1e9;
    }
    return seconds;
}

void StopChild(pid_t pid)
{
    ::kill(pid, SIGTERM);
    // 100 polls of 10 ms make the one second of grace, cut short as soon as the child is reaped.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace zubi::bench
