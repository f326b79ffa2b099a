// SleepProbe.cpp: the child writes one int64 of lateness in ns per wake into a pipe whose buffer
// holds a whole game's worth; it uses only the clock, nanosleep and write after the fork.
#include "bench/SleepProbe.h"

#include "bench/Clock.h"

#include <csignal>
#include <cstdint>
#include <ctime>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zubi::bench {
namespace {

constexpr int64_t SleepNs = 120'000'000;

[[noreturn]] void Probe(int out)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (;;) {
        const int64_t before = NowNs();
        timespec d{0, SleepNs};
        nanosleep(&d, nullptr);
        const int64_t late = NowNs() - before - SleepNs;
        if (write(out, &late, sizeof late) != static_cast<ssize_t>(sizeof late))
            _exit(0);
    }
}

} // namespace

SleepProbe::SleepProbe()
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        Probe(fds[1]);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return;
    }
    pipe_ = fds[0];
}

SleepProbe::~SleepProbe()
{
    Stop();
}

std::vector<double> SleepProbe::Stop()
{
    std::vector<double> late;
    if (pid_ <= 0)
        return late;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    int64_t ns = 0;
    while (read(pipe_, &ns, sizeof ns) == static_cast<ssize_t>(sizeof ns))
        late.push_back(Ms(ns));
    close(pipe_);
    pid_ = -1;
    pipe_ = -1;
    return late;
}

} // namespace zubi::bench
