// RecordingRanking.h: a ranking that records what the main window asks of it.
#pragma once

#include "core/RankingCommands.h"

#include <string>
#include <vector>

namespace zubi::test {

class RecordingRanking final : public RankingCommands {
public:
    explicit RecordingRanking(std::vector<std::string>& log) : log_(log) {}
    void BuildLetters() override { log_.push_back("BuildLetters"); }
    void LoadRanking() override { log_.push_back("LoadRanking"); }
    void CheckRanking() override { log_.push_back("CheckRanking"); }
    void ShowRanking(int level) override { log_.push_back("ShowRanking " + std::to_string(level)); }
    void ResetFromMenu() override { log_.push_back("Reset"); }

private:
    std::vector<std::string>& log_;
};

} // namespace zubi::test
