// MonitorRecorder.h: records the null sink's monitor through `parec` and finds in it every
// strike: when its first sample reached the sink, and whether its attack is whole.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace zubi::bench {

struct Onset {
    int64_t ns = 0;         // CLOCK_MONOTONIC: the chunk that carried its first sample arrived
    int missingFrames = -1; // frames of beat.wav's first 10 ms that did not arrive; -1: unlike it
};

class MonitorRecorder {
public:
    // beat: the strike sound's first samples, mono 16 bit at Rate.
    explicit MonitorRecorder(std::vector<int16_t> beat) : beat_(std::move(beat)) {}
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    // Records source (16 bit stereo at Rate) from the server at address until Stop.
    bool Start(const std::string& address, const std::string& source);
    void Stop();

    // Every sound that followed at least 5 ms of silence, in order.
    std::vector<Onset> Onsets() const;
    static constexpr int Rate = 44100;

private:
    void Read(int fd);

    std::vector<int16_t> beat_;
    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<int16_t> left_;
    struct Chunk {
        size_t endFrame; // frames recorded up to and with this chunk
        int64_t arrivalNs;
    };
    std::vector<Chunk> chunks_;
};

// beat.wav's first frames as 16-bit mono (its left channel) at the recorder's rate; empty when
// the file is not 16-bit PCM at that rate.
std::vector<int16_t> BeatAttack(const std::string& wav, int frames);

struct HeardStrike {
    double ms = 0;          // from the press
    int missingFrames = -1; // as Onset's
};
// For each press, the first onset after it and before the next press; presses with none
// within 300 ms are left out.
std::vector<HeardStrike> StrikesHeard(const std::vector<Onset>& onsets, const std::vector<int64_t>& pressNs);

} // namespace zubi::bench
