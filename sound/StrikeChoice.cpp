// StrikeChoice.cpp: the order of the strike's back ends, from the environment.
#include "sound/StrikeChoice.h"

#include "sound/PipeWireStrike.h"
#include "sound/PulseStrike.h"
#include "sound/SdlStrike.h"

#include <cstdlib>

namespace zubi {

StrikeBackEnds ChooseStrikeBackEnds()
{
    const auto sdl = [] { return std::make_unique<SdlStrike>(); };
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && *driver)
        return {sdl};
    return {[] { return std::make_unique<PipeWireStrike>(); }, [] { return std::make_unique<PulseStrike>(); }, sdl};
}

} // namespace zubi
