// PrivateSoundServer.cpp: PulseAudio runs with -n (no default script), so only the modules named here
// load: the null sink, the native socket and the idle suspender that a desktop's server has.
// PipeWire runs its own configuration with its graph at the null sink's 44.1 kHz, so that the
// strike reaches the monitor unresampled, as it does on PulseAudio; WirePlumber suspends an
// idle sink after its usual 5 s.
#include "tests/support/soundserver/PrivateSoundServer.h"

#include "tests/support/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace zubi {
namespace {

// A trailing newline gives no extra empty line, and empty text gives no lines, so the callers'
// loops simply do not run when pactl failed.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

// Stops in reverse order of starting, the bus last because the others were started on it. Each
// process gets child::Stop's one second before SIGKILL; under PulseAudio bus_ is still -1, which
// Stop skips.
PrivateSoundServer::~PrivateSoundServer()
{
    Thaw(); // a stopped process would not end on SIGTERM
    for (auto p = serving_.rbegin(); p != serving_.rend(); ++p)
        child::Stop(*p);
    child::Stop(bus_);
}

// The servers' whole environment: Spawn replaces ours with a list that is not empty, so PATH has
// to be named here too. All paths derive from folder_, which must be set first.
std::vector<std::string> PrivateSoundServer::Environment() const
{
    return {"PATH=/usr/bin:/bin",
            "HOME=" + folder_,
            "XDG_RUNTIME_DIR=" + folder_,
            "XDG_CONFIG_HOME=" + folder_ + "/config",
            "XDG_STATE_HOME=" + folder_ + "/state",
            "XDG_DATA_HOME=" + folder_ + "/data",
            "PULSE_RUNTIME_PATH=" + folder_ + "/pulse",
            "PULSE_STATE_PATH=" + folder_ + "/state",
            "PIPEWIRE_RUNTIME_DIR=" + folder_,
            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + folder_ + "/bus",
            "DISABLE_RTKIT=1"};
}

std::string PrivateSoundServer::Address() const
{
    return "unix:" + folder_ + "/pulse/native";
}

// Sets why_ whenever it returns false. An answer is a `pactl info` that exits with 0; its text is
// not looked at.
bool PrivateSoundServer::WaitForAnswer(const char* what)
{
    // A minute, what a loaded two-core machine may need; a server that has ended fails at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        if (child::RunAndRead({"pactl", "-s", Address(), "info"}))
            return true;
        // With no time given, Ended looks once without sleeping, so this adds no delay to the
        // polling.
        for (pid_t pid : serving_)
            if (child::Ended(pid)) {
                why_ = std::string(what) + " ended at start";
                return false;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why_ = std::string(what) + " did not answer within a minute";
    return false;
}

bool PrivateSoundServer::Start(const std::string& folder)
{
    // Must come before Environment() and Address(), which build their paths from it.
    folder_ = folder;
    std::error_code error;
    std::filesystem::create_directories(folder + "/pulse", error);
    std::filesystem::create_directories(folder + "/config/pipewire/pipewire.conf.d", error);
    ::chmod(folder.c_str(), 0700);
    const std::vector<std::string> env = Environment();
    if (kind_ == ServerKind::PulseAudio) {
        // The sink is loaded on the command line, so an answering server needs no separate wait
        // for it. substr(5) cuts "unix:" off the address, as the module takes a bare path.
        serving_.push_back(child::Spawn(
            {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "-L", "module-null-sink sink_name=" + sink_ + " rate=44100 channels=2",
             "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + Address().substr(5),
             "-L", "module-suspend-on-idle timeout=1"},
            env));
        if (serving_.back() <= 0) {
            why_ = "pulseaudio could not be started (package pulseaudio)";
            return false;
        }
        return WaitForAnswer("pulseaudio");
    }
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // pipewire starts and reads it.
    std::ofstream(folder + "/config/pipewire/pipewire.conf.d/rate.conf")
        << "context.properties = { default.clock.rate = 44100 default.clock.allowed-rates = [ 44100 ] }\n";
    // Bus, pipewire, then its clients: each wait gives the socket file up to 100 x 20 ms, about 2
    // s, to appear. Running out is not an error here; WaitForAnswer decides in the end.
    bus_ = child::Spawn({"dbus-daemon", "--session", "--nofork", "--address=unix:path=" + folder + "/bus"}, env);
    for (int i = 0; i < 100 && !std::filesystem::exists(folder + "/bus"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    serving_.push_back(child::Spawn({"pipewire"}, env));
    for (int i = 0; i < 100 && !std::filesystem::exists(folder + "/pipewire-0"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    serving_.push_back(child::Spawn({"wireplumber"}, env));
    serving_.push_back(child::Spawn({"pipewire-pulse"}, env));
    for (pid_t pid : serving_)
        if (pid <= 0) {
            why_ = "PipeWire could not be started (packages pipewire, wireplumber, pipewire-pulse, dbus)";
            return false;
        }
    if (!WaitForAnswer("pipewire-pulse"))
        return false;
    // Both results are ignored: the loop below judges by whether the sink is listed.
    child::RunAndRead({"pactl", "-s", Address(), "load-module", "module-null-sink",
                       "sink_name=" + sink_, "rate=44100", "channels=2"});
    child::RunAndRead({"pactl", "-s", Address(), "set-default-sink", sink_});
    const auto sinkDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < sinkDeadline) {
        if (SinkState() != "?")
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why_ = "PipeWire took no null sink";
    return false;
}

// The prefix is 13 characters long, so "Server Name: pulseaudio" gives "pulseaudio"; "?" when
// pactl fails or has no such line.
std::string PrivateSoundServer::Name() const
{
    for (const std::string& line : Lines(child::RunAndRead({"pactl", "-s", Address(), "info"}).value_or("")))
        if (line.rfind("Server Name: ", 0) == 0)
            return line.substr(13);
    return "?";
}

std::string PrivateSoundServer::SinkState() const
{
    for (const std::string& line : Lines(child::RunAndRead({"pactl", "-s", Address(), "list", "sinks", "short"}).value_or(""))) {
        // Splits at white space, the sample specification making three fields: "1 zubi
        // module-null-sink.c s16le 2ch 44100Hz IDLE" gives IDLE. A line with fewer than seven
        // fields leaves state empty and is passed over.
        std::istringstream fields(line);
        std::string index, name, driver, sampleFormat, channels, rate, state;
        fields >> index >> name >> driver >> sampleFormat >> channels >> rate >> state;
        if (name == sink_ && !state.empty())
            return state;
    }
    return "?";
}

std::vector<std::string> PrivateSoundServer::Streams() const
{
    // Each sink input's block: its media name and the client's application name.
    std::vector<std::string> streams;
    for (const std::string& line : Lines(child::RunAndRead({"pactl", "-s", Address(), "list", "sink-inputs"}).value_or(""))) {
        // A header opens a new entry, and the properties after it are added to the last one; lines
        // before the first header are dropped.
        if (line.rfind("Sink Input #", 0) == 0)
            streams.emplace_back();
        const auto equals = line.find(" = ");
        if (streams.empty() || equals == std::string::npos)
            continue;
        // The key without its indentation: for two tabs and `media.name = "strike"`, equals is 12
        // and the key is 10 characters from 2. The value keeps its quotes, giving `media.name
        // "strike"`.
        const std::string key = line.substr(line.find_first_not_of(" \t"), equals - line.find_first_not_of(" \t"));
        if (key == "media.name" || key == "application.name")
            streams.back() += (streams.back().empty() ? "" : ", ") + key + " " + line.substr(equals + 3);
    }
    return streams;
}

// The bus keeps running. Queries through pactl have no time limit of their own, so one made now
// can hold the caller until Thaw.
void PrivateSoundServer::Freeze() const
{
    for (pid_t pid : serving_)
        ::kill(pid, SIGSTOP);
}

// SIGCONT leaves a running process as it is, so the destructor need not know whether Freeze was
// called.
void PrivateSoundServer::Thaw() const
{
    for (pid_t pid : serving_)
        ::kill(pid, SIGCONT);
}

} // namespace zubi
