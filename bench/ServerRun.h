// ServerRun.h: the game at the menu and in play on a real sound server: a PulseAudio server of
// the benchmark's own with a null sink, whose monitor is recorded to time the strike's onset.
#pragma once

#include "bench/Results.h"

namespace zubi::bench {

struct Session;

// The main window sitting at the menu for `seconds`, after a second to settle: CPU by thread,
// the threads alive, and whether one of them is an audio thread.
IdleFigures MeasureIdle(Session& session, double seconds);

// Starts the server, plays one recorded and one plain game on it, then sits at the menu; the
// dummy driver is restored at the end. Not measured (with the reason) when no server starts.
ServerFigures RunOnPulseAudio(Session& session, const std::string& workDir);

} // namespace zubi::bench
