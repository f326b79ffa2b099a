// PulseStrike.cpp: one libpulse main loop on the sound thread; the mailbox's doorbell is one of
// its file descriptors, so a letter and the server are waited for in the same poll.
//
// A hit: look at beat.wav; cork and flush the stream (the copy still playing is cut) and write
// the whole strike after a lead of silence as long as the sink's latency: a stream that was
// silent loses up to that much from its start (PulseAudio mixes it in by rewinding the sink,
// whose monitor has already passed the rewound stretch on; PipeWire at times drops the first
// cycle). The stream is uncorked only when the server has answered the flush, and only if it
// did so before the strike would have ended: a server that stalls and resumes late never plays
// a stale hit, and while a flush is unanswered further hits are dropped. When the stream has run
// dry the client corks it and, on PulseAudio, asks for a long latency, so that the server mixes
// nothing for it and its sink renders in long blocks until the next hit.
#include "sound/PulseStrike.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace zubi {
namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A flush is answered within a fraction of a millisecond by a server that runs.
constexpr milliseconds StallLimit{100};
// A stream that has not reported running dry this long after its strike ended is corked anyway.
constexpr milliseconds CorkAtLatest{1000};
// While corked the stream asks for this sink latency instead: a sink asked for a latency by a
// corked stream still renders in blocks of it, and an idle one may take long blocks. The short
// latency is asked for again before the next uncork; the sink then rewinds what it rendered
// ahead, silence of ours only.
constexpr microseconds RestingLatency{250000};
// The server asks for data after this much has played (see OpenStream).
constexpr microseconds RequestEvery{500000};
// A dry stream reported before this much of the strike can have played is the flush's, not the
// strike's.
constexpr milliseconds EarlyDry{20};

size_t FramesOf(pa_usec_t usec, const pa_sample_spec* format)
{
    return pa_usec_to_bytes(usec, format) / pa_frame_size(format);
}

pa_usec_t OnPulseClock(SoundClock::time_point t, SoundClock::time_point now)
{
    const auto ahead = std::max<int64_t>(0, duration_cast<microseconds>(t - now).count());
    return pa_rtclock_now() + static_cast<pa_usec_t>(ahead);
}

class Session {
public:
    Session(StrikeMailbox& mailbox, BeatFile& beat) : mailbox_(mailbox), beat_(beat), hits_(mailbox.Read().strikes) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    StrikeBackEnd::End Run();

private:
    static void OnContext(pa_context* context, void* self);
    static void OnStream(pa_stream* stream, void* self);
    static void OnServerInfo(pa_context* context, const pa_server_info* info, void* self);
    static void OnTiming(pa_stream* stream, int success, void* self);
    static void OnDry(pa_stream* stream, void* self);
    static void OnFlushed(pa_stream* stream, int success, void* self);
    static void OnDoorbell(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self);
    static void OnTimer(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self);

    void Finish(StrikeBackEnd::End end);
    void OpenStream();
    void StreamReady();
    void Strike(SoundClock::time_point now);
    void Play(const uint8_t* sound, size_t bytes, SoundClock::time_point now);
    void Cork();
    bool Unanswered() const { return flushesDone_ != flushesAsked_; }
    void Schedule(SoundClock::time_point now);

    StrikeMailbox& mailbox_;
    BeatFile& beat_;
    NewHits hits_;
    pa_mainloop* loop_ = nullptr;
    pa_mainloop_api* api_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_io_event* doorbell_ = nullptr;
    pa_time_event* timer_ = nullptr;
    bool done_ = false;
    StrikeBackEnd::End end_ = StrikeBackEnd::End::Failed;
    bool reached_ = false; // a server took the connection
    bool ready_ = false;
    bool pipeWire_ = false;
    AudioFormat format_;
    size_t frameBytes_ = 4;
    size_t leadFrames_ = 0;
    std::vector<uint8_t> lead_; // silence
    bool corked_ = true;
    pa_buffer_attr playing_{}; // for a strike
    pa_buffer_attr resting_{}; // while corked
    bool rests_ = false;       // the resting attributes are asked for
    uint64_t flushesAsked_ = 0; // the hits' flushes, answered in the order they were sent
    uint64_t flushesDone_ = 0;
    SoundClock::time_point firstUnanswered_; // when the oldest unanswered flush was sent
    SoundClock::time_point askedAt_;         // the latest hit
    SoundClock::duration length_{};          // of the latest hit, its lead included
    SoundClock::time_point soundEnd_;        // the latest hit's end, at the earliest
};

