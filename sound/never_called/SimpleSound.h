// SimpleSound.h: the simple sound call that plays one wave file at a time, and its flags; the
// game does not call it.
#pragma once

#include <cstdint>
#include <string>

namespace zubi {

inline constexpr uint32_t SND_SYNC = 0;      // play once and return when the sound has ended
inline constexpr uint32_t SND_ASYNC = 1;     // return at once while the sound plays on
inline constexpr uint32_t SND_NODEFAULT = 2; // a file that cannot be played gives silence
inline constexpr uint32_t SND_LOOP = 8;      // with SND_ASYNC: repeat until the next call

class SimpleSound {
public:
    virtual ~SimpleSound() = default;
    // Stops the sound still playing, so that every call is heard from its start, then plays
    // name as flags ask. Returns non-zero when name plays, 0 when it cannot be played.
    virtual int32_t PlaySound(const std::string& name, uint32_t flags) = 0;
};

} // namespace zubi
