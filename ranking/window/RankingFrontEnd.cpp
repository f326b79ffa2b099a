// RankingFrontEnd.cpp: wires the ranking logic and files to the ranking window's views.
#include "ranking/window/RankingFrontEnd.h"

#include "ranking/CheckRanking.h"
#include "ranking/RankingState.h"
#include "ranking/store/RankFiles.h"
#include "ranking/store/SaveNewRows.h"
#include "ranking/window/RankingWindowViews.h"
#include "ranking/window/SaveWarning.h"

#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <utility>

namespace zubi {
namespace {

// Runs `then` once, after the event loop has delivered the watched widget's first Show (or
// at its next turn when it is on screen already, or there is none): a modal box opened
// inside the Show itself would come before the window is mapped.
class AfterFirstShow final : public QObject {
public:
    AfterFirstShow(QWidget* watched, std::function<void()> then) : then_(std::move(then))
    {
        if (watched && !watched->isVisible())
            watched->installEventFilter(this);
        else
            Later();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            Later();
        }
        return false;
    }

private:
    void Later() { QMetaObject::invokeMethod(this, [this] { then_(); }, Qt::QueuedConnection); }

    std::function<void()> then_;
};

} // namespace

RankingFrontEnd::RankingFrontEnd(RankingState& ranking, RankingWindowViews& views, std::filesystem::path directory,
                                 QWidget* parentWindow)
    : ranking_(ranking), views_(views), directory_(std::move(directory)), parentWindow_(parentWindow)
{
}

void RankingFrontEnd::BuildLetters()
{
    zubi::BuildLetters(ranking_.Letters);
}

void RankingFrontEnd::LoadRanking()
{
    const LoadResult result = zubi::LoadRanking(directory_, ranking_.Table);
    ranking_.TableStandsIn = StandsInForTheFiles(result);
    for (const UnreadFile& file : result.Unread)
        std::fprintf(stderr, "zubi: could not read the ranking from %s: %s\n", file.File.c_str(), file.Reason.c_str());
    if (!result.Save.Saved)
        std::fprintf(stderr, "zubi: could not write the ranking to %s: %s\n", result.Save.File.c_str(),
                     result.Save.Reason.c_str());
    if (result.StuckJournal)
        std::fprintf(stderr, "zubi: cannot remove %s; the ranking is saved in place\n", result.StuckJournal->c_str());
    // Start-up runs while the main window loads, before it is shown; the warning waits for it.
    startWarning_ = LoadWarningText(result);
    if (!startWarning_.isEmpty())
        firstShow_ = std::make_unique<AfterFirstShow>(parentWindow_, [this] { WarnOnceShown(); });
}

void RankingFrontEnd::WarnOnceShown()
{
    ShowRankingWarning(parentWindow_, std::exchange(startWarning_, QString()));
}

// A table that stood in at start-up is read again first: the other copy's save has most
// likely ended since, and a score is placed among the ranking the files hold.
void RankingFrontEnd::CheckRanking(const FinishedGame& game)
{
    ReadAgainIfStandingIn(directory_, ranking_);
    zubi::CheckRanking(game, ranking_, views_);
}

void RankingFrontEnd::ShowRanking(Level level)
{
    ReadAgainIfStandingIn(directory_, ranking_);
    views_.ShowMenuView(level);
}

void RankingFrontEnd::ResetRanking()
{
    // The player asked for the default table: it replaces every row not saved yet too.
    const SaveResult reset = zubi::ResetRanking(directory_, ranking_.Table);
    ranking_.Unsaved.clear();
    if (reset.Saved)
        ranking_.TableStandsIn = false;
    WarnAboutSave(parentWindow_, reset);
}

} // namespace zubi
