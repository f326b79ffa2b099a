// PulseServer.cpp: the server runs with -n (no default script), so only the modules named here
// load: the null sink, the native socket, and the idle suspender that a desktop's server has.
#include "bench/PulseServer.h"

#include "bench/ChildProcess.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zubi::bench {

PulseServer::~PulseServer()
{
    // Start leaves pid_ set when the server is running but did not answer in time, so that process
    // is stopped here too. With no child, pid_ is not positive and nothing is signalled.
    if (pid_ > 0)
        StopChild(pid_);
}

bool PulseServer::Start(const std::string& folder)
{
    // Must come before the polling below: SinkState asks the socket at Address(), which is built
    // from folder_.
    folder_ = folder;
    ::mkdir(folder.c_str(), 0700);
    const std::vector<std::string> env = {"HOME=" + folder, "XDG_RUNTIME_DIR=" + folder,
                                          "PULSE_RUNTIME_PATH=" + folder, "PULSE_STATE_PATH=" + folder,
                                          "PATH=/usr/bin:/bin"};
    const std::vector<std::string> args = {
        "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
        "--log-target=file:" + folder + "/server.log",
        "-L", std::string("module-null-sink sink_name=") + Sink + " rate=44100 channels=2",
        "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + folder + "/native",
        "-L", "module-suspend-on-idle timeout=1"};
    pid_ = SpawnChild(args, env, -1);
    if (pid_ <= 0) {
        why_ = "pulseaudio could not be started (package pulseaudio)";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // A state other than "?" shows two things at once: the socket answers, and the null sink
        // is already listed.
        if (SinkState() != "?")
            return true;
        if (!ChildRunning(pid_)) {
            why_ = "pulseaudio ended at start; see its log";
            // With the pid forgotten, the destructor has nothing to stop and CpuSeconds gives 0.
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why_ = "pulseaudio did not answer within 10 s";
    return false;
}

std::string PulseServer::SinkState() const
{
    const std::string out = RunAndRead({"pactl", "-s", Address(), "list", "sinks", "short"});
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string index, name, driver, spec1, spec2, spec3, state;
        // The sample specification is three words, so the state is the seventh: "0 bench
        // module-null-sink.c s16le 2ch 44100Hz IDLE" gives IDLE. A shorter line leaves state empty
        // and is passed over.
        fields >> index >> name >> driver >> spec1 >> spec2 >> spec3 >> state;
        if (name == Sink && !state.empty())
            return state;
    }
    return "?";
}

double PulseServer::CpuSeconds() const
{
    return pid_ > 0 ? ChildCpuSeconds(pid_) : 0;
}

} // namespace zubi::bench
