// StrikeChoice.h: the ways a machine may play the strike, in the order the sound thread tries
// them for each game; the program's composition root chooses them and hands them on.
#pragma once

#include "sound/StrikeBackEnd.h"

#include <functional>
#include <memory>
#include <vector>

namespace zubi {

// Makes one back end for one game's try.
using StrikeBackEndMaker = std::function<std::unique_ptr<StrikeBackEnd>()>;
// Tried in order for each game: a back end whose server does not answer (End::NoServer) hands
// the game to the next.
using StrikeBackEnds = std::vector<StrikeBackEndMaker>;

// SDL alone when SDL_AUDIODRIVER names a driver (the player's own choice); otherwise PipeWire's
// own stream when a PipeWire server answers, libpulse when a PulseAudio server does, and SDL's
// choice (ALSA) when neither does. Whether a server answers is found out on the sound thread at
// each game, so that this call waits for nothing.
StrikeBackEnds ChooseStrikeBackEnds();

} // namespace zubi
