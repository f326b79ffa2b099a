// RankingFrontEnd.cpp: wires the ranking logic and files to the ranking window's views.
#include "ranking/window/RankingFrontEnd.h"

#include "ranking/CheckRanking.h"
#include "ranking/RankFiles.h"
#include "ranking/RankingState.h"
#include "ranking/SaveNewRows.h"
#include "ranking/window/RankingWindowViews.h"
#include "ranking/window/SaveWarning.h"

#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace zubi {

// Starts the warning's timer when the watched window is shown: the window's own show event,
// so nothing polls while the main window is being built.
class RankingFrontEnd::WhenShown final : public QObject {
public:
    explicit WhenShown(QTimer& timer) : timer_(timer) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            timer_.start(0); // after the show has returned, with the window on screen
        return false;
    }

private:
    QTimer& timer_;
};

RankingFrontEnd::RankingFrontEnd(RankingState& ranking, RankingWindowViews& views, std::filesystem::path directory,
                                 QWidget* parentWindow)
    : ranking_(ranking), views_(views), directory_(std::move(directory)), parentWindow_(parentWindow)
{
    warningTimer_.setSingleShot(true);
    QObject::connect(&warningTimer_, &QTimer::timeout, [this] { WarnWhenShown(); });
}

RankingFrontEnd::~RankingFrontEnd() = default;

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
    if (startWarning_.isEmpty())
        return;
    if (parentWindow_ && !parentWindow_->isVisible()) {
        whenShown_ = std::make_unique<WhenShown>(warningTimer_);
        parentWindow_->installEventFilter(whenShown_.get());
    } else {
        warningTimer_.start(0);
    }
}

void RankingFrontEnd::WarnWhenShown()
{
    whenShown_.reset(); // told once: a later show of the window tells nothing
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
