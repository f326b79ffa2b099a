// MixTap.cpp: the driver writes through stdio, which holds a FIFO's or a file's output back
// until 4 KB have gathered, two buffers, but hands a terminal's on at every write of a whole
// buffer. The terminal is raw, so the bytes pass unchanged, and its writing side stays open here
// too, so a device's close is no hang-up. A silent 16-bit buffer is all zero bytes.
#include "bench/MixTap.h"

#include "bench/Clock.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace zubi::bench {

MixTap::~MixTap()
{
    if (master_ < 0)
        return;
    {
        std::lock_guard lock(mutex_);
        bufferBytes_ = 0; // the reader ends at its next read, which this byte wakes
    }
    [[maybe_unused]] const auto n = ::write(slave_, "", 1);
    reader_.join();
    ::close(slave_);
    ::close(master_);
}

bool MixTap::Open(int bufferBytes)
{
    bufferBytes_ = bufferBytes;
    char name[PATH_MAX] = {};
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0 ||
        (slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0) {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
        return false;
    }
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    path_ = name;
    reader_ = std::thread([this] { Read(); });
    return true;
}

std::vector<std::pair<const char*, std::string>> MixTap::Environment() const
{
    return {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", path_}};
}

void MixTap::Read()
{
    pthread_setname_np(pthread_self(), "bench-mixtap");
    std::vector<uint8_t> buffer;
    uint8_t chunk[4096];
    for (;;) {
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        const int64_t now = NowNs();
        std::lock_guard lock(mutex_);
        if (n <= 0 || bufferBytes_ == 0)
            return;
        buffer.insert(buffer.end(), chunk, chunk + n);
        for (; buffer.size() >= static_cast<size_t>(bufferBytes_); buffer.erase(buffer.begin(), buffer.begin() + bufferBytes_)) {
            ++buffers_;
            if (std::any_of(buffer.begin(), buffer.begin() + bufferBytes_, [](uint8_t b) { return b != 0; }))
                sounding_.push_back(now);
        }
    }
}

std::vector<double> MixTap::LatenciesMs(const std::vector<int64_t>& pressNs) const
{
    std::lock_guard lock(mutex_);
    std::vector<double> ms;
    for (size_t i = 0; i < pressNs.size(); ++i) {
        const auto next = std::lower_bound(sounding_.begin(), sounding_.end(), pressNs[i]);
        if (next != sounding_.end() && (i + 1 == pressNs.size() || *next < pressNs[i + 1]))
            ms.push_back(Ms(*next - pressNs[i]));
    }
    return ms;
}

long MixTap::TakeBuffers()
{
    std::lock_guard lock(mutex_);
    return std::exchange(buffers_, 0);
}

double MixTap::PeriodMs() const
{
    std::lock_guard lock(mutex_);
    double sum = 0;
    long gaps = 0;
    for (size_t i = 1; i < sounding_.size(); ++i) {
        const double ms = Ms(sounding_[i] - sounding_[i - 1]);
        if (ms < 100) { // within one strike
            sum += ms;
            ++gaps;
        }
    }
    return gaps ? sum / static_cast<double>(gaps) : 0;
}

} // namespace zubi::bench
