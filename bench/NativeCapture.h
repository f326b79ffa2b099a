// NativeCapture.h: the null sink's output as PipeWire's graph renders it, captured by a stream
// of the benchmark's own that asks the graph for nothing (passive, no latency of its own), each
// block stamped with the graph's clock; and the strikes found in it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zubi::bench {

struct HeardOnset {
    int64_t ns = 0;    // CLOCK_MONOTONIC: when the graph rendered the strike's first sample
    bool whole = false; // every frame of beat.wav, within 2 of a 16-bit step
};

class NativeCapture {
public:
    // beat: beat.wav's samples, mono 16 bit at Rate. runtimeDir: the server's PIPEWIRE_RUNTIME_DIR.
    NativeCapture(std::vector<int16_t> beat, const std::string& runtimeDir, const std::string& sink);
    ~NativeCapture();
    NativeCapture(const NativeCapture&) = delete;
    NativeCapture& operator=(const NativeCapture&) = delete;

    bool Running() const; // linked to the sink
    // Forgets what was captured so far.
    void Clear();
    // Every sound that followed at least 5 ms of silence, in order.
    std::vector<HeardOnset> Onsets() const;
    static constexpr int Rate = 44100;

    struct Loop;

private:
    std::vector<int16_t> beat_;
    std::unique_ptr<Loop> loop_;
};

// The strike's samples in a wave file (16-bit mono PCM at NativeCapture::Rate); empty otherwise.
std::vector<int16_t> BeatSamples(const std::string& wav);

} // namespace zubi::bench
