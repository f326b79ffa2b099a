// PulseServer.h: a PulseAudio server of the benchmark's own, in a private runtime folder, with
// one null sink whose monitor can be recorded; stopped when the object goes.
#pragma once

#include <string>
#include <sys/types.h>

namespace zubi::bench {

class PulseServer {
public:
    PulseServer() = default;
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // Starts `pulseaudio` with no configuration of the machine's, in folder (created 0700),
    // and waits until it answers. False, with why(), when it cannot.
    bool Start(const std::string& folder);
    const std::string& Why() const { return why_; }

    // What a client puts in PULSE_SERVER.
    std::string Address() const { return "unix:" + folder_ + "/native"; }
    static constexpr const char* Sink = "bench";
    // The sink's state as the server reports it: RUNNING, IDLE or SUSPENDED; "?" when unknown.
    std::string SinkState() const;
    // CPU seconds the server has used so far.
    double CpuSeconds() const;

private:
    std::string folder_;
    std::string why_;
    pid_t pid_ = -1;
};

} // namespace zubi::bench
