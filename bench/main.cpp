// main.cpp: zubi_bench [--quick | --soak | --pulse | --pipewire]: on an X display of its own,
// the game's loop in this process beside the spinning one, idle and with all cores but one
// busy; then the real binary played as a player on each audio back end, with its sound server
// healthy and stalled; a table and a BENCH line.
#include "bench/BenchWindow.h"
#include "bench/MixTap.h"
#include "bench/Player.h"
#include "bench/PrivateDisplay.h"
#include "bench/Report.h"
#include "bench/Runs.h"
#include "sound/AudioFormat.h"
#include "widgets/Fonts.h"

#include <QApplication>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int SoakGames = 20;
constexpr int SoakPressEveryMs = 20;

int Usage(const char* self)
{
    std::fprintf(stderr,
                 "usage: %s [--quick | --soak | --pulse | --pipewire]\n"
                 "  (none)      everything below: about 6 minutes\n"
                 "  --quick     a few ticks a game, the real binary on the dummy driver: seconds\n"
                 "  --soak      %d whole games in one window, a press every %d ms, resident memory compared\n"
                 "  --pulse     only the real binary on PulseAudio, both back ends, healthy and stalled\n"
                 "  --pipewire  the same on PipeWire\n",
                 self, SoakGames, SoakPressEveryMs);
    return 2;
}

int Fail(const std::string& why)
{
    std::fprintf(stderr, "zubi_bench: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace zubi::bench;
    std::string mode = "full";
    if (argc > 2)
        return Usage(argv[0]);
    if (argc == 2) {
        const std::string option = argv[1];
        if (option != "--quick" && option != "--soak" && option != "--pulse" && option != "--pipewire")
            return Usage(argv[0]);
        mode = option.substr(2);
    }
    const bool quick = mode == "quick";
    const bool loops = mode == "full" || quick;

    // Everything the run makes lives in its folder, the game's beat.wav included.
    char folder[] = "/tmp/zubi-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0)
        return Fail("no working folder");
    struct RemovedAtTheEnd {
        const char* path;
        ~RemovedAtTheEnd()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removed{folder};
    std::error_code error;
    if (!std::filesystem::copy_file(ZUBI_SOURCE_DIR "/assets/beat.wav", "beat.wav", error))
        return Fail("assets/beat.wav cannot be read");

    Results r;
    r.mode = mode;
    r.cores = UsableCores();
    r.cpuModel = CpuModel();
    r.loadBefore = LoadAverage();
    XInitThreads(); // the player's two connections live on two threads
    PrivateDisplay display;
    if (!display.Start(folder))
        return Fail(display.Why());
    r.display = display.Name();
    if (loops) {
        std::fprintf(stderr, "zubi_bench: splash...\n");
        std::filesystem::create_directory(std::string(folder) + "/splash", error);
        // The games' runtime folder too, which Qt takes only when it is the owner's alone.
        std::filesystem::permissions(std::string(folder) + "/splash", std::filesystem::perms::owner_all, error);
        r.splash = MeasureSplash(display.Name(), std::string(folder) + "/splash", quick ? 1 : 5);
    }
    if (!display.StartWindowManager())
        return Fail(display.Why());

    // This process's window is on the same display, wired as the game's main wires it, with
    // SDL's disk driver writing what it mixes into the tap.
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_XCB_NO_MITSHM", "1", 1);
    setenv("XDG_RUNTIME_DIR", folder, 1);
    const zubi::AudioFormat format;
    MixTap tap;
    if (!tap.Open(format.bufferFrames * format.channels * 2))
        return Fail("no terminal for the mixer's output");
    for (const auto& [name, value] : tap.Environment())
        setenv(name, value.c_str(), 1);
    {
        QApplication app(argc, argv);
        QApplication::setFont(zubi::JapaneseFont(zubi::FontFace::Gothic, 9, false));
        Player player(display.Name(), ZUBI_SOURCE_DIR "/assets/sprites.png");
        if (!player.Ready())
            return Fail("no player at the display (XTest, XDamage) or no assets/sprites.png");
        Session session;
        if (mode == "soak")
            RunSoak(r, session, player, tap, SoakGames, SoakPressEveryMs);
        else if (loops)
            RunLoops(r, session, player, tap, quick);

        std::vector<RowPlan> rows;
        if (loops)
            rows.push_back({"dummy", false, false, {"SDL_AUDIODRIVER=dummy"}});
        // SDL's back end whenever SDL_AUDIODRIVER says so; the game's choice without it: libpulse
        // on PulseAudio, PipeWire's own stream on PipeWire, and libpulse there (through
        // pipewire-pulse) when libpipewire finds no server of its own, as a remote of that name
        // makes it. PA: PulseAudio, PW: PipeWire.
        for (const bool pipeWire : {false, true}) {
            const std::string server = pipeWire ? "PW " : "PA ";
            if (mode == "full" || mode == (pipeWire ? "pipewire" : "pulse")) {
                rows.push_back({server + "SDL pulse", true, pipeWire, {"SDL_AUDIODRIVER=pulseaudio"}});
                rows.push_back({server + "libpulse", true, pipeWire,
                                pipeWire ? std::vector<std::string>{"PIPEWIRE_REMOTE=zubi-no-such-remote"}
                                         : std::vector<std::string>{}});
                if (pipeWire)
                    rows.push_back({server + "native", true, pipeWire, {}});
            }
        }
        for (const RowPlan& plan : rows)
            r.rows.push_back(PlayRow(plan, player, display.Name(), std::string(folder) + "/row" + std::to_string(r.rows.size()), quick));
    }
    r.loadAfter = LoadAverage();
    PrintReport(r, stdout);
    return 0;
}
