// Player.h: a player at the X display: finds the game's windows, types menu keys, and while a
// game runs watches the board, the countdown and the score on the screen (XDamage, XGetImage)
// and presses the creatures that rise (XTest), as a hand on a mouse would.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace zubi::bench {

// What the player saw and did, on CLOCK_MONOTONIC ns.
struct PlayLog {
    std::vector<int64_t> ticks;   // the countdown's pixels changed
    std::vector<int64_t> presses; // every press on the board
    std::vector<int64_t> hits;    // the presses whose cell then showed the strike
    std::vector<double> labelMs;  // a press to the score's pixels changing
    int64_t startNs = 0;
    int64_t endNs = 0;
};

struct PressPace {
    int minMs = 220; // 3 to 4 presses a second, each on a creature as soon as one rises
    int maxMs = 290;
    bool everyOtherAnywhere = false; // the soak: every other press lands anywhere on the board
};

class Player {
public:
    // sprites: the sprite sheet, whose cells tell a rising creature from a struck one.
    Player(const std::string& display, const std::string& sprites);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    bool Ready() const { return control_ != nullptr && !cells_.empty(); }

    // A mapped top-level window titled exactly `title` (and of process pid, when > 0), or 0.
    unsigned long Find(const std::string& title, pid_t pid, int withinMs);
    void Focus(unsigned long window);
    void Click(unsigned long window, int x, int y);
    // Keys such as "alt+g", "Down", "Return", typed one after the other with the presses held;
    // returns when the last went out (CLOCK_MONOTONIC ns).
    int64_t Keys(const std::vector<std::string>& keys);
    // As the frame's close box: WM_DELETE_WINDOW.
    void Close(unsigned long window);

    // From Start to Stop a thread of its own watches the game's main window and presses.
    bool Start(unsigned long window, const PressPace& pace, uint32_t seed);
    PlayLog Stop();
    PlayLog Seen() const; // so far
    // While hurried, every creature is pressed as soon as it rises, whatever the pace.
    void Hurry(bool hurried) { hurried_ = hurried; }

private:
    struct Cell;
    void Watch(unsigned long window, PressPace pace, uint32_t seed);

    std::string display_;
    void* control_ = nullptr; // Display*, used by the calling thread only
    std::vector<Cell> cells_;
    std::thread watcher_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> held_{false};
    std::atomic<bool> hurried_{false};
    mutable std::mutex mutex_;
    PlayLog log_;
};

} // namespace zubi::bench
