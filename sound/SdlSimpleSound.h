// SdlSimpleSound.h: the simple sound call on SDL_mixer, one wave at a time on a reserved channel.
#pragma once

#include "sound/SimpleSound.h"
#include "sound/WaveCache.h"

namespace zubi {

class SdlSimpleSound final : public SimpleSound {
public:
    // mixerOpen false: every call is a silent no-op.
    explicit SdlSimpleSound(bool mixerOpen);
    ~SdlSimpleSound() override;
    SdlSimpleSound(const SdlSimpleSound&) = delete;
    SdlSimpleSound& operator=(const SdlSimpleSound&) = delete;

    // Starts the sound directly on the mixer, so it is heard from the next mixer pass. There is
    // no system default sound here: a file that cannot be played gives silence in every mode.
    // SND_LOOP without SND_ASYNC plays once, since the call would never return.
    int32_t PlaySound(const std::string& name, uint32_t flags) override;

private:
    bool open_;
    WaveCache cache_;
};

} // namespace zubi
