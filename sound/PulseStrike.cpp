// PulseStrike.cpp: one libpulse main loop on the sound thread; the mailbox's doorbell is one of
// its file descriptors, so a letter and the server are waited for in the same poll.
//
// A hit: cork and flush the stream (the copy still playing is cut); when the server has
// answered the flush, the voice gives the whole strike after a lead of silence as long as the
// sink's latency, it is written in one piece with a tail of silence, and the stream uncorked. A
// stream that was silent loses up to the sink's latency from its start (PulseAudio mixes it in
// by rewinding the sink, whose monitor has already passed the rewound stretch on; PipeWire at
// times drops the first cycle): the lead is what is lost. pipewire-pulse reports the stream run
// dry while the last of what it was given is still in its graph: the tail is what the cork then
// cuts, not the strike's end. A flush answered too late leaves the voice nothing to give (the
// strike was not begun in time), and the stream stays corked.
#include "sound/PulseStrike.h"

#include "sound/StrikeStream.h"
#include "sound/StrikeVoice.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zubi {
namespace {

using std::chrono::microseconds;

// While corked the stream asks for this sink latency instead: a sink asked for a latency by a
// corked stream still renders in blocks of it, and an idle one may take long blocks. The short
// latency is asked for again before the next uncork; the sink then rewinds what it rendered
// ahead, silence of ours only.
constexpr microseconds RestingLatency{250000};
// The server asks for data after this much has played (see OpenStream).
constexpr microseconds RequestEvery{500000};

size_t FramesOf(pa_usec_t usec, const pa_sample_spec* format)
{
    return pa_usec_to_bytes(usec, format) / pa_frame_size(format);
}

class PulseStream final : public StrikeStream {
public:
    PulseStream() = default;
    ~PulseStream() override;
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    Opened Open(int doorbell) override;
    News Wait(SoundClock::time_point until) override;
    AudioFormat Format() const override { return format_; }
    size_t LeadFrames() const override { return leadFrames_; }
    bool Play(const VoiceSound& sound, const StrikePlan& plan) override;
    void Stop() override;
    void Quiet() override
    {
        if (!corked_)
            Cork();
    }

private:
    static void OnContext(pa_context* context, void* self);
    static void OnStream(pa_stream* stream, void* self);
    static void OnServerInfo(pa_context* context, const pa_server_info* info, void* self);
    static void OnTiming(pa_stream* stream, int success, void* self);
    static void OnDry(pa_stream* stream, void* self);
    static void OnFlushed(pa_stream* stream, int success, void* self);
    static void OnDoorbell(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void*) {} // a wake only

    void OpenStream();
    void StreamReady();
    void Cork();
    void Uncork();

    pa_mainloop* loop_ = nullptr;
    pa_mainloop_api* api_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_io_event* doorbell_ = nullptr;
    News news_;
    bool reached_ = false; // a server took the connection
    bool pipeWire_ = false;
    AudioFormat format_;
    size_t leadFrames_ = 0;
    bool corked_ = true;
    bool warming_ = false;     // the moment of silence at the start plays
    pa_buffer_attr playing_{}; // for a strike
    pa_buffer_attr resting_{}; // while corked
    bool rests_ = false;       // the resting attributes are asked for
    uint64_t flushesAsked_ = 0; // the hits' flushes, answered in the order they were sent
    uint64_t flushesDone_ = 0;
    size_t pending_ = 0; // bytes of the latest hit, its lead included, still to write
    StrikeVoice voice_;
    std::vector<uint8_t> block_; // what one write sends
};

PulseStream::~PulseStream()
{
    if (stream_) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    if (doorbell_)
        api_->io_free(doorbell_);
    if (loop_)
        pa_mainloop_free(loop_);
}

StrikeStream::Opened PulseStream::Open(int doorbell)
{
    loop_ = pa_mainloop_new();
    if (!loop_)
        return Opened::Failed;
    api_ = pa_mainloop_get_api(loop_);
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "ZUBI叩き");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "zubi-tataki");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "zubi-tataki");
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    context_ = pa_context_new_with_proplist(api_, nullptr, properties);
    pa_proplist_free(properties);
    if (!context_)
        return Opened::Failed;
    pa_context_set_state_callback(context_, OnContext, this);
    doorbell_ = api_->io_new(api_, doorbell, PA_IO_EVENT_INPUT, OnDoorbell, this);
    if (!doorbell_)
        return Opened::Failed;
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return Opened::NoServer;
    return Opened::Yes;
}

