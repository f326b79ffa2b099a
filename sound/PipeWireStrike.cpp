// PipeWireStrike.cpp: one pw_loop iterated on the sound thread itself, with the mailbox's
// doorbell and a timer among its sources, so a letter, the server and the next close are waited
// for in one poll; no main-loop thread of PipeWire's runs beside it. The only thread PipeWire
// adds is its data thread, which lives with the stream (a game and two seconds after it) and
// sleeps unless the graph schedules the stream.
//
// A hit: look at beat.wav, hand the voice the whole strike after a lead of silence as long as
// the block the node asks for (a stream just made active may lose the start of its first block,
// as PipeWire's PulseAudio server does) and make the stream active. The graph then calls
// the stream's process on PipeWire's data thread, which copies the strike out block by block
// without waking the sound thread. A server that stalls never plays a stale hit: a hit not begun
// StartLimit after it was asked for is dropped by the data thread, and while the server leaves a
// round trip unanswered for longer than StallLimit further hits are not even handed over. When
// the strike has played out the sound thread makes the stream inactive again, so that the graph
// schedules nothing for it until the next hit.
#include "sound/PipeWireStrike.h"

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <string>

namespace zubi {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// A round trip is answered within a fraction of a millisecond by a server that runs.
constexpr milliseconds StallLimit{100};
// A strike is looked at again this long after it should have ended, until it has.
constexpr milliseconds DryCheck{20};
// A strike that has not played out this long after its end (a server that stalled in it) is
// stopped anyway.
constexpr milliseconds StopAtLatest{1000};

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

timespec OnMonotonicClock(SoundClock::time_point t)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

// The strike as the data thread copies it out, one copy at a time. The lock is held only for a
// copy or a swap of pointers, never across a wait.
class Voice {
public:
    // Cuts what plays; from the next block on, leadBytes of silence and then sound.
    void Play(VoiceSound sound, size_t leadBytes, SoundClock::time_point asked)
    {
        std::lock_guard lock(mutex_);
        sound_ = std::move(sound);
        lead_ = leadBytes;
        position_ = 0;
        started_ = false;
        asked_ = asked;
    }
    void Stop() { Play(nullptr, 0, {}); }
    // The data thread's part: fills bytes of out, silence where nothing sounds.
    void Fill(uint8_t* out, size_t bytes, SoundClock::time_point now)
    {
        size_t filled = 0;
        {
            std::lock_guard lock(mutex_);
            if (sound_ && !started_ && now - asked_ > PipeWireStrike::StartLimit)
                sound_ = nullptr; // the graph came too late for this hit: dropped
            if (sound_) {
                started_ = true;
                const size_t lead = std::min(lead_, bytes);
                std::memset(out, 0, lead);
                lead_ -= lead;
                filled = lead;
                const size_t n = std::min(bytes - filled, sound_->size() - position_);
                std::memcpy(out + filled, sound_->data() + position_, n);
                filled += n;
                position_ += n;
                if (position_ == sound_->size())
                    sound_ = nullptr;
            }
        }
        std::memset(out + filled, 0, bytes - filled); // zeros: silence of signed samples
    }
    bool Silent() const
    {
        std::lock_guard lock(mutex_);
        return !sound_;
    }

private:
    mutable std::mutex mutex_;
    VoiceSound sound_;
    size_t lead_ = 0;
    size_t position_ = 0;
    bool started_ = false;
    SoundClock::time_point asked_;
};

class Session {
public:
    Session(StrikeMailbox& mailbox, BeatFile& beat) : mailbox_(mailbox), beat_(beat), hits_(mailbox.Read().strikes) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    StrikeBackEnd::End Run();

private:
    static void OnCoreInfo(void* self, const pw_core_info* info);
    static void OnCoreDone(void* self, uint32_t id, int seq);
    static void OnCoreError(void* self, uint32_t id, int seq, int res, const char* message);
    static void OnStreamState(void* self, pw_stream_state old, pw_stream_state state, const char* error);
    static void OnStreamParam(void* self, uint32_t id, const spa_pod* param);
    static void OnProcess(void* self);
    static void OnDoorbell(void* self, int fd, uint32_t mask);
    static void OnTimer(void* self, uint64_t expirations);

