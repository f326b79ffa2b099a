// StrikeVoice.h: the strike as SDL's audio thread mixes it, one copy at a time; the thread
// sleeps while nothing sounds instead of waking for every buffer.
#pragma once

#include "sound/WaveDecode.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace zubi {

class StrikeVoice {
public:
    // silence: the byte value of silence in the device's format; frameBytes: bytes per frame.
    StrikeVoice(uint8_t silence, size_t frameBytes);
    StrikeVoice(const StrikeVoice&) = delete;
    StrikeVoice& operator=(const StrikeVoice&) = delete;

    // Cuts what plays and, from the next buffer on, mixes leadFrames of silence and then sound
    // from its first byte; an empty sound only stops. Wakes the audio thread.
    void Play(VoiceSound sound, size_t leadFrames = 0);
    void Stop() { Play(nullptr); }

    // The audio thread's callback: fills length bytes. Once one whole silent buffer has gone
    // out, the next call sleeps until Play or EndSleeping. The caller holds SDL's device lock
    // meanwhile, so nobody may lock, pause or close that device before EndSleeping.
    void Fill(uint8_t* out, int length);
    // Fill never sleeps again, at once; for a close.
    void EndSleeping();

    // True when nothing sounds: the copy last played has been mixed to its end.
    bool Silent() const;

private:
    const uint8_t silence_;
    const size_t frameBytes_;
    mutable std::mutex mutex_;
    std::condition_variable woken_;
    VoiceSound sound_;
    size_t lead_ = 0; // bytes of silence still to mix before sound_
    size_t position_ = 0;
    bool silentSent_ = false; // a whole silent buffer has gone out since the sound ended
    bool ending_ = false;
};

} // namespace zubi
