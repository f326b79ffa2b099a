// StrikeVoice.h: the strike as a stream's data thread copies it out, one copy at a time, for
// every back end: a lead of silence, then the sound from its first byte, never begun later than
// it was told; silence where nothing sounds.
#pragma once

#include "sound/StrikeMailbox.h"
#include "sound/WaveDecode.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace zubi {

class StrikeVoice {
public:
    enum class WhenSilent {
        Returns, // each fill returns at once (a data thread that must not block)
        Sleeps,  // once one whole silent buffer has gone out, the next fill sleeps until a play
    };
    explicit StrikeVoice(WhenSilent whenSilent = WhenSilent::Returns);
    StrikeVoice(const StrikeVoice&) = delete;
    StrikeVoice& operator=(const StrikeVoice&) = delete;

    // The device's frame: its silence byte and size. Cuts what plays, which was in the old one.
    void SetFormat(uint8_t silence, size_t frameBytes);
    // Cuts what plays and, from the next fill on, gives leadFrames of silence and then sound
    // from its first byte; a fill after startBy that would begin it drops it instead. An empty
    // sound only stops. Wakes a sleeping fill.
    void Play(VoiceSound sound, size_t leadFrames, SoundClock::time_point startBy);
    void Stop() { Play(nullptr, 0, {}); }

    struct Filled {
        size_t bytes;      // written to out, whole frames
        size_t sounded;    // of them the lead's and the sound's, not silence after it
        size_t frameBytes; // the frame they were written in
    };
    // Fills `frames` frames (0: as many as capacity holds), within capacity bytes of out, at now.
    Filled FillFrames(uint8_t* out, size_t capacity, size_t frames, SoundClock::time_point now);
    // Fills exactly length bytes, as SDL's callback must. A sleeping voice (WhenSilent::Sleeps)
    // blocks here; its caller holds SDL's device lock meanwhile, so nobody may lock, pause or
    // close that device before EndSleeping.
    void Fill(uint8_t* out, int length, SoundClock::time_point now);
    // Fill never sleeps again, at once; for a close.
    void EndSleeping();

    // True when nothing sounds: the copy last played has been given out to its end, or dropped.
    bool Silent() const;

private:
    size_t FillLocked(uint8_t* out, size_t bytes, SoundClock::time_point now);

    const WhenSilent whenSilent_;
    mutable std::mutex mutex_;
    std::condition_variable woken_;
    uint8_t silence_ = 0;
    size_t frameBytes_ = 4;
    VoiceSound sound_;
    size_t lead_ = 0; // bytes of silence still to give before sound_
    size_t position_ = 0;
    bool started_ = false;
    SoundClock::time_point startBy_;
    bool silentSent_ = false; // a whole silent buffer has gone out since the sound ended
    bool ending_ = false;
};

} // namespace zubi
