// NativeCapture.cpp: a pw_thread_loop of its own; the capture follows the sink, so a block's
// first sample is the sink's first sample of the cycle before the one that started at the
// graph's clock (pw_time.now), and sample i of it lies i / rate later. parec through pipewire-pulse would keep
// the graph at its own small block and add a hop; a passive stream without a latency changes
// neither the graph's block nor when it runs.
#include "bench/NativeCapture.h"

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zubi::bench {
namespace {

constexpr int Quiet = 2;                 // a float path may round silence to a step or two
constexpr size_t SilenceFrames = 5 * 44; // 5 ms

} // namespace

struct NativeCapture::Loop {
    pw_thread_loop* thread = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_stream* stream = nullptr;
    spa_hook listener{};
    pw_stream_events events{};
    bool streaming = false;
    mutable std::mutex mutex;
    std::vector<int16_t> left;
    struct Block {
        size_t firstFrame;
        int64_t ns; // the graph's clock at the cycle's start
    };
    std::vector<Block> blocks;

    static void OnState(void* self, pw_stream_state, pw_stream_state state, const char*)
    {
        // Linked to the sink; samples flow only while the graph runs (a passive stream does
        // not make it run).
        static_cast<Loop*>(self)->streaming = state == PW_STREAM_STATE_PAUSED || state == PW_STREAM_STATE_STREAMING;
    }
    static void OnProcess(void* self)
    {
        auto& l = *static_cast<Loop*>(self);
        pw_buffer* buffer = pw_stream_dequeue_buffer(l.stream);
        if (!buffer)
            return;
        pw_time time{};
        pw_stream_get_time_n(l.stream, &time, sizeof time);
        const spa_data& data = buffer->buffer->datas[0];
        if (data.data && data.chunk) {
            const auto* samples = static_cast<const int16_t*>(SPA_PTROFF(data.data, data.chunk->offset, void));
            const size_t frames = data.chunk->size / 4;
            std::lock_guard lock(l.mutex);
            // The sink drives the graph and is processed last in its cycle, so its monitor
            // reaches a follower in the next cycle: the block holds the cycle before this one,
            // which began a block's length before now (less the delay the stream reports). A
            // click a stream writes in a cycle is thus placed at that cycle's time, as PipeWire
            // accounts for it (zubi_strike_bench --calibrate).
            int64_t ns = time.now - static_cast<int64_t>(frames * 1'000'000'000ull / Rate);
            if (time.rate.denom > 0)
                ns -= time.delay * 1'000'000'000LL * time.rate.num / time.rate.denom;
            l.blocks.push_back({l.left.size(), ns});
            for (size_t i = 0; i < frames; ++i)
                l.left.push_back(samples[2 * i]);
        }
        pw_stream_queue_buffer(l.stream, buffer);
    }
};

NativeCapture::NativeCapture(std::vector<int16_t> beat, const std::string& runtimeDir, const std::string& sink)
    : beat_(std::move(beat)), loop_(std::make_unique<Loop>())
{
    ::setenv("PIPEWIRE_RUNTIME_DIR", runtimeDir.c_str(), 1); // the benchmark's server, not a session's
    pw_init(nullptr, nullptr);
    Loop& l = *loop_;
    l.thread = pw_thread_loop_new("bench-capture", nullptr);
    if (!l.thread)
        return;
    pw_thread_loop_lock(l.thread);
    pw_thread_loop_start(l.thread);
    l.context = pw_context_new(pw_thread_loop_get_loop(l.thread), nullptr, 0);
    l.core = l.context ? pw_context_connect(l.context, nullptr, 0) : nullptr;
    if (l.core) {
        pw_properties* props = pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Capture",
                                                 PW_KEY_STREAM_CAPTURE_SINK, "true", PW_KEY_TARGET_OBJECT,
                                                 sink.c_str(), PW_KEY_NODE_PASSIVE, "true", PW_KEY_NODE_NAME,
                                                 "bench-capture", nullptr);
        l.stream = pw_stream_new(l.core, "bench-capture", props);
    }
    if (l.stream) {
        l.events.version = PW_VERSION_STREAM_EVENTS;
        l.events.state_changed = Loop::OnState;
        l.events.process = Loop::OnProcess;
        pw_stream_add_listener(l.stream, &l.listener, &l.events, &l);
        uint8_t buffer[1024];
        spa_pod_builder builder{};
        spa_pod_builder_init(&builder, buffer, sizeof buffer);
        spa_audio_info_raw wanted{};
        wanted.format = SPA_AUDIO_FORMAT_S16;
        wanted.rate = Rate;
        wanted.channels = 2;
        wanted.position[0] = SPA_AUDIO_CHANNEL_FL;
        wanted.position[1] = SPA_AUDIO_CHANNEL_FR;
        const spa_pod* params[1] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &wanted)};
        pw_stream_connect(l.stream, PW_DIRECTION_INPUT, PW_ID_ANY,
                          static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                                       PW_STREAM_FLAG_RT_PROCESS),
                          params, 1);
    }
    pw_thread_loop_unlock(l.thread);
}

