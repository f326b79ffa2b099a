// NullRanking.h: the ranking of the null front end: the game's own ranking rules and files, in
// a folder it is given, with the ranking window played from the script's steps.
#pragma once

#include "core/Ports.h"
#include "nullgame/GameScript.h"
#include "nullgame/NullFrontEnd.h"
#include "ranking/RankingState.h"
#include "ranking/RankingViews.h"

#include <deque>
#include <filesystem>
#include <string>

namespace zubi::nullgame {

// Each ranking window opens as a line that says what it shows, takes the steps for it that
// follow in the script (spelling on the letter grid, OK, Escape), and closes as by its close
// box at the first step that is not.
class NullRanking final : public RankingHooks, private RankingViews {
public:
    NullRanking(Trace& trace, std::deque<ScriptStep>& steps, std::filesystem::path directory)
        : trace_(trace), steps_(steps), directory_(std::move(directory)) {}
    void BuildLetters() override;
    void LoadRanking() override;
    void CheckRanking(const FinishedGame& game) override;
    void ShowRanking(Level level) override;
    void ResetRanking() override;

private:
    void ShowResult(const FinishedGame& game) override;
    void ShowRankIn(const FinishedGame& game) override;
    // The window's steps, until one closes it or a step is not for it.
    void RunWindow(const char* view, bool rankIn);
    void Spell(const ScriptStep& step);
    void Commit();
    std::string Table(Level level, const RankingTable& table) const; // rank, grade, score, name
    void SayFiles(Level level); // what the files hold now, read anew

    Trace& trace_;
    std::deque<ScriptStep>& steps_;
    std::filesystem::path directory_;
    RankingState ranking_;
    FinishedGame game_;
};

} // namespace zubi::nullgame
