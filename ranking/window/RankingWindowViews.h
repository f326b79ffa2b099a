// RankingWindowViews.h: every showing of the ranking window: the menu view of a level, and the
// result and rank-in views that the ranking rules open after a game.
#pragma once

#include "core/Levels.h"
#include "ranking/RankingViews.h"

#include <cstdint>
#include <filesystem>

class QWidget;

namespace zubi {

struct RankingState;
enum class RankingMode;

// Opens a fresh RankingWindow for every showing, modal over `parentWindow` (the main window),
// and returns when it has closed. A committed name is saved in `directory`. Every call runs on
// the window thread.
class RankingWindowViews final : public RankingViews {
public:
    RankingWindowViews(RankingState& ranking, std::filesystem::path directory, QWidget* parentWindow);

    // The ranking menu's view of a level.
    void ShowMenuView(Level level);
    void ShowResult(const FinishedGame& game) override;
    void ShowRankIn(const FinishedGame& game) override;

private:
    void OpenModal(RankingMode mode, Level level, int16_t hitRate);

    RankingState& ranking_;
    std::filesystem::path directory_;
    QWidget* parentWindow_;
};

} // namespace zubi