NativeCapture::~NativeCapture()
{
    Loop& l = *loop_;
    if (!l.thread)
        return;
    pw_thread_loop_lock(l.thread);
    if (l.stream)
        pw_stream_destroy(l.stream);
    if (l.core)
        pw_core_disconnect(l.core);
    pw_thread_loop_unlock(l.thread);
    pw_thread_loop_stop(l.thread);
    if (l.context)
        pw_context_destroy(l.context);
    pw_thread_loop_destroy(l.thread);
}

bool NativeCapture::Running() const
{
    std::lock_guard lock(loop_->mutex);
    return loop_->streaming;
}

void NativeCapture::Clear()
{
    std::lock_guard lock(loop_->mutex);
    loop_->left.clear();
    loop_->blocks.clear();
}

std::vector<HeardOnset> NativeCapture::Onsets() const
{
    std::vector<int16_t> rec;
    std::vector<Loop::Block> blocks;
    {
        std::lock_guard lock(loop_->mutex);
        rec = loop_->left;
        blocks = loop_->blocks;
    }
    std::vector<HeardOnset> onsets;
    size_t quiet = 0;
    size_t block = 0;
    for (size_t i = 0; i < rec.size(); ++i) {
        if (std::abs(rec[i]) <= Quiet) {
            ++quiet;
            continue;
        }
        const bool onset = quiet >= SilenceFrames;
        quiet = 0;
        if (!onset)
            continue;
        while (block + 1 < blocks.size() && blocks[block + 1].firstFrame <= i)
            ++block;
        HeardOnset o;
        o.ns = blocks[block].ns + static_cast<int64_t>((i - blocks[block].firstFrame) * 1'000'000'000ull / Rate);
        o.whole = i + beat_.size() <= rec.size() && !beat_.empty();
        for (size_t j = 0; o.whole && j < beat_.size(); ++j)
            o.whole = std::abs(rec[i + j] - beat_[j]) <= Quiet;
        // The strike's own first sample may be quiet: the onset is where it rises above silence.
        if (!o.whole) {
            size_t lead = 0;
            while (lead < beat_.size() && std::abs(beat_[lead]) <= Quiet)
                ++lead;
            if (i >= lead && i - lead + beat_.size() <= rec.size()) {
                o.whole = true;
                for (size_t j = 0; o.whole && j < beat_.size(); ++j)
                    o.whole = std::abs(rec[i - lead + j] - beat_[j]) <= Quiet;
            }
        }
        if (!o.whole && std::getenv("ZUBI_BENCH_DEBUG")) {
            size_t same = 0;
            while (i + same < rec.size() && same < beat_.size() && std::abs(rec[i + same] - beat_[same]) <= Quiet)
                ++same;
            std::fprintf(stderr, "onset at %zu: %zu of %zu frames as beat.wav; beat[0..3] %d %d %d rec %d %d %d\n", i, same,
                         beat_.size(), beat_[0], beat_[1], beat_[2], rec[i], rec[i + 1], rec[i + 2]);
        }
        onsets.push_back(o);
    }
    return onsets;
}

std::vector<int16_t> BeatSamples(const std::string& wav)
{
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0)
        return {};
    size_t at = 12;
    bool pcm16 = false;
    while (at + 8 <= bytes.size()) {
        uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
            uint16_t format = 0, channels = 0, bits = 0;
            uint32_t rate = 0;
            std::memcpy(&format, bytes.data() + at + 8, 2);
            std::memcpy(&channels, bytes.data() + at + 10, 2);
            std::memcpy(&rate, bytes.data() + at + 12, 4);
            std::memcpy(&bits, bytes.data() + at + 22, 2);
            pcm16 = format == 1 && channels == 1 && rate == NativeCapture::Rate && bits == 16;
        }
        if (bytes.compare(at, 4, "data") == 0 && pcm16) {
            const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            std::vector<int16_t> samples(n);
            std::memcpy(samples.data(), bytes.data() + at + 8, n * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

} // namespace zubi::bench
