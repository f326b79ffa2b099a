// RankingWindowViews.cpp: opens the ranking window in each of its three modes.
#include "ranking/window/RankingWindowViews.h"

#include "core/GameState.h"
#include "ranking/HitRate.h"
#include "ranking/window/RankingWindow.h"

#include <utility>

namespace zubi {

RankingWindowViews::RankingWindowViews(RankingState& ranking, const GameState& game, std::filesystem::path directory,
                                       QWidget* parentWindow)
    : ranking_(ranking), game_(game), directory_(std::move(directory)), parentWindow_(parentWindow)
{
}

void RankingWindowViews::ShowMenuView(int level)
{
    OpenModal(RankingMode::MenuView, level);
}

void RankingWindowViews::ShowResult()
{
    OpenModal(RankingMode::ResultView, LevelNumber(game_.Level));
}

void RankingWindowViews::ShowRankIn()
{
    OpenModal(RankingMode::RankIn, LevelNumber(game_.Level));
}

// Each showing starts from a fresh layout; the window deletes itself when it closes.
void RankingWindowViews::OpenModal(RankingMode mode, int level)
{
    auto* form = new RankingWindow(ranking_, directory_, parentWindow_);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Open(mode, level, HitRate(game_));
    form->exec();
}

} // namespace zubi
