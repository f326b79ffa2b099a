// PipeWireStrike.cpp: one pw_loop iterated on the sound thread itself, with the mailbox's
// doorbell among its sources, so a letter and the server are waited for in one poll; no
// main-loop thread of PipeWire's runs beside it. The only thread PipeWire adds is its data
// thread, which lives with the stream (a game and two seconds after it) and wakes once a block.
//
// A hit hands the voice the strike and sends the server a round trip, whose answer says that
// the server still runs. The graph calls the stream's process on the data thread, which copies
// from the voice without waking the sound thread. The stream's format may be negotiated anew
// while it is active: the voice holds the frame size the data thread writes in, under its own
// lock, so a new format and a block in flight never meet.
#include "sound/PipeWireStrike.h"

#include "sound/StrikeStream.h"
#include "sound/StrikeVoice.h"

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <string>

namespace zubi {
namespace {

void StartPipeWire()
{
    static std::once_flag once;
    std::call_once(once, [] {
        pw_init(nullptr, nullptr);
        // The game reports no failure and logs nothing, also not from the library, unless the
        // player asks PipeWire for its log.
        const char* debug = std::getenv("PIPEWIRE_DEBUG");
        if (!debug || !*debug)
            pw_log_set_level(SPA_LOG_LEVEL_NONE);
    });
}

pw_properties* GameProperties()
{
    return pw_properties_new(PW_KEY_APP_NAME, "ZUBI叩き", PW_KEY_APP_ID, "zubi-tataki", PW_KEY_APP_ICON_NAME,
                             "zubi-tataki", nullptr);
}

class PipeWireStream final : public StrikeStream {
public:
    PipeWireStream() = default;
    ~PipeWireStream() override;
    PipeWireStream(const PipeWireStream&) = delete;
    PipeWireStream& operator=(const PipeWireStream&) = delete;

    Opened Open(int doorbell) override;
    News Wait(SoundClock::time_point until) override;
    AudioFormat Format() const override { return format_; }
    size_t LeadFrames() const override { return 0; } // active all along: a block starts it
    bool Play(const VoiceSound& sound, const StrikePlan& plan) override;
    void Stop() override { voice_.Stop(); }
    void Quiet() override {} // stays active: see the header

private:
    static void OnCoreInfo(void* self, const pw_core_info* info);
    static void OnCoreDone(void* self, uint32_t id, int seq);
    static void OnCoreError(void* self, uint32_t id, int seq, int res, const char* message);
    static void OnStreamState(void* self, pw_stream_state old, pw_stream_state state, const char* error);
    static void OnStreamParam(void* self, uint32_t id, const spa_pod* param);
    static void OnProcess(void* self);
    static void OnDoorbell(void*, int, uint32_t) {} // the wake is all it is for

    void OpenStream(uint32_t rate);
    void SetFormat(const spa_audio_info_raw& got);