    void Finish(StrikeBackEnd::End end);
    void MaybeReady();
    void SetFormat(const spa_audio_info_raw& got);
    void OpenStream(uint32_t rate);
    void Strike(SoundClock::time_point now);
    void SetActive(bool active);
    void Schedule(SoundClock::time_point now);

    StrikeMailbox& mailbox_;
    BeatFile& beat_;
    NewHits hits_;
    pw_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    spa_hook coreListener_{};
    pw_core_events coreEvents_{};
    pw_stream* stream_ = nullptr;
    spa_hook streamListener_{};
    pw_stream_events streamEvents_{};
    spa_source* doorbell_ = nullptr;
    spa_source* timer_ = nullptr;
    bool done_ = false;
    StrikeBackEnd::End end_ = StrikeBackEnd::End::Failed;
    bool ready_ = false;
    AudioFormat format_;
    size_t frameBytes_ = 4; // read by the data thread, set before the stream is first active
    size_t leadFrames_ = 0;
    bool active_ = false;
    int syncSeq_ = -1;                  // the round trip the server has not yet answered, if any
    SoundClock::time_point syncSent_;   // when it was sent
    SoundClock::time_point soundEnd_;   // the latest hit's end, at the earliest
    Voice voice_;
    bool dataThreadNamed_ = false; // the data thread's own
};

Session::~Session()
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
        if (timer_)
            pw_loop_destroy_source(loop_, timer_);
        if (doorbell_)
            pw_loop_destroy_source(loop_, doorbell_);
        pw_loop_destroy(loop_);
    }
}

pw_properties* GameProperties()
{
    return pw_properties_new(PW_KEY_APP_NAME, "ZUBI叩き", PW_KEY_APP_ID, "zubi-tataki", PW_KEY_APP_ICON_NAME,
                             "zubi-tataki", nullptr);
}

StrikeBackEnd::End Session::Run()
{
    StartPipeWire();
    loop_ = pw_loop_new(nullptr);
    if (!loop_)
        return StrikeBackEnd::End::Failed;
    doorbell_ = pw_loop_add_io(loop_, mailbox_.Doorbell(), SPA_IO_IN, false, OnDoorbell, this);
    timer_ = pw_loop_add_timer(loop_, OnTimer, this);
    context_ = pw_context_new(loop_, GameProperties(), 0);
    if (!doorbell_ || !timer_ || !context_)
        return StrikeBackEnd::End::Failed;
    core_ = pw_context_connect(context_, nullptr, 0);
    if (!core_)
        return StrikeBackEnd::End::NoServer;
    coreEvents_.version = PW_VERSION_CORE_EVENTS;
    coreEvents_.info = OnCoreInfo;
    coreEvents_.done = OnCoreDone;
    coreEvents_.error = OnCoreError;
    pw_core_add_listener(core_, &coreListener_, &coreEvents_, this);
    pw_loop_enter(loop_);
    while (!done_) {
        const int result = pw_loop_iterate(loop_, -1);
        if (result < 0 && result != -EINTR)
            Finish(StrikeBackEnd::End::Failed);
    }
    pw_loop_leave(loop_);
    return end_;
}

void Session::Finish(StrikeBackEnd::End end)
{
    if (done_)
        return;
    end_ = end;
    done_ = true;
}