Session::~Session()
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
    if (timer_)
        api_->time_free(timer_);
    if (doorbell_)
        api_->io_free(doorbell_);
    if (loop_)
        pa_mainloop_free(loop_);
}

StrikeBackEnd::End Session::Run()
{
    loop_ = pa_mainloop_new();
    if (!loop_)
        return StrikeBackEnd::End::Failed;
    api_ = pa_mainloop_get_api(loop_);
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "ZUBI叩き");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "zubi-tataki");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "zubi-tataki");
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    context_ = pa_context_new_with_proplist(api_, nullptr, properties);
    pa_proplist_free(properties);
    if (!context_)
        return StrikeBackEnd::End::Failed;
    pa_context_set_state_callback(context_, OnContext, this);
    doorbell_ = api_->io_new(api_, mailbox_.Doorbell(), PA_IO_EVENT_INPUT, OnDoorbell, this);
    timer_ = pa_context_rttime_new(context_, PA_USEC_INVALID, OnTimer, this);
    if (!doorbell_ || !timer_)
        return StrikeBackEnd::End::Failed;
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return StrikeBackEnd::End::NoServer;
    while (!done_ && pa_mainloop_iterate(loop_, 1, nullptr) >= 0) {
    }
    return end_;
}

void Session::Finish(StrikeBackEnd::End end)
{
    if (done_)
        return;
    end_ = end;
    done_ = true;
}

void Session::OnContext(pa_context* context, void* self)
{
    auto& s = *static_cast<Session*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_AUTHORIZING:
        s.reached_ = true;
        break;
    case PA_CONTEXT_READY:
        s.OpenStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        s.Finish(s.reached_ ? StrikeBackEnd::End::Failed : StrikeBackEnd::End::NoServer);
        break;
    default:
        break;
    }
}

void Session::OpenStream()
{
    pa_operation* info = pa_context_get_server_info(context_, OnServerInfo, this);
    if (info)
        pa_operation_unref(info);
    const pa_sample_spec asked{PA_SAMPLE_S16NE, 44100, 2};
    stream_ = pa_stream_new(context_, "strike", &asked, nullptr);
    if (!stream_) {
        Finish(StrikeBackEnd::End::Failed);
        return;
    }
    pa_stream_set_state_callback(stream_, OnStream, this);
    pa_stream_set_underflow_callback(stream_, OnDry, this);
    // With an adjusted latency the server sets the sink's latency to (tlength - 2 minreq) / 2,
    // so this asks for SinkLatency. The server asks for more data each time minreq bytes have
    // been played, also of a strike written whole: a minreq of a strike's length or more keeps
    // it from waking us while a strike plays.
    const auto attributes = [&](std::chrono::microseconds sinkLatency) {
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
        Finish(StrikeBackEnd::End::Failed);
}

void Session::OnServerInfo(pa_context*, const pa_server_info* info, void* self)
{
    auto& s = *static_cast<Session*>(self);
    s.pipeWire_ = info && info->server_name && std::strstr(info->server_name, "PipeWire");
}

void Session::OnStream(pa_stream* stream, void* self)
{
    auto& s = *static_cast<Session*>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        s.StreamReady();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        s.Finish(StrikeBackEnd::End::Failed);
        break;
    default:
        break;
    }
}

void Session::StreamReady()
{
    const pa_sample_spec* got = pa_stream_get_sample_spec(stream_);
    format_ = AudioFormat{static_cast<int>(got->rate), AUDIO_S16SYS, got->channels, 0};
    frameBytes_ = pa_frame_size(got);
    leadFrames_ = FramesOf(PulseStrike::SinkLatency.count(), got);
    pa_operation* timing = pa_stream_update_timing_info(stream_, OnTiming, this);
    if (timing)
        pa_operation_unref(timing);
    hits_.Take(mailbox_.Read()); // those asked for while the stream opened are dropped
    beat_.Current(format_); // read now, not at the first hit
    ready_ = true;
    // A moment of silence wakes a suspended sink now: a sink that has just resumed may take up
    // a stream late for a while, and the first hit should not be the one to wake it.
    Play(nullptr, 0, SoundClock::now());
}

void Session::OnTiming(pa_stream* stream, int success, void* self)
{
    auto& s = *static_cast<Session*>(self);
    const pa_timing_info* timing = success ? pa_stream_get_timing_info(stream) : nullptr;
    // A sink that cannot go as low as asked loses as much as its own latency.
    if (timing)
        s.leadFrames_ = std::max(s.leadFrames_, FramesOf(timing->configured_sink_usec, pa_stream_get_sample_spec(stream)));
}

