// PrivateSoundServer.h: a sound server of a test's or the benchmark's own in a private runtime
// folder with one null sink whose monitor can be recorded: Debian's PulseAudio, or PipeWire with
// WirePlumber and pipewire-pulse (and a D-Bus of their own), which serves the same PulseAudio
// protocol. Never both in one folder; everything it started stops when the object goes. The one
// way the sound tests, the benchmark and (through zubi_sound_server) the end-to-end scripts
// start one.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace zubi {

enum class ServerKind { PulseAudio, PipeWire };

class PrivateSoundServer {
public:
    // sink: the null sink's name, also the default sink.
    PrivateSoundServer(ServerKind kind, std::string sink) : kind_(kind), sink_(std::move(sink)) {}
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Starts the server in folder (created 0700) and waits until its sink answers. False, with
    // Why, when it cannot.
    bool Start(const std::string& folder);
    const std::string& Why() const { return why_; }

    // What a client puts in PULSE_SERVER.
    std::string Address() const;
    // What a client puts in PIPEWIRE_RUNTIME_DIR: the folder of PipeWire's socket.
    const std::string& Folder() const { return folder_; }
    const std::string& Sink() const { return sink_; }
    // What `pactl info` calls the server, e.g. "PulseAudio (on PipeWire 0.3.65)".
    std::string Name() const;
    // The sink's state as the server reports it: RUNNING, IDLE or SUSPENDED; "?" when unknown.
    std::string SinkState() const;
    // The streams playing into the sink, each as the server describes its client.
    std::vector<std::string> Streams() const;

    // The processes that serve sound (not the D-Bus); SIGSTOP and SIGCONT go to all of them.
    const std::vector<pid_t>& Processes() const { return serving_; }
    void Freeze() const;
    void Thaw() const;

private:
    std::vector<std::string> Environment() const;
    bool WaitForAnswer(const char* what);

    ServerKind kind_;
    std::string sink_;
    std::string folder_;
    std::string why_;
    pid_t bus_ = -1;
    std::vector<pid_t> serving_;
};

} // namespace zubi
