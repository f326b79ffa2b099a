// BoardPresser.h: carries out the requested presses on the main window's board, on the window's
// thread, and times each from its request to the score label's repaint.
#pragma once

#include "core/GameState.h"

#include <QObject>

#include <cstdint>
#include <random>
#include <vector>

namespace zubi {
class MainWindow;
}

namespace zubi::bench {

class StrikeListener;

class BoardPresser final : public QObject {
public:
    // Every other press aims at a creature that is up (when there is one), the rest land at
    // random board positions. listener may be null (no audio).
    BoardPresser(MainWindow& window, const GameState& state, StrikeListener* listener, uint32_t seed);
    ~BoardPresser() override;

    // Requests that arrive while inactive are dropped.
    void SetActive(bool active) { active_ = active; }

    std::vector<double> TakeLabelLatenciesMs();
    int Presses() const { return presses_; }
    int Hits() const { return hits_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(int64_t requestedNs);
    bool AimAtCreature(int& x, int& y);

    MainWindow& window_;
    const GameState& state_;
    StrikeListener* listener_;
    std::mt19937 engine_;
    bool active_ = false;
    bool watchingLabel_ = false;
    bool labelPainted_ = false;
    int serial_ = 0;
    int presses_ = 0;
    int hits_ = 0;
    std::vector<double> labelMs_;
};

} // namespace zubi::bench
