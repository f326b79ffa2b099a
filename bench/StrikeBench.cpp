// StrikeBench.cpp: the strike on PipeWire as a player hears it, for each way the game can play
// it there (PipeWire's own stream, libpulse through pipewire-pulse, SDL's own PipeWire driver),
// on the graph alone and with another program playing: press → heard from a native capture of
// the null sink, every strike whole or not, and the CPU of the strike's process and of
// PipeWire's processes. Rounds interleave the six cases, so that a machine busy with other work
// weighs on all of them alike; the ratios to SDL's driver are taken within one run.
//
// The strike's process is this program run with --strike: the game's own StrikeSound, held as a
// game holds it, PlayEffect at about three presses a second, each press's time written out.
#include "bench/Clock.h"
#include "bench/NativeCapture.h"
#include "bench/Proc.h"
#include "tests/support/soundserver/PrivateSoundServer.h"
#include "bench/Stats.h"
#include "sound/StrikeSound.h"
#include "tests/support/ChildProcess.h"

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zubi::bench {
namespace {

void SleepMs(double ms)
{
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(ms * 1000)));
}

// The strike's process: a game of `seconds`, 2 s of hold before it, presses 280–390 ms apart.
int StrikeProcess(double seconds)
{
    StrikeSound sound{ChooseStrikeBackEnds()};
    sound.OpenForGame();
    SleepMs(2000); // the stream on the server, as before a game's first hit
    std::printf("measure %lld\n", static_cast<long long>(NowNs()));
    std::fflush(stdout);
    std::mt19937 random(7);
    const int64_t end = NowNs() + static_cast<int64_t>(seconds * 1e9);
    while (NowNs() < end) {
        std::printf("press %lld\n", static_cast<long long>(NowNs()));
        std::fflush(stdout);
        sound.PlayEffect(SoundEffect::Strike);
        SleepMs(280 + static_cast<double>(random() % 110));
    }
    SleepMs(300); // the last strike heard
    std::printf("done %lld\n", static_cast<long long>(NowNs()));
    std::fflush(stdout);
    sound.CloseAfterGame();
    sound.WaitUntilClosed(5000);
    return 0;
}

struct Way {
    const char* name;
    std::vector<std::string> env;
};

struct Figures {
    std::vector<double> heardMs;
    int presses = 0, heard = 0, whole = 0;
    double gameCpuS = 0, serverCpuS = 0, seconds = 0;
};

