// SoundEffects.h: the strike sound, on the platform's simple sound call.
#pragma once

#include "core/Ports.h"
#include "sound/SimpleSound.h"

#include <cstdint>
#include <string>

namespace zubi {

class SoundEffects final : public EffectPlayer {
public:
    // Holds a reference only; the call outlives this object.
    explicit SoundEffects(SimpleSound& simple);
    SoundEffects(const SoundEffects&) = delete;
    SoundEffects& operator=(const SoundEffects&) = delete;

    // Effect 1 is the strike sound, started in the background; any other n plays nothing.
    void PlayEffect(int n) override;
    // The simple sound call is held from here to CloseAfterGame, with the strike sound read.
    void OpenForGame() override;
    void CloseAfterGame() override;

    // mode 0 loops in the background until the next sound call, mode > 0 plays once in the
    // background, mode < 0 plays once and returns when the sound has ended.
    int16_t PlayWave(const std::string& file, int16_t mode);

private:
    SimpleSound& simple_;
};

} // namespace zubi
