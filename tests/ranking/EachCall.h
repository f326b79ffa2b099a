// EachCall.h: the one way the ranking tests interrupt a copy of the game at a file call
// (killed, stopped or failed there), and the one loop that does so at each call of a step
// in turn: before its first call, its second, … until the step ends first.
#pragma once

#include "ranking/store/PosixFile.h"
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace zubi::test {

// How a copy meets the file call it is interrupted at: killed (SIGKILL) or stopped
// (SIGSTOP, until the test sends SIGCONT) before the call is made, or the call fails with
// `error` without being made.
struct Interruption {
    enum Kind { Kill, Stop, Fail } kind = Kill;
    int error = 0;
};
inline constexpr Interruption Killed{Interruption::Kill};
inline constexpr Interruption Stopped{Interruption::Stop};
inline constexpr Interruption FailedWith(int error) { return {Interruption::Fail, error}; }

namespace each_call {
inline int callsLeft = 0;
inline Interruption how;
inline int reportTo = -1;
inline std::string interruptedAt;

inline int AtTheCall(const char* call)
{
    if (--callsLeft != 0)
        return 0;
    interruptedAt = call;
    if (how.kind == Interruption::Fail)
        return how.error;
    if (reportTo >= 0)
        child::WriteText(reportTo, how.kind == Interruption::Stop ? std::string("stopped ") + call + "\n" : call);
    ::kill(::getpid(), how.kind == Interruption::Kill ? SIGKILL : SIGSTOP);
    return 0;
}
} // namespace each_call

// From now on this process meets its n-th file call as `how` says. A kill or a stop first
// writes the call's name to `reportTo` ("stopped NAME\n" for a stop), when there is one.
inline void InterruptAt(int n, Interruption how, int reportTo = -1)
{
    each_call::callsLeft = n;
    each_call::how = how;
    each_call::reportTo = reportTo;
    each_call::interruptedAt.clear();
    SetFileCallHook(each_call::AtTheCall);
}

// Ends the interruption: the name of the call that was interrupted (a failed one; a
// stopped one once it goes on), or nothing when the step ended before it.
inline std::optional<std::string> EndInterruption()
{
    SetFileCallHook(nullptr);
    if (each_call::callsLeft > 0)
        return std::nullopt;
    return each_call::interruptedAt;
}

// Runs `attempt(n, call)` for n = 1, 2, …: it interrupts the step at its n-th file call and
// checks what came of it, setting `call` to the call's name, or leaving it empty when the
// step ended before its n-th call. A fatal failure or a skip inside ends the loop too.
// Returns how many calls were interrupted, or nothing when the test failed fatally or was
// skipped (the caller then returns).
inline std::optional<int> AtEachCall(const std::function<void(int n, std::optional<std::string>& call)>& attempt)
{
    for (int n = 1;; ++n) {
        std::optional<std::string> call;
        attempt(n, call);
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped())
            return std::nullopt;
        if (!call)
            return n - 1;
    }
}

} // namespace zubi::test