// One game of the strike's process on the server; with `busy` another program plays meanwhile.
void Round(Figures& f, const Way& way, bool busy, const PrivateSoundServer& server, NativeCapture& capture,
           const std::string& folder, const std::string& self, double seconds)
{
    pid_t other = -1;
    if (busy) {
        // A music player's stream: silence (zeros) at 1,024 frames a block, the graph's default.
        other = child::Spawn({"pw-play", "--latency=1024", "--target=" + server.Sink(), folder + "/quiet.wav"},
                             {"PATH=/usr/bin:/bin", "PIPEWIRE_RUNTIME_DIR=" + server.Folder(), "XDG_RUNTIME_DIR=" + server.Folder()});
        SleepMs(1500);
    }
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + folder, "PULSE_SERVER=" + server.Address(),
                                    "PIPEWIRE_RUNTIME_DIR=" + server.Folder(), "XDG_RUNTIME_DIR=" + server.Folder()};
    env.insert(env.end(), way.env.begin(), way.env.end());
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    const pid_t strike = child::Spawn({self, "--strike", std::to_string(seconds)}, env, fds[1], folder);
    ::close(fds[1]);
    std::vector<pid_t> serving = server.Processes();
    ThreadCpuMeter gameCpu({strike});
    ThreadCpuMeter serverCpu(serving);
    std::vector<int64_t> presses;
    int64_t measureNs = 0, doneNs = 0;
    FILE* out = ::fdopen(fds[0], "r");
    char line[128];
    while (out && std::fgets(line, sizeof line, out)) {
        long long ns = 0;
        if (std::sscanf(line, "measure %lld", &ns) == 1) {
            capture.Clear();
            gameCpu.Start();
            serverCpu.Start();
            measureNs = ns;
        } else if (std::sscanf(line, "press %lld", &ns) == 1) {
            presses.push_back(ns);
        } else if (std::sscanf(line, "done %lld", &ns) == 1) {
            f.gameCpuS += Seconds(gameCpu.Stop());
            f.serverCpuS += Seconds(serverCpu.Stop());
            doneNs = ns;
            break;
        }
    }
    const std::vector<HeardOnset> onsets = capture.Onsets();
    if (out)
        std::fclose(out);
    child::Stop(strike, std::chrono::seconds(6));
    child::Stop(other);
    if (doneNs == 0)
        return;
    f.seconds += static_cast<double>(doneNs - measureNs) / 1e9;
    // A sample is placed at the start of the cycle that handed it to the sink, and a press just
    // after a cycle's start can still be played in it, before the stream's turn in that cycle:
    // such a strike shows up to a cycle's work (well under CycleWork) before its press.
    constexpr int64_t CycleWork = 2'000'000;
    for (size_t p = 0; p < presses.size(); ++p) {
        ++f.presses;
        const int64_t next = p + 1 < presses.size() ? presses[p + 1] - CycleWork : presses[p] + 300'000'000;
        bool heard = false;
        for (const HeardOnset& o : onsets) {
            if (o.ns < presses[p] - CycleWork || o.ns >= next)
                continue;
            heard = true;
            ++f.heard;
            f.whole += o.whole;
            f.heardMs.push_back(Ms(o.ns - presses[p]));
            break;
        }
        if (!heard && std::getenv("ZUBI_BENCH_DEBUG")) {
            int64_t nearest = INT64_MAX;
            for (const HeardOnset& o : onsets)
                if (std::llabs(o.ns - presses[p]) < std::llabs(nearest))
                    nearest = o.ns - presses[p];
            std::fprintf(stderr, "%s: press %zu unheard; the nearest onset %.3f ms from it\n", way.name, p,
                         Ms(nearest));
        }
    }
}


