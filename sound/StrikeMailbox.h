// StrikeMailbox.h: what the window thread asks of the sound thread: whether a game holds the
// sound, and the hits. Asking never waits; the sound thread is woken through a file descriptor
// it can poll beside a sound server's.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace zubi {

using SoundClock = std::chrono::steady_clock;

class StrikeMailbox {
public:
    StrikeMailbox();  // without a descriptor (out of them) nothing is ever woken: silence
    ~StrikeMailbox();
    StrikeMailbox(const StrikeMailbox&) = delete;
    StrikeMailbox& operator=(const StrikeMailbox&) = delete;

    // The window thread's side.
    void Hold(bool held);
    void Strike();
    void Quit();

    // The sound thread's side.
    struct Letters {
        bool held = false;
        bool quit = false;
        uint64_t strikes = 0;            // hits asked for so far
        SoundClock::time_point released; // when the hold last ended
    };
    Letters Read() const;
    int Doorbell() const { return doorbell_; } // readable after a letter
    void Answer();                              // empties the doorbell
    // Waits for a letter, at most timeout; for a thread that has nothing else to poll.
    void WaitForLetter(std::chrono::milliseconds timeout) const;

private:
    void Ring();
    static int64_t Ticks(SoundClock::time_point t) { return t.time_since_epoch().count(); }

    int doorbell_ = -1;
    std::atomic<bool> held_{false};
    std::atomic<bool> quit_{false};
    std::atomic<uint64_t> strikes_{0};
    std::atomic<int64_t> released_{0};
};

} // namespace zubi