    pw_loop* loop_ = nullptr;
    bool entered_ = false;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    spa_hook coreListener_{};
    pw_core_events coreEvents_{};
    pw_stream* stream_ = nullptr;
    spa_hook streamListener_{};
    pw_stream_events streamEvents_{};
    spa_source* doorbell_ = nullptr;
    News news_;
    bool ready_ = false;
    AudioFormat format_;
    int syncSeq_ = -1; // the round trip the server has not yet answered, if any
    StrikeVoice voice_;
    bool dataThreadNamed_ = false; // the data thread's own
};

PipeWireStream::~PipeWireStream()
{
    if (stream_) {
        spa_hook_remove(&streamListener_);
        pw_stream_destroy(stream_);
    }
    if (core_) {
        spa_hook_remove(&coreListener_);
        pw_core_disconnect(core_);
    }
    if (context_)
        pw_context_destroy(context_);
    if (loop_) {
        if (entered_)
            pw_loop_leave(loop_);
        if (doorbell_)
            pw_loop_destroy_source(loop_, doorbell_);
        pw_loop_destroy(loop_);
    }
}

StrikeStream::Opened PipeWireStream::Open(int doorbell)
{
    StartPipeWire();
    loop_ = pw_loop_new(nullptr);
    if (!loop_)
        return Opened::Failed;
    doorbell_ = pw_loop_add_io(loop_, doorbell, SPA_IO_IN, false, OnDoorbell, this);
    context_ = pw_context_new(loop_, GameProperties(), 0);
    if (!doorbell_ || !context_)
        return Opened::Failed;
    core_ = pw_context_connect(context_, nullptr, 0);
    if (!core_)
        return Opened::NoServer;
    coreEvents_.version = PW_VERSION_CORE_EVENTS;
    coreEvents_.info = OnCoreInfo;
    coreEvents_.done = OnCoreDone;
    coreEvents_.error = OnCoreError;
    pw_core_add_listener(core_, &coreListener_, &coreEvents_, this);
    pw_loop_enter(loop_);
    entered_ = true;
    return Opened::Yes;
}

StrikeStream::News PipeWireStream::Wait(SoundClock::time_point until)
{
    int timeout = -1;
    if (until != SoundClock::time_point::max()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - SoundClock::now());
        timeout = static_cast<int>(std::clamp<int64_t>(left.count(), 0, 1 << 30));
    }
    const int result = pw_loop_iterate(loop_, timeout);
    if (result < 0 && result != -EINTR)
        news_.failed = true;
    News news = news_;
    news_ = News{};
    news.playedOut = voice_.Silent();
    return news;
}

// The server's own description comes first: its graph's rate, which the stream takes, so that the
// strike is converted once when it is read, not at every block.
void PipeWireStream::OnCoreInfo(void* self, const pw_core_info* info)
{
    auto& s = *static_cast<PipeWireStream*>(self);
    if (s.stream_ || !info)
        return;
    const char* rate = info->props ? spa_dict_lookup(info->props, "default.clock.rate") : nullptr;
    const long value = rate ? std::strtol(rate, nullptr, 10) : 0;
    s.OpenStream(value >= 8000 && value <= 384000 ? static_cast<uint32_t>(value) : 48000);
}

void PipeWireStream::OnCoreDone(void* self, uint32_t id, int seq)
{
    auto& s = *static_cast<PipeWireStream*>(self);
    if (id == PW_ID_CORE && seq == s.syncSeq_) {
        s.syncSeq_ = -1;
        s.news_.answered = true;
    }
}

void PipeWireStream::OnCoreError(void* self, uint32_t id, int, int res, const char*)
{
    auto& s = *static_cast<PipeWireStream*>(self);
    // The connection itself: the server went away or refused us.
    if (id == PW_ID_CORE && res == -EPIPE)
        s.news_.failed = true;
}

void PipeWireStream::OpenStream(uint32_t rate)
{
    const std::string latency = std::to_string(PipeWireStrike::BlockFrames) + "/" + std::to_string(rate);
    pw_properties* properties = GameProperties();
    pw_properties_set(properties, PW_KEY_MEDIA_TYPE, "Audio");
    pw_properties_set(properties, PW_KEY_MEDIA_CATEGORY, "Playback");
    pw_properties_set(properties, PW_KEY_MEDIA_ROLE, "Game"); // what PipeWire calls libpulse's "game"
    pw_properties_set(properties, PW_KEY_MEDIA_NAME, "strike");
    pw_properties_set(properties, PW_KEY_NODE_NAME, "zubi-tataki");
    pw_properties_set(properties, PW_KEY_NODE_LATENCY, latency.c_str());
    stream_ = pw_stream_new(core_, "strike", properties);
    if (!stream_) {
        news_.failed = true;
        return;
    }
    streamEvents_.version = PW_VERSION_STREAM_EVENTS;
    streamEvents_.state_changed = OnStreamState;
    streamEvents_.param_changed = OnStreamParam;
    streamEvents_.process = OnProcess;
    pw_stream_add_listener(stream_, &streamListener_, &streamEvents_, this);

    uint8_t buffer[1024];
    spa_pod_builder builder{};
    spa_pod_builder_init(&builder, buffer, sizeof buffer);
    spa_audio_info_raw wanted{};
    wanted.format = SPA_AUDIO_FORMAT_S16;
    wanted.rate = rate;
    wanted.channels = 2;
    wanted.position[0] = SPA_AUDIO_CHANNEL_FL;
    wanted.position[1] = SPA_AUDIO_CHANNEL_FR;
    const spa_pod* params[1] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &wanted)};
    // One format offered, so it is the one the stream gets; it is set again when the server
    // says so.
    SetFormat(wanted);
    const auto flags = static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                                    PW_STREAM_FLAG_RT_PROCESS);
    if (pw_stream_connect(stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, params, 1) < 0)
        news_.failed = true;
}

