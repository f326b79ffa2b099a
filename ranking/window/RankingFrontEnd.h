// RankingFrontEnd.h: the ranking as the main window uses it: hooks, menu views, reset.
#pragma once

#include "core/RankingCommands.h"
#include "ranking/RankingState.h"
#include "ranking/RankingViews.h"

#include <QString>
#include <QTimer>

#include <filesystem>

class QWidget;

namespace zubi {

struct GameState;
enum class RankingMode;

// Owns the process's ranking state and opens a new modal RankingWindow for every view. The files
// live in `directory` (the program passes "."). Every call runs on the window thread.
class RankingFrontEnd final : public RankingCommands, private RankingViews {
public:
    RankingFrontEnd(const GameState& game, QWidget* parentWindow, std::filesystem::path directory);

    void BuildLetters() override;
    // What start-up could not read or write is shown in a warning once the parent window
    // is on screen, and also goes to standard error, one line a file.
    void LoadRanking() override;
    void CheckRanking() override;

    // The ranking menu items: the menu view of level 1..3, modal.
    void ShowRanking(int level) override;
    // The data menu's reset; warns in a dialog when the files could not be written.
    void ResetFromMenu() override;

    RankingState& Ranking() { return ranking_; }

private:
    void ShowResult() override;
    void ShowRankIn() override;
    void OpenModal(RankingMode mode, int level);
    void WarnWhenShown();

    const GameState& game_;
    QWidget* parentWindow_;
    std::filesystem::path directory_;
    RankingState ranking_;
    QString startWarning_;
    QTimer warningTimer_; // dies with this object, and with it any warning still to come
};

} // namespace zubi
