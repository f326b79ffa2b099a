// StrikeSound.h: the game's sound effects, the strike the only one: a sound thread of its own
// opens, plays and closes the device while the window thread only asks. Building it starts
// nothing.
#pragma once

#include "core/Ports.h"
#include "sound/StrikeChoice.h"

#include <memory>

namespace zubi {

// The thread runs from a game's start to two seconds after its last sound, so at the menu no
// audio thread runs and the server's sink may suspend. Each game is served by the first of the
// back ends whose server answers.
class StrikeSound final : public EffectPlayer {
public:
    explicit StrikeSound(StrikeBackEnds backEnds);
    // Ends the thread; one stuck in a driver's open is left to end with the process.
    ~StrikeSound() override;
    StrikeSound(const StrikeSound&) = delete;
    StrikeSound& operator=(const StrikeSound&) = delete;

    // The strike starts from its first sample, cutting a copy still playing, with beat.wav as
    // it is now; a value outside the effects plays nothing. Returns at once.
    void PlayEffect(SoundEffect effect) override;
    // A game's loop runs: the device gets ready, so that a hit is heard at once. Until it is
    // ready the game is silent.
    void OpenForGame() override;
    // The loop has ended: the device may close once the last strike has sounded.
    void CloseAfterGame() override;

    // Returns once the sound thread has closed the device and is ending, or after timeout; true
    // when it has. For tests and orderly shut-downs: the close it waits for can take seconds.
    bool WaitUntilClosed(int timeoutMs);

    struct Shared; // the mailbox, the back ends and the thread's state, also owned by the thread

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace zubi
