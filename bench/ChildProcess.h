// ChildProcess.h: the benchmark's helpers for the programs it starts: spawn, read, CPU, stop.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace zubi::bench {

// Starts args[0] from PATH with exactly env as its environment (empty: ours), its output to
// stdoutFd (-1: /dev/null) and its errors to /dev/null. -1 when it cannot start.
pid_t SpawnChild(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdoutFd);
// Runs args with our environment and returns its output; empty when it fails.
std::string RunAndRead(const std::vector<std::string>& args);
bool ChildRunning(pid_t pid);
// CPU seconds of a running child's threads alive now, from the scheduler's account.
double ChildCpuSeconds(pid_t pid);
// SIGTERM, then SIGKILL after a second, and the wait.
void StopChild(pid_t pid);

} // namespace zubi::bench
