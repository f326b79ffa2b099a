// CoreLoad.cpp: fork, spin; SIGKILL by pid and reap. Their CPU so far from schedstat, and over
// the whole load from getrusage of the reaped children.
#include "bench/CoreLoad.h"

#include "bench/Clock.h"

#include <csignal>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zubi::bench {
namespace {

double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

[[noreturn]] void Spin()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive the benchmark
    volatile unsigned long counter = 0;
    for (;;)
        counter = counter + 1;
}

} // namespace

CoreLoad::CoreLoad(int processes)
{
    childCpuBefore_ = ChildrenCpuSeconds();
    startNs_ = NowNs();
    for (int i = 0; i < processes; ++i) {
        const pid_t pid = fork();
        if (pid == 0)
            Spin();
        if (pid > 0)
            pids_.push_back(pid);
    }
}

double CoreLoad::CpuSeconds() const
{
    double seconds = 0;
    for (pid_t pid : pids_) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
        long long ns = 0;
        if (stat >> ns)
            seconds += static_cast<double>(ns) / 1e9;
    }
    return seconds;
}

CoreLoad::~CoreLoad()
{
    Stop();
}

void CoreLoad::Stop()
{
    if (pids_.empty())
        return;
    for (pid_t pid : pids_)
        kill(pid, SIGKILL);
    for (pid_t pid : pids_)
        waitpid(pid, nullptr, 0);
    const double seconds = static_cast<double>(NowNs() - startNs_) / 1e9;
    coresUsed_ = seconds > 0 ? (ChildrenCpuSeconds() - childCpuBefore_) / seconds : 0;
    pids_.clear();
}

} // namespace zubi::bench
