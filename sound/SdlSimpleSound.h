// SdlSimpleSound.h: the simple sound call on our own device and voice, one wave at a time.
#pragma once

#include "sound/SimpleSound.h"
#include "sound/StrikeDevice.h"
#include "sound/WaveCache.h"

namespace zubi {

class SdlSimpleSound final : public SimpleSound {
public:
    explicit SdlSimpleSound(StrikeDevice& device);
    ~SdlSimpleSound() override;
    SdlSimpleSound(const SdlSimpleSound&) = delete;
    SdlSimpleSound& operator=(const SdlSimpleSound&) = delete;

    // Starts the sound on the voice, so it is heard from the next buffer. There is no system
    // default sound here: a file that cannot be played gives silence in every mode. SND_LOOP
    // without SND_ASYNC plays once, since the call would never return. Outside a Hold the call
    // opens the device for itself, and it closes again when the sound has ended.
    int32_t PlaySound(const std::string& name, uint32_t flags) override;
    void Hold(const std::string& name) override;
    void Release() override;

    const WaveCache& Cache() const { return cache_; }

private:
    StrikeDevice& device_;
    WaveCache cache_;
};

} // namespace zubi
