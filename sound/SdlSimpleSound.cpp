// SdlSimpleSound.cpp: look the wave up in the cache, hand it to the voice; wait in SND_SYNC.
#include "sound/SdlSimpleSound.h"

#include "sound/NativePath.h"

namespace zubi {

SdlSimpleSound::SdlSimpleSound(StrikeDevice& device) : device_(device) {}

SdlSimpleSound::~SdlSimpleSound()
{
    if (device_.IsOpen() && device_.Voice())
        device_.Voice()->Stop();
}

void SdlSimpleSound::Hold(const std::string& name)
{
    if (device_.Acquire())
        cache_.Get(NativePath(name), *device_.Obtained());
}

void SdlSimpleSound::Release()
{
    device_.Release();
}

int32_t SdlSimpleSound::PlaySound(const std::string& name, uint32_t flags)
{
    struct Held {
        StrikeDevice& device;
        ~Held() { device.Release(); }
    };
    const bool open = device_.Acquire();
    Held held{device_};
    if (!open)
        return 0;
    // One voice: a new hit cuts the copy still playing instead of overlapping it, and the new
    // copy follows the cut in the same buffer.
    StrikeVoice& voice = *device_.Voice();
    VoiceSound sound = cache_.Get(NativePath(name), *device_.Obtained());
    if (!sound) {
        voice.Stop();
        return 0;
    }
    const bool async = (flags & SND_ASYNC) != 0;
    voice.Play(std::move(sound), async && (flags & SND_LOOP));
    if (!async)
        voice.WaitUntilSilent();
    return 1;
}

} // namespace zubi
