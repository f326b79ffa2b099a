// MonitorRecorder.cpp: a sample was rendered by the sink no later than the chunk that carried it
// arrived, so that arrival is the sample's time: an upper bound, by the recorder's own 2 ms and a
// pipe. The sink renders in blocks ahead of time and its clock drifts from ours by a few hundred
// ppm, so neither the place in the stream nor a start time of the whole recording would do.
// The strike reaches the null sink unconverted (16 bit, 44.1 kHz, full volume), so its samples
// are beat.wav's own; the left channel is compared.
#include "bench/MonitorRecorder.h"

#include "bench/Clock.h"
#include "tests/support/ChildProcess.h"

#include <SDL_audio.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace zubi::bench {
namespace {

constexpr int Quiet = 2;                    // a null sink's silence is 0; a float path may round
constexpr size_t SilenceFrames = 5 * 44;    // 5 ms
constexpr double LatestOnsetMs = 300;

// The smallest k for which the recording from `at` on equals beat from k on, over the rest of
// beat's frames; -1 when there is none.
int MissingFrames(const std::vector<int16_t>& rec, size_t at, const std::vector<int16_t>& beat)
{
    if (beat.empty() || at + beat.size() > rec.size())
        return -1;
    for (size_t k = 0; k < beat.size(); ++k) {
        bool same = true;
        for (size_t j = 0; same && j + k < beat.size(); ++j)
            same = std::abs(rec[at + j] - beat[k + j]) <= Quiet;
        if (same)
            return static_cast<int>(k);
    }
    return -1;
}

} // namespace

MonitorRecorder::~MonitorRecorder()
{
    Stop();
}

bool MonitorRecorder::Start(const std::string& address, const std::string& source)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    pid_ = child::Spawn({"parec", "-s", address, "-d", source, "--raw", "--format=s16le", "--channels=2",
                         "--rate=" + std::to_string(Rate), "--latency-msec=2"},
                        {}, fds[1]);
    ::close(fds[1]);
    if (pid_ <= 0) {
        ::close(fds[0]);
        return false;
    }
    fd_ = fds[0];
    reader_ = std::thread([this] { Read(fd_); });
    return true;
}

void MonitorRecorder::Stop()
{
    child::Stop(pid_);
    pid_ = -1;
    if (reader_.joinable())
        reader_.join();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void MonitorRecorder::Read(int fd)
{
    pthread_setname_np(pthread_self(), "bench-recorder");
    std::vector<uint8_t> carry;
    uint8_t buffer[8192];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        const int64_t now = NowNs();
        carry.insert(carry.end(), buffer, buffer + n);
        std::lock_guard lock(mutex_);
        size_t i = 0;
        for (; i + 3 < carry.size(); i += 4)
            left_.push_back(static_cast<int16_t>(carry[i] | (carry[i + 1] << 8)));
        carry.erase(carry.begin(), carry.begin() + static_cast<long>(i));
        chunks_.push_back({left_.size(), now});
    }
}

std::vector<Onset> MonitorRecorder::Onsets() const
{
    std::lock_guard lock(mutex_);
    std::vector<Onset> onsets;
    size_t quiet = 0;
    for (size_t i = 0; i < left_.size(); ++i) {
        if (std::abs(left_[i]) <= Quiet) {
            ++quiet;
            continue;
        }
        if (quiet >= SilenceFrames) {
            const auto chunk = std::lower_bound(chunks_.begin(), chunks_.end(), i + 1,
                                                [](const Chunk& c, size_t frame) { return c.endFrame < frame; });
            onsets.push_back({chunk->arrivalNs, MissingFrames(left_, i, beat_)});
        }
        quiet = 0;
    }
    return onsets;
}

std::vector<int16_t> BeatAttack(const std::string& wav, int frames)
{
    SDL_AudioSpec file{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    std::vector<int16_t> out;
    if (!SDL_LoadWAV(wav.c_str(), &file, &data, &bytes))
        return out;
    if (file.format == AUDIO_S16LSB && file.freq == MonitorRecorder::Rate) {
        const auto* samples = reinterpret_cast<const int16_t*>(data);
        const size_t available = bytes / 2 / file.channels;
        for (size_t i = 0; i < available && static_cast<int>(i) < frames; ++i)
            out.push_back(samples[i * file.channels]);
    }
    SDL_FreeWAV(data);
    return out;
}

std::vector<HeardStrike> StrikesHeard(const std::vector<Onset>& onsets, const std::vector<int64_t>& pressNs)
{
    std::vector<HeardStrike> found;
    for (size_t i = 0; i < pressNs.size(); ++i) {
        const auto next = std::lower_bound(onsets.begin(), onsets.end(), pressNs[i],
                                           [](const Onset& o, int64_t ns) { return o.ns < ns; });
        const bool beforeNextPress = i + 1 == pressNs.size() || (next != onsets.end() && next->ns < pressNs[i + 1]);
        if (next != onsets.end() && beforeNextPress && Ms(next->ns - pressNs[i]) <= LatestOnsetMs)
            found.push_back({Ms(next->ns - pressNs[i]), next->missingFrames});
    }
    return found;
}

} // namespace zubi::bench