// The capture's clock against PipeWire's own account of a playback: a stream of the benchmark's
// own at `block` frames writes a click at the start of one block in 40, noting when PipeWire
// says that block's first sample reaches the sink (the cycle's time plus the stream's delay to
// the device); the capture's onset of each click minus that is how late the capture places
// what is heard.
struct Clicker {
    pw_thread_loop* thread = nullptr;
    pw_stream* stream = nullptr;
    spa_hook listener{};
    pw_stream_events events{};
    std::mutex mutex;
    std::vector<int64_t> cycleNs, delayNs;
    int cycles = 0;
    static void OnProcess(void* self)
    {
        auto& c = *static_cast<Clicker*>(self);
        pw_buffer* buffer = pw_stream_dequeue_buffer(c.stream);
        if (!buffer)
            return;
        pw_time time{};
        pw_stream_get_time_n(c.stream, &time, sizeof time);
        spa_data& data = buffer->buffer->datas[0];
        const uint32_t frames = std::min<uint32_t>(buffer->requested ? buffer->requested : 256, data.maxsize / 4);
        auto* out = static_cast<int16_t*>(data.data);
        std::fill(out, out + 2 * frames, int16_t{0});
        if (++c.cycles % 40 == 0) {
            for (uint32_t i = 0; i < std::min<uint32_t>(frames, 64); ++i)
                out[2 * i] = out[2 * i + 1] = 12000;
            std::lock_guard lock(c.mutex);
            c.cycleNs.push_back(time.now);
            c.delayNs.push_back(time.rate.denom > 0 ? time.delay * 1'000'000'000LL * time.rate.num / time.rate.denom : 0);
        }
        data.chunk->offset = 0;
        data.chunk->stride = 4;
        data.chunk->size = frames * 4;
        pw_stream_queue_buffer(c.stream, buffer);
    }
};

int Calibrate(const PrivateSoundServer& server, NativeCapture& capture, int block, double seconds)
{
    Clicker c;
    c.thread = pw_thread_loop_new("bench-click", nullptr);
    pw_thread_loop_lock(c.thread);
    pw_thread_loop_start(c.thread);
    pw_context* context = pw_context_new(pw_thread_loop_get_loop(c.thread), nullptr, 0);
    pw_core* core = context ? pw_context_connect(context, nullptr, 0) : nullptr;
    if (!core) {
        pw_thread_loop_unlock(c.thread);
        std::fprintf(stderr, "zubi_strike_bench: no PipeWire for the clicks\n");
        return 2;
    }
    const std::string latency = std::to_string(block) + "/" + std::to_string(NativeCapture::Rate);
    c.stream = pw_stream_new(core, "bench-click",
                             pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback",
                                               PW_KEY_NODE_LATENCY, latency.c_str(), PW_KEY_TARGET_OBJECT,
                                               server.Sink().c_str(), nullptr));
    c.events.version = PW_VERSION_STREAM_EVENTS;
    c.events.process = Clicker::OnProcess;
    pw_stream_add_listener(c.stream, &c.listener, &c.events, &c);
    uint8_t buffer[1024];
    spa_pod_builder builder{};
    spa_pod_builder_init(&builder, buffer, sizeof buffer);
    spa_audio_info_raw wanted{};
    wanted.format = SPA_AUDIO_FORMAT_S16;
    wanted.rate = NativeCapture::Rate;
    wanted.channels = 2;
    wanted.position[0] = SPA_AUDIO_CHANNEL_FL;
    wanted.position[1] = SPA_AUDIO_CHANNEL_FR;
    const spa_pod* params[1] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &wanted)};
    capture.Clear();
    pw_stream_connect(c.stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                      static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                                   PW_STREAM_FLAG_RT_PROCESS),
                      params, 1);
    pw_thread_loop_unlock(c.thread);
    SleepMs(seconds * 1000);
    pw_thread_loop_lock(c.thread);
    pw_stream_destroy(c.stream);
    pw_core_disconnect(core);
    pw_thread_loop_unlock(c.thread);
    pw_thread_loop_stop(c.thread);
    pw_context_destroy(context);
    pw_thread_loop_destroy(c.thread);
    SleepMs(200);
    const std::vector<HeardOnset> onsets = capture.Onsets();
    std::vector<double> late, fromCycle, delays;
    for (size_t k = 0; k < c.cycleNs.size(); ++k) {
        const int64_t said = c.cycleNs[k] + c.delayNs[k];
        for (const HeardOnset& o : onsets)
            if (o.ns >= c.cycleNs[k] - 50'000'000 && o.ns < c.cycleNs[k] + 100'000'000) {
                late.push_back(Ms(o.ns - said));
                fromCycle.push_back(Ms(o.ns - c.cycleNs[k]));
                delays.push_back(Ms(c.delayNs[k]));
                break;
            }
    }
    const Summary l = Summarize(late), f = Summarize(fromCycle), d = Summarize(delays);
    std::printf("clicks at %d frames a block: %zu written, %zu heard; capture's onset - (cycle + the stream's delay) "
                "median %.2f ms (%.2f..%.2f); onset - cycle median %.2f ms; the stream's delay median %.2f ms\n",
                block, c.cycleNs.size(), late.size(), l.median, l.min, l.max, f.median, d.median);
    return 0;
}

