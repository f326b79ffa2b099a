// RankingFrontEnd.cpp: wires the ranking logic and files to the ranking window.
#include "ranking/window/RankingFrontEnd.h"

#include "core/GameState.h"
#include "ranking/CheckRanking.h"
#include "ranking/HitRate.h"
#include "ranking/RankFiles.h"
#include "ranking/window/RankingWindow.h"
#include "ranking/window/SaveWarning.h"

#include <cstdio>
#include <utility>

namespace zubi {

RankingFrontEnd::RankingFrontEnd(const GameState& game, QWidget* parentWindow, std::filesystem::path directory)
    : game_(game), parentWindow_(parentWindow), directory_(std::move(directory))
{
    warningTimer_.setSingleShot(true);
    QObject::connect(&warningTimer_, &QTimer::timeout, [this] { WarnWhenShown(); });
}

void RankingFrontEnd::BuildLetters()
{
    zubi::BuildLetters(ranking_.Letters);
}

void RankingFrontEnd::LoadRanking()
{
    const LoadResult result = zubi::LoadRanking(directory_, ranking_.Table);
    for (const UnreadFile& file : result.Unread)
        std::fprintf(stderr, "zubi: could not read the ranking from %s: %s\n", file.File.c_str(), file.Reason.c_str());
    if (!result.Save.Saved)
        std::fprintf(stderr, "zubi: could not write the ranking to %s: %s\n", result.Save.File.c_str(),
                     result.Save.Reason.c_str());
    // Start-up runs while the main window is being built; the warning waits for it.
    startWarning_ = LoadWarningText(result);
    if (!startWarning_.isEmpty())
        warningTimer_.start(0);
}

void RankingFrontEnd::WarnWhenShown()
{
    if (parentWindow_ && !parentWindow_->isVisible()) {
        warningTimer_.start(50);
        return;
    }
    ShowRankingWarning(parentWindow_, std::exchange(startWarning_, QString()));
}

void RankingFrontEnd::CheckRanking()
{
    zubi::CheckRanking(game_, ranking_, *this);
}

void RankingFrontEnd::ShowRanking(int level)
{
    if (HasTable(level))
        OpenModal(RankingMode::MenuView, level);
}

void RankingFrontEnd::ResetFromMenu()
{
    WarnIfNotSaved(parentWindow_, ResetRanking(directory_, ranking_.Table));
}

void RankingFrontEnd::ShowResult()
{
    OpenModal(RankingMode::ResultView, game_.Level);
}

void RankingFrontEnd::ShowRankIn()
{
    OpenModal(RankingMode::RankIn, game_.Level);
}

// Each showing starts from a fresh layout; the window deletes itself when it closes.
void RankingFrontEnd::OpenModal(RankingMode mode, int level)
{
    auto* form = new RankingWindow(ranking_, directory_, parentWindow_);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Open(mode, level, HitRate(game_));
    form->exec();
}

} // namespace zubi
