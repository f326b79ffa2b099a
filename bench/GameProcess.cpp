// GameProcess.cpp: the window titles are the game's own; the splash opens the main window on
// a click anywhere on it.
#include "bench/GameProcess.h"

#include "bench/Clock.h"
#include "bench/Player.h"
#include "tests/support/ChildProcess.h"

#include <filesystem>
#include <system_error>

namespace zubi::bench {
namespace {

constexpr const char* SplashTitle = "Zubi叩き  -MIRBO Presents in 1998-";
constexpr const char* MainTitle = "ZUBI叩き";

} // namespace

std::vector<std::string> GameEnvironment(const std::string& display, const std::string& folder,
                                         const std::vector<std::string>& extra)
{
    // A fixed list, with nothing taken over from the bench's own environment; home and runtime
    // folder are both the run's folder.
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + folder, "XDG_RUNTIME_DIR=" + folder,
                                    "DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "LANG=C.UTF-8"};
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

GameProcess::GameProcess(Player& player, std::string folder, std::vector<std::string> env)
    : player_(player), folder_(std::move(folder)), env_(std::move(env))
{
}

GameProcess::~GameProcess()
{
    // Once Ended has seen the game go, pid_ is -1, so no stale pid is passed on here.
    child::Stop(pid_, std::chrono::milliseconds(200));
}

bool GameProcess::Launch()
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(folder_, error);
    fs::permissions(folder_, fs::perms::owner_all, error); // a runtime folder, as Qt wants it
    // The relative source path is looked up in the bench's working directory; the target is the
    // folder the game is spawned with.
    fs::copy_file("beat.wav", fs::path(folder_) / "beat.wav", fs::copy_options::overwrite_existing, error);
    pid_ = child::Spawn({ZUBI_GAME_BINARY}, env_, -1, folder_);
    // A spawn that fails skips the search and ends in the same message as a splash that never
    // came.
    const unsigned long splash = pid_ > 0 ? player_.Find(SplashTitle, pid_, 10'000) : 0;
    if (!splash) {
        why_ = "the game's splash did not show";
        return false;
    }
    player_.Click(splash, 300, 220);
    window_ = player_.Find(MainTitle, pid_, 10'000);
    if (!window_) {
        why_ = "the game's main window did not show";
        return false;
    }
    player_.Focus(window_);
    return true;
}

int64_t GameProcess::ChooseLevel(int level) const
{
    // Down leaves the highlighted first item, Right opens the submenu, and the letter picks: 1 is
    // f, 2 is m, any other level is t.
    return player_.Keys({"alt+g", "Down", "Right", level == 1 ? "f" : level == 2 ? "m" : "t"});
}

int64_t GameProcess::StartGame() const
{
    return player_.Keys({"alt+g", "s"});
}

int64_t GameProcess::PauseOrResume() const
{
    return player_.Keys({"alt+g", "Down", "Return"});
}

int64_t GameProcess::AskToQuit() const
{
    player_.Close(window_);
    return NowNs();
}

bool GameProcess::Ended(int withinMs)
{
    // pid_ is cleared on the first success, so later calls return true at once; before Launch it
    // is -1 too, and the answer is also true.
    if (pid_ > 0 && child::Ended(pid_, std::chrono::milliseconds(withinMs)))
        pid_ = -1;
    return pid_ < 0;
}

} // namespace zubi::bench
