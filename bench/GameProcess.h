// GameProcess.h: the real game binary in a folder of its own on the private display, started,
// commanded through its menus and closed as a player does it.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zubi::bench {

class Player;

// The environment of the game: the display, a runtime folder, and what the row adds (the audio
// back end and the sound server's address).
std::vector<std::string> GameEnvironment(const std::string& display, const std::string& folder,
                                         const std::vector<std::string>& extra);

class GameProcess {
public:
    GameProcess(Player& player, std::string folder, std::vector<std::string> env);
    ~GameProcess(); // kills the game if it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts it, clicks the splash and waits for the main window. False, with Why, when not.
    bool Launch();
    const std::string& Why() const { return why_; }
    pid_t Pid() const { return pid_; }
    unsigned long Window() const { return window_; }

    // The game menu, by its access keys and arrows: the first item that can be chosen is
    // highlighted when the menu opens, and during a game that is the ranking view.
    // Each returns when its last key went out (CLOCK_MONOTONIC ns).
    int64_t ChooseLevel(int level) const;
    int64_t StartGame() const;
    int64_t PauseOrResume() const;
    // Closes the main window as its close box does; returns when it asked.
    int64_t AskToQuit() const;
    // Whether the process has ended within withinMs.
    bool Ended(int withinMs);

private:
    Player& player_;
    std::string folder_;
    std::vector<std::string> env_;
    std::string why_;
    pid_t pid_ = -1;
    unsigned long window_ = 0;
};

} // namespace zubi::bench
