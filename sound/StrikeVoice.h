// StrikeVoice.h: the one voice of the simple sound call, mixed on the audio thread, which
// sleeps while the voice is silent instead of waking for every buffer.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zubi {

// Sample bytes already in the device's format, shared with the cache that decoded them.
using VoiceSound = std::shared_ptr<const std::vector<uint8_t>>;

// Called on the audio thread with every buffer the voice has filled, for a benchmark's ear.
using MixObserver = void (*)(void* context, const uint8_t* buffer, int length);

class StrikeVoice {
public:
    // silence: the byte value of silence in the device's format; frameBytes: bytes per frame,
    // so that a loop never splits a frame.
    StrikeVoice(uint8_t silence, size_t frameBytes);
    StrikeVoice(const StrikeVoice&) = delete;
    StrikeVoice& operator=(const StrikeVoice&) = delete;

    // Cuts what plays and starts sound from its first byte in the next buffer; an empty sound
    // only stops. Wakes the audio thread.
    void Play(VoiceSound sound, bool loop);
    void Stop() { Play(nullptr, false); }
    // Returns when nothing plays any more: at once for a stopped voice, never for a loop.
    void WaitUntilSilent();

    // The audio thread's callback: fills length bytes. Once one whole silent buffer has gone
    // out, the next call sleeps until Play or EndSleeping. The caller holds SDL's device lock
    // meanwhile, so nobody may lock, pause or close that device before EndSleeping.
    void Fill(uint8_t* out, int length);

    // For the closing side. WaitToEnd blocks until the voice is silent, then for linger more,
    // and then commits to the end (Fill never sleeps again), or returns false when Interrupt
    // came first.
    bool WaitToEnd(std::chrono::milliseconds linger = std::chrono::milliseconds(0));
    void Interrupt();
    // Fill never sleeps again, at once; for a close that must not wait for the sound.
    void EndSleeping();

    void SetObserver(MixObserver observer, void* context);
    // Nothing sounds and the audio thread sleeps: all that was played has been mixed.
    bool Quiet() const;

private:
    bool Silent() const { return !sound_; }

    const uint8_t silence_;
    const size_t frameBytes_;
    mutable std::mutex mutex_;
    std::condition_variable changed_; // both sides wait on it
    VoiceSound sound_;
    size_t position_ = 0;
    bool loop_ = false;
    bool silentSent_ = false; // a whole silent buffer has gone out since the sound ended
    bool sleeping_ = false;
    bool ending_ = false;
    bool interrupted_ = false;
    MixObserver observer_ = nullptr;
    void* observerContext_ = nullptr;
};

} // namespace zubi
