// RankingWindowViews.cpp: opens the ranking window in each of its three modes.
#include "ranking/window/RankingWindowViews.h"

#include "core/Ports.h"
#include "ranking/HitRate.h"
#include "ranking/window/RankingWindow.h"

#include <utility>

namespace zubi {

RankingWindowViews::RankingWindowViews(RankingState& ranking, std::filesystem::path directory, QWidget* parentWindow)
    : ranking_(ranking), directory_(std::move(directory)), parentWindow_(parentWindow)
{
}

void RankingWindowViews::ShowMenuView(Level level)
{
    OpenModal(RankingMode::MenuView, level, 0);
}

void RankingWindowViews::ShowResult(const FinishedGame& game)
{
    OpenModal(RankingMode::ResultView, game.level, HitRate(game));
}

void RankingWindowViews::ShowRankIn(const FinishedGame& game)
{
    OpenModal(RankingMode::RankIn, game.level, HitRate(game));
}

// Each showing starts from a fresh layout; the window deletes itself when it closes.
void RankingWindowViews::OpenModal(RankingMode mode, Level level, int16_t hitRate)
{
    auto* form = new RankingWindow(ranking_, directory_, parentWindow_);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Open(mode, level, hitRate);
    form->exec();
}

} // namespace zubi
