// StrikeSound.h: the game's strike sound: a sound thread of its own that opens, plays and closes
// the device while the window thread only asks. Building it starts nothing.
#pragma once

#include "sound/StrikeOutput.h"

#include <memory>

namespace zubi {

// The device for each game: SDL's own when SDL_AUDIODRIVER names a driver; otherwise the sound
// server through libpulse when one takes the connection, and SDL's choice when none does. The
// thread runs from a game's start to two seconds after its last sound, so at the menu no audio
// thread runs and the server's sink may suspend.
class StrikeSound final : public StrikeOutput {
public:
    StrikeSound();
    // Ends the thread; one stuck in a driver's open is left to end with the process.
    ~StrikeSound() override;
    StrikeSound(const StrikeSound&) = delete;
    StrikeSound& operator=(const StrikeSound&) = delete;

    void Hold() override;
    void Release() override;
    void Strike() override;

    // Returns once the sound thread has closed the device and is ending, or after timeout; true
    // when it has. For tests and orderly shut-downs: the close it waits for can take seconds.
    bool WaitUntilClosed(int timeoutMs);

    struct Shared; // the mailbox and the thread's state, also owned by the thread

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace zubi
