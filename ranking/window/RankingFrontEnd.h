// RankingFrontEnd.h: the ranking as the game and the main window's menus use it: the start-up,
// the finished game's ranking, the ranking menu and the reset.
#pragma once

#include "core/Ports.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <memory>

class QWidget;

namespace zubi {

struct RankingState;
class RankingWindowViews;

// Works on the process's ranking state and files in `directory` (the program passes "."), and
// shows the ranking window through `views`. Warnings are modal over `parentWindow`, the main
// window. Every call runs on the window thread.
class RankingFrontEnd final : public RankingHooks {
public:
    RankingFrontEnd(RankingState& ranking, RankingWindowViews& views, std::filesystem::path directory,
                    QWidget* parentWindow);

    void BuildLetters() override;
    // What start-up could not read or write is shown in a warning once the parent window
    // is on screen, and also goes to standard error, one line a file.
    void LoadRanking() override;
    void CheckRanking(const FinishedGame& game) override;
    void ShowRanking(Level level) override;
    // Warns in a dialog when the files could not be written.
    void ResetRanking() override;

private:
    void WarnOnceShown();

    RankingState& ranking_;
    RankingWindowViews& views_;
    std::filesystem::path directory_;
    QWidget* parentWindow_;
    QString startWarning_;
    // Waits for the parent's first show; dies with this object, and with it any warning
    // still to come.
    std::unique_ptr<QObject> firstShow_;
};

} // namespace zubi
