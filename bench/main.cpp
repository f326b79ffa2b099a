// main.cpp: zubi_bench [--quick | --soak]: real games in the real main window, the project's
// loop beside the spinning one, idle and with all cores but one busy; a table and a BENCH line.
#include "bench/BeatWave.h"
#include "bench/Report.h"
#include "bench/Runs.h"
#include "bench/ServerRun.h"
#include "bench/Session.h"
#include "bench/SplashChild.h"
#include "widgets/Fonts.h"

#include <QApplication>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int SoakGames = 20;
constexpr int SoakPressEveryMs = 20;

std::string SelfExe()
{
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

int Usage(const char* self)
{
    std::fprintf(stderr,
                 "usage: %s [--quick | --soak | --pulse]\n"
                 "  (none)   one whole game per loop, idle and loaded, and the splash: about 2 minutes\n"
                 "  --quick  a few ticks per game: a smoke run of a few seconds\n"
                 "  --soak   %d whole games in one window, a press every %d ms, resident memory compared\n"
                 "  --pulse  only the games and the menu on a PulseAudio server of the benchmark's own\n"
                 "Runs on QT_QPA_PLATFORM (offscreen when unset) and SDL_AUDIODRIVER (dummy when unset).\n",
                 self, SoakGames, SoakPressEveryMs);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace zubi::bench;
    if (argc == 2 && std::strcmp(argv[1], SplashChildOption) == 0)
        return RunSplashChild(argc, argv);
    bool quick = false;
    bool soak = false;
    bool server = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--soak") == 0)
            soak = true;
        else if (std::strcmp(argv[i], "--pulse") == 0)
            server = true;
        else
            return Usage(argv[0]);
    }
    if (quick + soak + server > 1)
        return Usage(argv[0]);

    // No display and no sound card are needed; an explicit choice is kept.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    // The game reads ./beat.wav; the working folder is our own and goes at the end.
    char folder[] = "/tmp/zubi-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) {
        std::perror("zubi_bench: working folder");
        return 1;
    }
    if (!std::getenv("XDG_RUNTIME_DIR"))
        setenv("XDG_RUNTIME_DIR", folder, 1); // mode 0700, as Qt wants it
    const std::string beatWave = ProvideBeatWave(ZUBI_SOURCE_DIR "/assets");

    {
        QApplication app(argc, argv);
        QApplication::setFont(zubi::JapaneseFont(zubi::FontFace::Gothic, 9, false));
        Session session;
        if (soak) {
            PrintSoakReport(RunSoak(session, SoakGames, SoakPressEveryMs), stdout);
        } else if (server) {
            PrintServerReport(RunOnPulseAudio(session, folder), stdout);
        } else {
            Results results = RunComparison(session, quick, SelfExe(), folder);
            results.beatWave = beatWave;
            PrintReport(results, stdout);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
