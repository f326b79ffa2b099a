// Results.h: everything one benchmark run measured, gathered for the report.
#pragma once

#include "bench/SplashFigures.h"
#include "bench/Stats.h"
#include "bench/ThreadCpu.h"
#include "bench/WakeCost.h"

#include <string>
#include <vector>

namespace zubi::bench {

// One loop variant in one load condition, over its games.
struct LoopFigures {
    bool measured = false;
    Summary tickMs;
    Summary tickWorkMs;
    Summary tickLateMs; // start of each tick after the millisecond at which it fell due
    Summary labelMs;
    Summary strikeBufferMs;
    Summary probeLateMs; // the bare sleeper's late wakes beside the games
    double cpuSeconds = 0;
    double wallSeconds = 0;
    double CpuCores() const { return wallSeconds > 0 ? cpuSeconds / wallSeconds : 0; }
    // Without the benchmark's own input thread, which stands in for the display server.
    double GameCpuCores() const
    {
        double bench = 0;
        for (const ThreadCpu& t : threads)
            if (t.name == InjectorThreadName)
                bench += t.seconds;
        return wallSeconds > 0 ? (cpuSeconds - bench) / wallSeconds : 0;
    }
    double peakResidentMb = -1;
    std::vector<ThreadCpu> threads; // CPU seconds by thread name over the games
    double machineBusyCores = 0;    // all processes of the machine, on average
    double stealCores = 0;
    double loadCores = 0;  // the spinners
    double otherCores = 0; // the rest of the machine: neither this process nor the spinners
    int eventSteps = 0;
    int games = 0;
    int ticks = 0;
    int presses = 0;
    int hits = 0;
};

// The main window at the menu, no game running.
struct IdleFigures {
    bool measured = false;
    double seconds = 0;
    double processCores = 0; // every thread of the process
    std::vector<ThreadCpu> threads;
    std::vector<std::string> alive; // names of the threads alive at the end
    bool audioThread = false;       // one of them is SDL's or a sound library's
    std::string sinkState;          // on a sound server: its sink's state at the end
    double serverCores = -1;        // on a sound server: its CPU meanwhile
};

// The same game on a PulseAudio server of the benchmark's own.
struct ServerFigures {
    bool measured = false;
    std::string why; // when not measured
    std::string driver;
    int bufferFrames = 0;
    LoopFigures game;             // a plain game: CPU of the game and of the server
    double serverGameCores = 0;   // the server's CPU during that game
    Summary steadyBufferMs;       // its press to first mixed buffer, after its first seconds
    Summary gameStartBufferMs;    // the same in its first seconds, the sink just resumed
    LoopFigures recordedGame;     // a game while the sink's monitor is recorded
    Summary onsetMs;              // press to the strike's first sample in the sink, once the stream runs
    int onsetPresses = 0;         // timed presses of the recorded game after its first seconds
    Summary startOnsetMs;         // the same in the first seconds, while the sink takes up the stream
    int startPresses = 0;
    Summary startBufferMs;        // press to the first mixed buffer in those first seconds
    IdleFigures idle;             // at the menu after both games
};

struct Results {
    std::string mode; // quick, full
    std::string platform;
    std::string audioDriver; // empty: no audio device opened
    int audioFrequency = 0;
    int audioBufferFrames = 0;
    double audioPeriodMs = 0; // game time over the mixer passes in it
    std::string beatWave;
    int level = 0;
    int cores = 0;
    std::string cpuModel;
    LoopFigures projectIdle, spinIdle, projectLoaded, spinLoaded;
    int loadProcesses = 0;
    double loadCores = 0; // CPU the load generators burnt, in cores
    bool peakPerGame = false;
    WakeCost wakeCost; // of a bare thread on the idle machine, at the audio thread's pace
    SplashFigures splash;
    IdleFigures dummyIdle;  // at the menu with SDL's dummy driver
    ServerFigures pulse;
};

// The soak: many games in one window, with VmRSS after the first and after the last.
struct SoakResults {
    int games = 0;
    int pressEveryMs = 0;
    double residentAfterFirstMb = 0;
    double residentAfterLastMb = 0;
    double peakResidentMb = 0;
    LoopFigures loop;
};

} // namespace zubi::bench
