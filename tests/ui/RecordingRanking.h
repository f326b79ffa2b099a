// RecordingRanking.h: a ranking that records what the game and the main window's menus ask of
// it, and the window it was given as the owner of its windows.
#pragma once

#include "core/Ports.h"
#include "ui/MainWindow.h"

#include <string>
#include <vector>

namespace zubi::test {

class RecordingRanking final : public RankingHooks {
public:
    explicit RecordingRanking(QWidget* parentWindow) : parentWindow(parentWindow) {}
    void BuildLetters() override { calls.push_back("BuildLetters"); }
    void LoadRanking() override { calls.push_back("LoadRanking"); }
    void CheckRanking() override { calls.push_back("CheckRanking"); }
    void ShowRanking(int level) { calls.push_back("ShowRanking " + std::to_string(level)); }
    void ResetFromMenu() { calls.push_back("Reset"); }

    RankingHooks& Hooks() { return *this; }
    RankingMenus Menus()
    {
        return {[this](int level) { ShowRanking(level); }, [this] { ResetFromMenu(); }};
    }

    QWidget* const parentWindow;
    std::vector<std::string> calls;
};

} // namespace zubi::test
