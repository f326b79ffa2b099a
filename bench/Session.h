// Session.h: what every game of a run shares, built once as main builds the game's pieces: the
// audio with its listener, the real clock, the two event steps under test, the observing step
// that the windows are wired to, and the strike sound player.
#pragma once

#include "bench/ObservedEventStep.h"
#include "bench/SpinningEventStep.h"
#include "bench/StrikeListener.h"
#include "sound/SdlAudioSystem.h"
#include "sound/SoundEffects.h"
#include "ui/QtPlatform.h"

namespace zubi::bench {

struct Session {
    Session() { audio.Device().SetObserver(&StrikeListener::Observe, &listener); }

    StrikeListener* Listener() { return &listener; }

    StrikeListener listener; // before audio: outlives the device that calls it
    SdlAudioSystem audio;
    SteadyMillisecondClock clock;
    QtEventStep quiet{clock};
    SpinningEventStep spinning;
    ObservedEventStep observed{quiet};
    SoundEffects effects{audio.Simple()};
};

} // namespace zubi::bench