// The server's own description comes first: its graph's rate, which the stream takes, so that the
// strike is converted once when it is read, not at every block.
void Session::OnCoreInfo(void* self, const pw_core_info* info)
{
    auto& s = *static_cast<Session*>(self);
    if (s.stream_ || !info)
        return;
    const char* rate = info->props ? spa_dict_lookup(info->props, "default.clock.rate") : nullptr;
    const long value = rate ? std::strtol(rate, nullptr, 10) : 0;
    s.OpenStream(value >= 8000 && value <= 384000 ? static_cast<uint32_t>(value) : 48000);
}

void Session::OnCoreDone(void* self, uint32_t id, int seq)
{
    auto& s = *static_cast<Session*>(self);
    if (id == PW_ID_CORE && seq == s.syncSeq_)
        s.syncSeq_ = -1;
}

void Session::OnCoreError(void* self, uint32_t id, int, int res, const char*)
{
    auto& s = *static_cast<Session*>(self);
    // The connection itself: the server went away or refused us.
    if (id == PW_ID_CORE && res == -EPIPE)
        s.Finish(StrikeBackEnd::End::Failed);
}

void Session::OpenStream(uint32_t rate)
{
    // A block of NodeLatency at the graph's rate; the graph rounds it to its own block sizes.
    const auto blockFrames = static_cast<uint32_t>(rate * PipeWireStrike::NodeLatency.count() / 1'000'000);
    const uint32_t frames = std::max<uint32_t>(16, blockFrames);
    const std::string latency = std::to_string(frames) + "/" + std::to_string(rate);
    pw_properties* properties = GameProperties();
    pw_properties_set(properties, PW_KEY_MEDIA_TYPE, "Audio");
    pw_properties_set(properties, PW_KEY_MEDIA_CATEGORY, "Playback");
    pw_properties_set(properties, PW_KEY_MEDIA_ROLE, "Game"); // what PipeWire calls libpulse's "game"
    pw_properties_set(properties, PW_KEY_MEDIA_NAME, "strike");
    pw_properties_set(properties, PW_KEY_NODE_NAME, "zubi-tataki");
    pw_properties_set(properties, PW_KEY_NODE_LATENCY, latency.c_str());
    stream_ = pw_stream_new(core_, "strike", properties);
    if (!stream_) {
        Finish(StrikeBackEnd::End::Failed);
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
    // One format offered, so it is the one the stream gets (its links negotiate it only once the
    // stream is active).
    SetFormat(wanted);
    // Active at first: a moment of silence negotiates the links and wakes a suspended sink now,
    // since a sink that has just resumed may take a stream up late for a while and the first hit
    // should not be the one to wake it; once silent it is made inactive. process runs on the
    // data thread, which copies without waking the sound thread.
    const auto flags = static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                                    PW_STREAM_FLAG_RT_PROCESS);
    active_ = true;
    if (pw_stream_connect(stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, params, 1) < 0)
        Finish(StrikeBackEnd::End::Failed);
}

void Session::OnStreamParam(void* self, uint32_t id, const spa_pod* param)
{
    auto& s = *static_cast<Session*>(self);
    if (id != SPA_PARAM_Format || !param || !s.voice_.Silent())
        return;
    spa_audio_info_raw got{};
    if (spa_format_audio_raw_parse(param, &got) >= 0 && got.format == SPA_AUDIO_FORMAT_S16 && got.channels > 0 &&
        got.rate > 0)
        s.SetFormat(got);
}

void Session::SetFormat(const spa_audio_info_raw& got)
{
    format_ = AudioFormat{static_cast<int>(got.rate), AUDIO_S16SYS, static_cast<int>(got.channels), 0};
    frameBytes_ = 2u * got.channels;
    leadFrames_ = static_cast<size_t>(got.rate * PipeWireStrike::NodeLatency.count() / 1'000'000);
}

