// CoreLoad.cpp: fork and spin; SIGKILL by pid and reap. A spinner dies with the benchmark.
#include "bench/CoreLoad.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zubi::bench {

CoreLoad::CoreLoad(int processes)
{
    for (int i = 0; i < processes; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            volatile unsigned long counter = 0;
            for (;;)
                counter = counter + 1;
        }
        if (pid > 0)
            pids_.push_back(pid);
    }
}

CoreLoad::~CoreLoad()
{
    for (pid_t pid : pids_)
        kill(pid, SIGKILL);
    for (pid_t pid : pids_)
        waitpid(pid, nullptr, 0);
}

} // namespace zubi::bench