StrikeStream::News PulseStream::Wait(SoundClock::time_point until)
{
    int timeout = -1;
    if (until != SoundClock::time_point::max()) {
        const auto left = std::chrono::ceil<microseconds>(until - SoundClock::now());
        timeout = static_cast<int>(std::clamp<int64_t>(left.count(), 0, 1 << 30));
    }
    if (pa_mainloop_prepare(loop_, timeout) < 0 || pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0)
        news_.failed = true;
    const News news = news_;
    news_ = News{};
    return news;
}

void PulseStream::OnContext(pa_context* context, void* self)
{
    auto& s = *static_cast<PulseStream*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_AUTHORIZING:
        s.reached_ = true;
        break;
    case PA_CONTEXT_READY:
        s.OpenStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        (s.reached_ ? s.news_.failed : s.news_.noServer) = true;
        break;
    default:
        break;
    }
}

void PulseStream::OpenStream()
{
    pa_operation* info = pa_context_get_server_info(context_, OnServerInfo, this);
    if (info)
        pa_operation_unref(info);
    const pa_sample_spec asked{PA_SAMPLE_S16NE, 44100, 2};
    stream_ = pa_stream_new(context_, "strike", &asked, nullptr);
    if (!stream_) {
        news_.failed = true;
        return;
    }
    pa_stream_set_state_callback(stream_, OnStream, this);
    pa_stream_set_underflow_callback(stream_, OnDry, this);
    // With an adjusted latency the server sets the sink's latency to (tlength - 2 minreq) / 2,
    // so this asks for SinkLatency. The server asks for more data each time minreq bytes have
    // been played, also of a strike written whole: a minreq of a strike's length or more keeps
    // it from waking us while a strike plays.
    const auto attributes = [&](microseconds sinkLatency) {
        const uint32_t latency = static_cast<uint32_t>(pa_usec_to_bytes(sinkLatency.count(), &asked));
        const uint32_t minreq = static_cast<uint32_t>(pa_usec_to_bytes(RequestEvery.count(), &asked));
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = 2 * latency + 2 * minreq;
        attr.prebuf = static_cast<uint32_t>(pa_frame_size(&asked)); // after a flush, plays at the first frame
        attr.minreq = minreq;
        attr.fragsize = static_cast<uint32_t>(-1);
        return attr;
    };
    playing_ = attributes(PulseStrike::SinkLatency);
    resting_ = attributes(RestingLatency);
    const pa_buffer_attr attr = playing_;
    // The sink's own rate: the strike is converted once when it is read, not by the server at
    // every hit.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY | PA_STREAM_FIX_RATE);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0)
        news_.failed = true;
}

void PulseStream::OnServerInfo(pa_context*, const pa_server_info* info, void* self)
{
    auto& s = *static_cast<PulseStream*>(self);
    s.pipeWire_ = info && info->server_name && std::strstr(info->server_name, "PipeWire");
}

void PulseStream::OnStream(pa_stream* stream, void* self)
{
    auto& s = *static_cast<PulseStream*>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        s.StreamReady();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        s.news_.failed = true;
        break;
    default:
        break;
    }
}

void PulseStream::StreamReady()
{
    const pa_sample_spec* got = pa_stream_get_sample_spec(stream_);
    format_ = AudioFormat{static_cast<int>(got->rate), SampleFormat::S16, got->channels, 0};
    voice_.SetFormat(SilenceByte(format_.sampleFormat), pa_frame_size(got));
    leadFrames_ = FramesOf(PulseStrike::SinkLatency.count(), got);
    pa_operation* timing = pa_stream_update_timing_info(stream_, OnTiming, this);
    if (timing)
        pa_operation_unref(timing);
    news_.ready = true;
    // A moment of silence wakes a suspended sink now: a sink that has just resumed may take up
    // a stream late for a while, and the first hit should not be the one to wake it.
    block_.assign(leadFrames_ * format_.FrameBytes(), 0);
    pa_stream_write(stream_, block_.data(), block_.size(), nullptr, 0, PA_SEEK_RELATIVE);
    warming_ = true;
    Uncork();
}