void PipeWireStream::OnStreamParam(void* self, uint32_t id, const spa_pod* param)
{
    auto& s = *static_cast<PipeWireStream*>(self);
    if (id != SPA_PARAM_Format || !param)
        return;
    spa_audio_info_raw got{};
    if (spa_format_audio_raw_parse(param, &got) >= 0 && got.format == SPA_AUDIO_FORMAT_S16 && got.channels > 0 &&
        got.rate > 0)
        s.SetFormat(got);
}

void PipeWireStream::SetFormat(const spa_audio_info_raw& got)
{
    const AudioFormat format{static_cast<int>(got.rate), SampleFormat::S16, static_cast<int>(got.channels), 0};
    if (format == format_)
        return; // the same again: what plays goes on
    format_ = format;
    voice_.SetFormat(SilenceByte(format.sampleFormat), format.FrameBytes());
}

void PipeWireStream::OnStreamState(void* self, pw_stream_state, pw_stream_state state, const char*)
{
    auto& s = *static_cast<PipeWireStream*>(self);
    switch (state) {
    case PW_STREAM_STATE_ERROR:
        s.news_.failed = true;
        break;
    case PW_STREAM_STATE_UNCONNECTED:
        if (s.ready_)
            s.news_.failed = true; // the server took the stream away
        break;
    case PW_STREAM_STATE_PAUSED:
    case PW_STREAM_STATE_STREAMING:
        if (!s.ready_)
            s.ready_ = s.news_.ready = true;
        break;
    default:
        break;
    }
}

// On PipeWire's data thread.
void PipeWireStream::OnProcess(void* self)
{
    auto& s = *static_cast<PipeWireStream*>(self);
    if (!s.dataThreadNamed_) {
        // Told apart from the sound thread, whose name it took when it started.
        pthread_setname_np(pthread_self(), "zubi-sound-pw");
        s.dataThreadNamed_ = true;
    }
    pw_buffer* buffer = pw_stream_dequeue_buffer(s.stream_);
    if (!buffer)
        return;
    spa_data& data = buffer->buffer->datas[0];
    if (data.data) {
        const StrikeVoice::Filled filled =
            s.voice_.FillFrames(static_cast<uint8_t*>(data.data), data.maxsize, buffer->requested, SoundClock::now());
        data.chunk->offset = 0;
        data.chunk->stride = static_cast<int32_t>(filled.frameBytes);
        data.chunk->size = static_cast<uint32_t>(filled.bytes);
    }
    pw_stream_queue_buffer(s.stream_, buffer);
}

bool PipeWireStream::Play(const VoiceSound& sound, const StrikePlan& plan)
{
    voice_.Play(sound, plan.leadFrames, plan.startBy);
    if (syncSeq_ < 0)
        syncSeq_ = pw_core_sync(core_, PW_ID_CORE, 0);
    return true;
}

} // namespace

StrikeBackEnd::End PipeWireStrike::Serve(StrikeMailbox& mailbox, BeatFile& beat)
{
    PipeWireStream stream;
    return ServeStrikes(stream, mailbox, beat);
}

} // namespace zubi
