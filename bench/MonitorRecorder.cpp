// MonitorRecorder.cpp: a sample was rendered by the sink no later than the chunk that carried it
// arrived, so that arrival is the sample's time: an upper bound, by the recorder's own 2 ms and a
// pipe. The sink renders in blocks ahead of time and its clock drifts from ours by a few hundred
// ppm, so neither the place in the stream nor a start time of the whole recording would do.
#include "bench/MonitorRecorder.h"

#include "bench/ChildProcess.h"
#include "bench/Clock.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace zubi::bench {
namespace {

constexpr int Threshold = 64;              // above the dither of nothing: the strike is loud
constexpr size_t SilenceFrames = 5 * 44;   // 5 ms
constexpr double LatestOnsetMs = 300;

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
    pid_ = SpawnChild({"parec", "-s", address, "-d", source, "--raw", "--format=s16le", "--channels=1",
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
    if (pid_ > 0) {
        StopChild(pid_);
        pid_ = -1;
    }
    if (reader_.joinable())
        reader_.join();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void MonitorRecorder::Read(int fd)
{
    std::vector<uint8_t> carry;
    uint8_t buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        const int64_t now = NowNs();
        carry.insert(carry.end(), buffer, buffer + n);
        std::lock_guard lock(mutex_);
        size_t i = 0;
        for (; i + 1 < carry.size(); i += 2)
            samples_.push_back(static_cast<int16_t>(carry[i] | (carry[i + 1] << 8)));
        carry.erase(carry.begin(), carry.begin() + static_cast<long>(i));
        chunks_.push_back({samples_.size(), now});
    }
}

int64_t MonitorRecorder::TimeOf(size_t sample) const
{
    const auto chunk = std::lower_bound(chunks_.begin(), chunks_.end(), sample + 1,
                                        [](const Chunk& c, size_t s) { return c.endSample < s; });
    return chunk == chunks_.end() ? INT64_MAX : chunk->arrivalNs;
}

size_t MonitorRecorder::Frames() const
{
    std::lock_guard lock(mutex_);
    return samples_.size();
}

std::vector<double> MonitorRecorder::OnsetsAfter(const std::vector<int64_t>& pressNs) const
{
    std::lock_guard lock(mutex_);
    std::vector<int64_t> onsets;
    size_t quiet = 0;
    for (size_t i = 0; i < samples_.size(); ++i) {
        if (std::abs(samples_[i]) <= Threshold) {
            ++quiet;
            continue;
        }
        if (quiet >= SilenceFrames)
            onsets.push_back(TimeOf(i));
        quiet = 0;
    }
    std::vector<double> latencies;
    for (int64_t press : pressNs) {
        const auto next = std::lower_bound(onsets.begin(), onsets.end(), press);
        if (next != onsets.end() && Ms(*next - press) <= LatestOnsetMs)
            latencies.push_back(Ms(*next - press));
    }
    return latencies;
}

} // namespace zubi::bench