void Session::OnDoorbell(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* self)
{
    auto& s = *static_cast<Session*>(self);
    s.mailbox_.Answer();
    const StrikeMailbox::Letters letters = s.mailbox_.Read();
    const SoundClock::time_point now = SoundClock::now();
    if (letters.quit) {
        s.Finish(StrikeBackEnd::End::Quit);
        return;
    }
    if (s.hits_.Take(letters) && s.ready_)
        s.Strike(now);
    s.Schedule(now);
}

void Session::Strike(SoundClock::time_point now)
{
    if (Unanswered() && now - firstUnanswered_ > StallLimit)
        return; // the server does not answer: silence, rather than a hit played late
    const VoiceSound sound = beat_.Current(format_);
    if (!sound) {
        if (!corked_) {
            pa_operation_unref(pa_stream_flush(stream_, nullptr, nullptr));
            Cork();
        }
        return;
    }
    Play(sound->data(), sound->size(), now);
}

// Corks, flushes and writes the lead and sound (which may be empty); the answer to the flush
// uncorks. Corked first, so that a server that answers late does not play the new strike on a
// stream that was still playing the last one.
void Session::Play(const uint8_t* sound, size_t bytes, SoundClock::time_point now)
{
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
        return;
    pa_operation_unref(flush);
    if (!Unanswered())
        firstUnanswered_ = now;
    ++flushesAsked_;
    lead_.resize(std::max<size_t>(leadFrames_, 1) * frameBytes_); // zeros: silence of signed samples
    if (leadFrames_ > 0 || bytes == 0)
        pa_stream_write(stream_, lead_.data(), lead_.size(), nullptr, 0, PA_SEEK_RELATIVE);
    if (bytes > 0)
        pa_stream_write(stream_, sound, bytes, nullptr, 0, PA_SEEK_RELATIVE);
    askedAt_ = now;
    const double frames = static_cast<double>(bytes / frameBytes_ + std::max<size_t>(leadFrames_, 1));
    length_ = duration_cast<SoundClock::duration>(std::chrono::duration<double>(frames / format_.frequency));
}

void Session::OnFlushed(pa_stream* stream, int, void* self)
{
    auto& s = *static_cast<Session*>(self);
    if (++s.flushesDone_ != s.flushesAsked_)
        return; // a later hit has flushed this one's strike away
    const SoundClock::time_point now = SoundClock::now();
    if (now - s.askedAt_ > s.length_)
        return; // answered too late: the strike would have ended; it stays corked
    pa_operation* uncork = pa_stream_cork(stream, 0, nullptr, nullptr);
    if (uncork)
        pa_operation_unref(uncork);
    s.corked_ = false;
    s.soundEnd_ = now + s.length_;
    s.Schedule(now);
}

void Session::Cork()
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

void Session::OnDry(pa_stream*, void* self)
{
    auto& s = *static_cast<Session*>(self);
    if (!s.corked_ && SoundClock::now() >= s.soundEnd_ - EarlyDry)
        s.Cork();
}

void Session::OnTimer(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
{
    auto& s = *static_cast<Session*>(self);
    const SoundClock::time_point now = SoundClock::now();
    if (!s.corked_ && now >= s.soundEnd_ + CorkAtLatest)
        s.Cork();
    if (TimeToClose(s.mailbox_.Read(), s.soundEnd_, now)) {
        s.Finish(StrikeBackEnd::End::Closed);
        return;
    }
    s.Schedule(now);
}

void Session::Schedule(SoundClock::time_point now)
{
    SoundClock::time_point next = SoundClock::time_point::max();
    if (!corked_)
        next = soundEnd_ + CorkAtLatest;
    const StrikeMailbox::Letters letters = mailbox_.Read();
    if (!letters.held)
        next = std::min(next, std::max(letters.released, soundEnd_) + CloseDelay);
    pa_context_rttime_restart(context_, timer_, next == SoundClock::time_point::max() ? PA_USEC_INVALID : OnPulseClock(next, now));
}

} // namespace

StrikeBackEnd::End PulseStrike::Serve(StrikeMailbox& mailbox, BeatFile& beat)
{
    if (mailbox.Read().quit)
        return End::Quit;
    Session session(mailbox, beat);
    return session.Run();
}

} // namespace zubi
