// RankingWindowViews.h: every showing of the ranking window: the menu view of a level, and the
// result and rank-in views that the ranking rules open after a game.
#pragma once

#include "ranking/RankingViews.h"

#include <filesystem>

class QWidget;

namespace zubi {

struct GameState;
struct RankingState;
enum class RankingMode;

// Opens a fresh RankingWindow for every showing, modal over `parentWindow` (the main window),
// and returns when it has closed. A committed name is saved in `directory`. Every call runs on
// the window thread.
class RankingWindowViews final : public RankingViews {
public:
    RankingWindowViews(RankingState& ranking, const GameState& game, std::filesystem::path directory,
                       QWidget* parentWindow);

    // The ranking menu's view of level 1..3.
    void ShowMenuView(int level);
    void ShowResult() override;
    void ShowRankIn() override;

private:
    void OpenModal(RankingMode mode, int level);

    RankingState& ranking_;
    const GameState& game_;
    std::filesystem::path directory_;
    QWidget* parentWindow_;
};

} // namespace zubi
