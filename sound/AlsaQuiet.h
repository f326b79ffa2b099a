// AlsaQuiet.h: keeps libasound from printing its errors, e.g. when the machine has no card.
#pragma once

namespace zubi {

// While an instance lives, ALSA's error messages go nowhere. Does nothing when libasound is
// not installed. SDL loads the same library, so its failed opens stay quiet too.
class AlsaQuiet {
public:
    AlsaQuiet();
    ~AlsaQuiet();
    AlsaQuiet(const AlsaQuiet&) = delete;
    AlsaQuiet& operator=(const AlsaQuiet&) = delete;

private:
    void* library_ = nullptr;
    void* setHandler_ = nullptr;
};

} // namespace zubi
