// MixerSimpleSound.h: the simple sound call on the shared mixer's channel of its own, one wave at
// a time; the game does not call it.
#pragma once

#include "sound/never_called/MixerDevice.h"
#include "sound/never_called/SimpleSound.h"

#include <SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace zubi {

class MixerSimpleSound final : public SimpleSound {
public:
    explicit MixerSimpleSound(MixerDevice& mixer);
    ~MixerSimpleSound() override; // stops its sound
    MixerSimpleSound(const MixerSimpleSound&) = delete;
    MixerSimpleSound& operator=(const MixerSimpleSound&) = delete;

    // There is no system default sound here: a file that cannot be played gives silence in every
    // mode. SND_LOOP without SND_ASYNC plays once, since the call would never return. An
    // asynchronous play asked for while the device opens starts once it is open, unless it
    // would have ended by then; a synchronous one waits for the device, then for its sound.
    int32_t PlaySound(const std::string& name, uint32_t flags) override;

private:
    void Start(); // on the open device, with its lock held
    bool OwnChannelPlays() const;

    MixerDevice& mixer_;
    std::vector<uint8_t> file_; // of the play asked for, until it starts
    bool wanted_ = false;
    bool loop_ = false;
    std::chrono::steady_clock::time_point askedAt_;
    uint64_t plays_ = 0;  // calls so far
    uint64_t started_ = 0; // the call whose sound the channel got last
    Mix_Chunk* chunk_ = nullptr;
    uint64_t generation_ = 0; // of the open chunk_ was loaded for
};

} // namespace zubi