void Session::OnStreamState(void* self, pw_stream_state, pw_stream_state state, const char*)
{
    auto& s = *static_cast<Session*>(self);
    switch (state) {
    case PW_STREAM_STATE_ERROR:
        s.Finish(StrikeBackEnd::End::Failed);
        break;
    case PW_STREAM_STATE_UNCONNECTED:
        if (s.ready_)
            s.Finish(StrikeBackEnd::End::Failed); // the server took the stream away
        break;
    case PW_STREAM_STATE_PAUSED:
    case PW_STREAM_STATE_STREAMING:
        s.MaybeReady();
        break;
    default:
        break;
    }
}

// The stream is on the server: from now on a hit is played.
void Session::MaybeReady()
{
    if (ready_)
        return;
    hits_.Take(mailbox_.Read()); // those asked for while the stream opened are dropped
    beat_.Current(format_);      // read now, not at the first hit
    ready_ = true;
    soundEnd_ = SoundClock::now();
    Schedule(soundEnd_);
}

// On PipeWire's data thread.
void Session::OnProcess(void* self)
{
    auto& s = *static_cast<Session*>(self);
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
        size_t frames = data.maxsize / s.frameBytes_;
        if (buffer->requested > 0)
            frames = std::min<size_t>(frames, buffer->requested);
        const size_t bytes = frames * s.frameBytes_;
        s.voice_.Fill(static_cast<uint8_t*>(data.data), bytes, SoundClock::now());
        data.chunk->offset = 0;
        data.chunk->stride = static_cast<int32_t>(s.frameBytes_);
        data.chunk->size = static_cast<uint32_t>(bytes);
    }
    pw_stream_queue_buffer(s.stream_, buffer);
}

void Session::OnDoorbell(void* self, int, uint32_t)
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
    if (syncSeq_ >= 0 && now - syncSent_ > StallLimit)
        return; // the server does not answer: silence, rather than a hit played late
    const VoiceSound sound = beat_.Current(format_);
    if (!sound) {
        voice_.Stop();
        return;
    }
    const size_t frames = sound->size() / frameBytes_ + leadFrames_;
    voice_.Play(sound, leadFrames_ * frameBytes_, now);
    soundEnd_ = now + duration_cast<SoundClock::duration>(
                          std::chrono::duration<double>(static_cast<double>(frames) / format_.frequency));
    SetActive(true);
    if (syncSeq_ < 0) {
        syncSeq_ = pw_core_sync(core_, PW_ID_CORE, 0);
        syncSent_ = now;
    }
}

void Session::SetActive(bool active)
{
    if (active == active_)
        return;
    pw_stream_set_active(stream_, active);
    active_ = active;
}

void Session::OnTimer(void* self, uint64_t)
{
    auto& s = *static_cast<Session*>(self);
    const SoundClock::time_point now = SoundClock::now();
    if (s.active_ && now >= s.soundEnd_ && (s.voice_.Silent() || now >= s.soundEnd_ + StopAtLatest)) {
        s.voice_.Stop();
        s.SetActive(false);
    }
    if (TimeToClose(s.mailbox_.Read(), s.soundEnd_, now)) {
        s.Finish(StrikeBackEnd::End::Closed);
        return;
    }
    s.Schedule(now);
}

void Session::Schedule(SoundClock::time_point now)
{
    SoundClock::time_point next = SoundClock::time_point::max();
    if (active_)
        next = std::max(soundEnd_, now + DryCheck);
    const StrikeMailbox::Letters letters = mailbox_.Read();
    if (!letters.held)
        next = std::min(next, std::max(letters.released, soundEnd_) + CloseDelay);
    if (next == SoundClock::time_point::max()) {
        pw_loop_update_timer(loop_, timer_, nullptr, nullptr, false);
        return;
    }
    timespec at = OnMonotonicClock(next);
    pw_loop_update_timer(loop_, timer_, &at, nullptr, true);
}

} // namespace

StrikeBackEnd::End PipeWireStrike::Serve(StrikeMailbox& mailbox, BeatFile& beat)
{
    if (mailbox.Read().quit)
        return End::Quit;
    Session session(mailbox, beat);
    return session.Run();
}

} // namespace zubi
