// SoundEffects.h: the game's sound effects by name; the strike is the only one.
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

    // The strike starts and returns at once while it sounds; a value that names no effect plays
    // nothing.
    void PlayEffect(SoundEffect effect) override;
    void OpenForGame() override;
    void CloseAfterGame() override;

private:
    StrikeOutput& strike_;
};

} // namespace zubi
