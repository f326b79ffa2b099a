// WakeCost.h: what one wake-up of a sleeping thread costs in CPU on this machine: the floor
// under every thread that sleeps and wakes, the game's loop and its audio thread alike.
#pragma once

namespace zubi::bench {

struct WakeCost {
    int periodMs = 0;
    double microsecondsPerWake = 0; // CPU the kernel accounts to the thread, per wake
    double cores = 0;               // the same at that period, in cores
};

// A fresh thread that only sleeps periodMs at a time, `wakes` times.
WakeCost MeasureWakeCost(int periodMs, int wakes);

} // namespace zubi::bench
