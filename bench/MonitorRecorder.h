// MonitorRecorder.h: records the null sink's monitor through `parec` and finds, for each press,
// when the strike's first sample reached the sink.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace zubi::bench {

class MonitorRecorder {
public:
    MonitorRecorder() = default;
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    // Records source (mono, 16 bit, 44.1 kHz) from the server at address until Stop.
    bool Start(const std::string& address, const std::string& source);
    void Stop();

    // For each press (CLOCK_MONOTONIC ns), the milliseconds to the first sound after it that
    // followed at least 5 ms of silence; presses with no such sound within 300 ms are left out.
    std::vector<double> OnsetsAfter(const std::vector<int64_t>& pressNs) const;
    size_t Frames() const;

    static constexpr int Rate = 44100;

private:
    void Read(int fd);

    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<int16_t> samples_;
    struct Chunk {
        size_t endSample; // samples recorded up to and with this chunk
        int64_t arrivalNs;
    };
    std::vector<Chunk> chunks_;
    int64_t TimeOf(size_t sample) const; // by when the sink had rendered it, on our clock
};

} // namespace zubi::bench