void PulseStream::OnTiming(pa_stream* stream, int success, void* self)
{
    auto& s = *static_cast<PulseStream*>(self);
    const pa_timing_info* timing = success ? pa_stream_get_timing_info(stream) : nullptr;
    // A sink that cannot go as low as asked loses as much as its own latency.
    if (timing)
        s.leadFrames_ = std::max(s.leadFrames_, FramesOf(timing->configured_sink_usec, pa_stream_get_sample_spec(stream)));
}

// Corks and flushes; the answer to the flush writes the strike and uncorks. Corked first, so
// that a server that answers late does not play the new strike on a stream that was still
// playing the last one.
bool PulseStream::Play(const VoiceSound& sound, const StrikePlan& plan)
{
    voice_.Play(sound, plan.leadFrames, plan.startBy);
    pending_ = plan.leadFrames * format_.FrameBytes() + sound->size();
    warming_ = false;
    if (!corked_)
        Cork();
    if (rests_) {
        pa_operation* attr = pa_stream_set_buffer_attr(stream_, &playing_, nullptr, nullptr);
        if (attr)
            pa_operation_unref(attr);
        rests_ = false;
    }
    pa_operation* flush = pa_stream_flush(stream_, OnFlushed, this);
    if (!flush)
        return false;
    pa_operation_unref(flush);
    ++flushesAsked_;
    return true;
}

void PulseStream::OnFlushed(pa_stream*, int, void* self)
{
    auto& s = *static_cast<PulseStream*>(self);
    if (++s.flushesDone_ != s.flushesAsked_)
        return; // a later hit has flushed this one's strike away
    s.news_.answered = true;
    if (s.pending_ == 0)
        return;
    const size_t tail = s.leadFrames_ * s.format_.FrameBytes();
    s.block_.assign(s.pending_ + tail, 0);
    const StrikeVoice::Filled filled = s.voice_.FillFrames(s.block_.data(), s.pending_, 0, SoundClock::now());
    s.pending_ = 0;
    if (filled.sounded == 0)
        return; // begun too late: dropped, and it stays corked
    pa_stream_write(s.stream_, s.block_.data(), filled.bytes + tail, nullptr, 0, PA_SEEK_RELATIVE);
    s.Uncork();
}

void PulseStream::Stop()
{
    voice_.Stop();
    pending_ = 0;
    if (corked_)
        return;
    pa_operation* flush = pa_stream_flush(stream_, nullptr, nullptr);
    if (flush)
        pa_operation_unref(flush);
    Cork();
}

void PulseStream::Uncork()
{
    pa_operation* uncork = pa_stream_cork(stream_, 0, nullptr, nullptr);
    if (uncork)
        pa_operation_unref(uncork);
    corked_ = false;
}

void PulseStream::Cork()
{
    pa_operation* cork = pa_stream_cork(stream_, 1, nullptr, nullptr);
    if (cork)
        pa_operation_unref(cork);
    corked_ = true;
    // PipeWire runs its whole graph at the smallest latency asked for, and a change of it costs
    // more than the short blocks; a corked stream of its own asks for nothing.
    if (!rests_ && !pipeWire_) {
        pa_operation* attr = pa_stream_set_buffer_attr(stream_, &resting_, nullptr, nullptr);
        if (attr)
            pa_operation_unref(attr);
        rests_ = true;
    }
}

void PulseStream::OnDry(pa_stream*, void* self)
{
    auto& s = *static_cast<PulseStream*>(self);
    if (s.warming_) {
        s.warming_ = false;
        s.Cork();
        return;
    }
    if (!s.corked_)
        s.news_.playedOut = true;
}

} // namespace

StrikeBackEnd::End PulseStrike::Serve(StrikeMailbox& mailbox, BeatFile& beat)
{
    PulseStream stream;
    return ServeStrikes(stream, mailbox, beat);
}

} // namespace zubi
