// Results.h: everything one benchmark run measured, gathered for the report.
#pragma once

#include "bench/Proc.h"
#include "bench/SplashTimer.h"
#include "bench/Stats.h"
#include "bench/Sleeper.h"

#include <string>
#include <vector>

namespace zubi::bench {

// The benchmark's own threads, apart from the game's in the figures: the player at the display,
// the readers of the mixer's output and of the sink's monitor.
inline bool IsBenchThread(const std::string& name)
{
    return name.rfind("bench-", 0) == 0;
}

// The game's sound thread is zubi-sound; SDL names its device threads SDLAudioP<n> and its
// hot-plug threads SDLHotplug* and PulseHotplug; libpulse's event loop is threaded-ml; ALSA's
// would carry its name.
inline bool IsAudioThread(const std::string& name)
{
    return name == "zubi-sound" || name.rfind("SDL", 0) == 0 || name.rfind("Pulse", 0) == 0 || name == "threaded-ml" ||
           name.find("alsa") != std::string::npos;
}

// One loop variant of the main window in this process, in one load condition, over its games.
struct LoopFigures {
    bool measured = false;
    std::vector<double> tickMs;         // start of one tick to the start of the next
    std::vector<double> tickWorkMs;
    std::vector<double> tickLateMs;     // past the millisecond at which the tick fell due
    std::vector<double> labelMs;        // press to the score's pixels changed on the screen
    std::vector<double> strikeBufferMs; // press to the first mixed buffer with the strike
    std::vector<double> probeLateMs;    // the bare sleeper's late wakes beside the games
    std::vector<ThreadCpu> threads;
    double cpuSeconds = 0; // the whole process
    double wallSeconds = 0;
    double loadSeconds = 0;  // the spinners'
    double otherSeconds = 0; // the rest of the machine: neither this process nor the spinners
    double stealSeconds = 0; // taken by the hypervisor
    double peakResidentMb = -1;
    int eventSteps = 0;
    int ticks = 0;
    int presses = 0;
    int hits = 0;
    double CpuCores() const { return wallSeconds > 0 ? cpuSeconds / wallSeconds : 0; }
    double GameCpuCores() const // without the benchmark's threads
    {
        double bench = 0;
        for (const ThreadCpu& t : threads)
            bench += IsBenchThread(t.name) ? t.seconds : 0;
        return wallSeconds > 0 ? (cpuSeconds - bench) / wallSeconds : 0;
    }
};

// A game's main window at the menu, no game running.
struct IdleFigures {
    bool measured = false;
    double processCores = 0;
    std::vector<std::string> alive;   // the threads alive at the end
    bool audioThread = false;         // one of them is SDL's or a sound library's
    std::vector<std::string> streams; // on a sound server: the streams it plays meanwhile
    std::string sinkState;
    double serverCores = -1;
};

// A stalled server: every process of it stopped for 10 s across a resume or a start.
// -1: not measured; infinite: it never came.
struct StallFigures {
    std::string why; // when not measured
    double longestTickMs = -1; // on the screen, from the command that let the game run on
    double ticksInStall = -1;
    double soundBackMs = -1;   // SIGCONT to the first strike in the monitor, within 4 s
    double firstHitMs = -1;    // SIGCONT to the first hit: sound cannot be heard back before it
    double unheardHits = -1;   // hits after SIGCONT before the first strike heard
    double quitMs = -1;        // a quit during a second stall to the process's end
};

// The real binary, played as a player plays it, on one audio back end (and sound server).
struct RowFigures {
    std::string name; // "dummy", "PA SDL pulse", ...
    bool measured = false;
    std::string why;
    bool onServer = false;
    bool pipeWire = false;
    std::string server;               // as the server calls itself
    std::vector<std::string> streams; // what the server saw of the game's stream
    IdleFigures menu;
    double playSeconds = 0;
    int presses = 0;
    int hits = 0;
    std::vector<ThreadCpu> game;   // CPU seconds over the play, by thread
    std::vector<ThreadCpu> sound;  // the server's
    Summary tickMs;  // the countdown's changes on the screen
    Summary labelMs; // press to the score on the screen
    Summary onsetMs; // press to the strike's first sample in the monitor, at a running sink
    int timedHits = 0;
    int wholeAttacks = 0; // strikes whose first 10 ms are beat.wav's
    int heard = 0;
    Summary missingFrames; // of the strikes that were cut
    Summary startOnsetMs;  // the same in a game's first 3 s, while the sink takes up the stream
    int startHits = 0;
    double peakResidentMb = -1;
    double quitMs = -1; // a quit at a healthy server to the process's end
    StallFigures resume, start;
};

struct Results {
    std::string mode; // quick, full, soak, pulse, pipewire
    std::string loadBefore, loadAfter;
    int cores = 0;
    std::string cpuModel;
    std::string display;
    double audioPeriodMs = 0; // between two mixed buffers of a strike, in this process
    LoopFigures projectIdle, spinIdle, projectLoaded, spinLoaded;
    int loadProcesses = 0;
    double loadCores = 0;
    SleepFigures wakeCost; // a bare thread at the audio thread's pace, on the idle machine
    IdleFigures menu; // the window in this process after its games
    SplashFigures splash;
    std::vector<RowFigures> rows;
    // The soak: games in one window, resident memory after the first and the last.
    int soakGames = 0;
    double residentAfterFirstMb = 0;
    double residentAfterLastMb = 0;
};

} // namespace zubi::bench
