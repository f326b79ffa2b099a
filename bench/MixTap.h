// MixTap.h: the mixer's output of SDL's disk driver, which writes each buffer it has mixed to
// a file: here a pseudo-terminal that a thread of ours reads, noting when each buffer left the
// mixer and whether it carried sound.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zubi::bench {

class MixTap {
public:
    MixTap() = default;
    ~MixTap();
    MixTap(const MixTap&) = delete;
    MixTap& operator=(const MixTap&) = delete;

    // Opens the terminal and reads it from now on; bufferBytes is one mixer buffer's size.
    bool Open(int bufferBytes);
    // The variables with which a device opened now writes into the tap.
    std::vector<std::pair<const char*, std::string>> Environment() const;

    // For each press, ms to the first buffer with sound after it, before the next press.
    std::vector<double> LatenciesMs(const std::vector<int64_t>& pressNs) const;
    // Buffers read since the last call, and the mean time between two of them while sound played.
    long TakeBuffers();
    double PeriodMs() const;

private:
    void Read();

    std::string path_; // the terminal's side that the driver writes to
    int master_ = -1;
    int slave_ = -1;
    int bufferBytes_ = 0;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<int64_t> sounding_; // the buffers with sound, as they arrived
    long buffers_ = 0;
};

} // namespace zubi::bench
