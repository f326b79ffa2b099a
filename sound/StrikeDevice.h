// StrikeDevice.h: the audio device of the simple sound call, open only while someone holds it;
// it closes on a helper thread once its voice has fallen silent.
#pragma once

#include "sound/AudioFormat.h"
#include "sound/StrikeVoice.h"

#include <SDL_audio.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace zubi {

// Holders are counted on the window thread only. Opening takes a few milliseconds and happens
// in Acquire; closing takes from tens of milliseconds to over a second, so it never runs there.
class StrikeDevice {
public:
    static constexpr std::chrono::milliseconds CloseDelay{2000};

    explicit StrikeDevice(const AudioFormat& wanted);
    ~StrikeDevice(); // stops the sound and closes at once
    StrikeDevice(const StrikeDevice&) = delete;
    StrikeDevice& operator=(const StrikeDevice&) = delete;

    // One holder more. The first one opens the device (after a close still running has
    // finished, or by keeping the device when that close has not begun). True when open; a
    // failed open is not tried again until every holder has let go.
    bool Acquire();
    // One holder fewer. The last one starts the close, which waits for the voice to fall silent
    // (a loop holds it open until it is stopped) and then for CloseDelay, during which Acquire
    // takes the open device back at once.
    void Release();
    // Waits for a close that has begun or is waiting; for tests and orderly shut-downs.
    void WaitForClose();

    bool IsOpen() const { return open_; } // meaningful while held
    // The format and buffer size of the open device, while held; empty when closed.
    const std::optional<AudioFormat>& Obtained() const { return obtained_; }
    StrikeVoice* Voice() { return voice_.get(); }
    // Passed on to every voice this device opens.
    void SetObserver(MixObserver observer, void* context);

private:
    bool Open();
    void Close(); // on whichever thread: the voice must already end its sleep
    void JoinCloser();
    static void Callback(void* self, Uint8* out, int length);

    const AudioFormat wanted_;
    int holders_ = 0;
    std::atomic<bool> open_{false}; // the closer clears it
    SDL_AudioDeviceID id_ = 0;
    std::optional<AudioFormat> obtained_;
    std::unique_ptr<StrikeVoice> voice_;
    std::thread closer_;
    MixObserver observer_ = nullptr;
    void* observerContext_ = nullptr;
};

} // namespace zubi
