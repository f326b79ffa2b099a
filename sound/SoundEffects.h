// SoundEffects.h: the game's sound effects by number; effect 1, the strike, is the only one.
#pragma once

#include "core/Ports.h"
#include "sound/StrikeOutput.h"

namespace zubi {

class SoundEffects final : public EffectPlayer {
public:
    // Holds a reference only; the output outlives this object.
    explicit SoundEffects(StrikeOutput& strike);
    SoundEffects(const SoundEffects&) = delete;
    SoundEffects& operator=(const SoundEffects&) = delete;

    // Effect 1 starts the strike and returns at once while it sounds; any other n plays nothing.
    void PlayEffect(int n) override;
    void OpenForGame() override;
    void CloseAfterGame() override;

private:
    StrikeOutput& strike_;
};

} // namespace zubi
