// StrikeOutput.h: where the strike sound goes, as the window thread sees it: every call only
// asks, and returns at once.
#pragma once

namespace zubi {

class StrikeOutput {
public:
    virtual ~StrikeOutput() = default;
    // A game's loop runs: the device gets ready, so that a hit is heard at once. Until it is
    // ready the game is silent.
    virtual void Hold() = 0;
    // The loop has ended: the device may close once the last strike has sounded.
    virtual void Release() = 0;
    // The strike from its first sample, cutting a copy still playing; beat.wav as it is now.
    virtual void Strike() = 0;
};

} // namespace zubi