void WriteQuietWave(const std::string& path, int seconds)
{
    std::ofstream out(path, std::ios::binary);
    const uint32_t data = static_cast<uint32_t>(seconds) * NativeCapture::Rate * 4;
    const auto le = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out << "RIFF";
    le(36 + data, 4);
    out << "WAVEfmt ";
    le(16, 4);
    le(1, 2);
    le(2, 2);
    le(NativeCapture::Rate, 4);
    le(NativeCapture::Rate * 4, 4);
    le(4, 2);
    le(16, 2);
    out << "data";
    le(data, 4);
    const std::vector<char> zeros(data, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

int Bench(int rounds, double seconds, int calibrateBlock)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    char base[] = "/tmp/zubi-strike-bench-XXXXXX";
    if (!::mkdtemp(base))
        return 2;
    const std::string folder = base;
    std::filesystem::copy_file(std::string(ZUBI_SOURCE_DIR) + "/assets/beat.wav", folder + "/beat.wav");
    WriteQuietWave(folder + "/quiet.wav", static_cast<int>(seconds) + 10);
    PrivateSoundServer server(ServerKind::PipeWire, "bench");
    if (!server.Start(folder + "/server")) {
        std::fprintf(stderr, "zubi_strike_bench: %s\n", server.Why().c_str());
        return 2;
    }
    NativeCapture capture(BeatSamples(folder + "/beat.wav"), server.Folder(), server.Sink());
    for (int i = 0; i < 100 && !capture.Running(); ++i)
        SleepMs(50);
    if (!capture.Running()) {
        std::fprintf(stderr, "zubi_strike_bench: the native capture of the sink does not run\n");
        return 2;
    }
    if (calibrateBlock > 0) {
        const int result = Calibrate(server, capture, calibrateBlock, seconds);
        std::filesystem::remove_all(folder);
        return result;
    }
    const std::vector<Way> ways = {
        {"PipeWire's own stream", {}},
        {"libpulse via pipewire-pulse", {"PIPEWIRE_REMOTE=zubi-bench-no-such-remote"}},
        {"SDL's PipeWire driver", {"SDL_AUDIODRIVER=pipewire"}},
    };
    std::vector<Figures> figures(ways.size() * 2);
    std::mt19937 random(11);
    const std::string loadBefore = LoadAverage();
    for (int r = 0; r < rounds; ++r) {
        std::vector<size_t> order(figures.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        for (size_t i : order) {
            const Way& way = ways[i / 2];
            const bool busy = i % 2 == 1;
            std::fprintf(stderr, "zubi_strike_bench: round %d of %d: %s, %s\n", r + 1, rounds, way.name,
                         busy ? "another program playing" : "graph idle");
            Round(figures[i], way, busy, server, capture, folder, self, seconds);
        }
    }
    std::printf("ZUBI strike benchmark on PipeWire (%s): %d interleaved rounds of %.0f s a case, load average %s before, %s after\n",
                server.Name().c_str(), rounds, seconds, loadBefore.c_str(), LoadAverage().c_str());
    std::printf("%-30s %-8s %7s %7s %9s %9s %9s %9s %9s %7s\n", "way", "graph", "presses", "heard", "whole",
                "median ms", "p99 ms", "game %", "server %", "÷ SDL");
    for (size_t i = 0; i < figures.size(); ++i) {
        const Figures& f = figures[i];
        const Figures& sdl = figures[4 + i % 2];
        const Summary s = Summarize(f.heardMs);
        const double total = f.seconds > 0 ? (f.gameCpuS + f.serverCpuS) / f.seconds : 0;
        const double sdlTotal = sdl.seconds > 0 ? (sdl.gameCpuS + sdl.serverCpuS) / sdl.seconds : 0;
        std::printf("%-30s %-8s %7d %7d %9d %9.1f %9.1f %9.3f %9.3f %7.2f\n", ways[i / 2].name, i % 2 ? "busy" : "idle",
                    f.presses, f.heard, f.whole, s.median, s.p99, f.seconds > 0 ? 100 * f.gameCpuS / f.seconds : 0,
                    f.seconds > 0 ? 100 * f.serverCpuS / f.seconds : 0, sdlTotal > 0 ? total / sdlTotal : 0);
    }
    std::filesystem::remove_all(folder);
    return 0;
}

} // namespace
} // namespace zubi::bench

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--strike") == 0)
        return zubi::bench::StrikeProcess(std::atof(argv[2]));
    int rounds = 3;
    double seconds = 10;
    int calibrateBlock = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::max(2.0, std::atof(argv[i + 1]));
        else if (std::strcmp(argv[i], "--calibrate") == 0)
            calibrateBlock = std::max(32, std::atoi(argv[i + 1]));
    }
    return zubi::bench::Bench(rounds, seconds, calibrateBlock);
}
