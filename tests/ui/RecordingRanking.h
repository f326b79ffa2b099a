// RecordingRanking.h: a ranking that records what the game asks of it, the ranking and data
// menus included, and the window it was given as the owner of its windows.
#pragma once

#include "core/Ports.h"
#include <QWidget>

#include <string>
#include <vector>

namespace zubi::test {

class RecordingRanking final : public RankingHooks {
public:
    explicit RecordingRanking(QWidget* parentWindow) : parentWindow(parentWindow) {}
    void BuildLetters() override { calls.push_back("BuildLetters"); }
    void LoadRanking() override { calls.push_back("LoadRanking"); }
    void CheckRanking(const FinishedGame&) override { calls.push_back("CheckRanking"); }
    void ShowRanking(Level level) override { calls.push_back("ShowRanking " + std::to_string(LevelNumber(level))); }
    void ResetRanking() override { calls.push_back("Reset"); }

    RankingHooks& Hooks() { return *this; }

    QWidget* const parentWindow;
    std::vector<std::string> calls;
};

} // namespace zubi::test
