// RecordingViews.h: a ranking window stand-in that records which view opened and what
// the table and entry held at that moment.
#pragma once

#include "core/Ports.h"
#include "ranking/RankingState.h"
#include "ranking/RankingViews.h"

#include <string>
#include <vector>

namespace zubi::test {

class RecordingViews final : public RankingViews {
public:
    explicit RecordingViews(const RankingState& ranking) : ranking_(ranking) {}
    void ShowResult(const FinishedGame& game) override { Record("ShowResult", game); }
    void ShowRankIn(const FinishedGame& game) override { Record("ShowRankIn", game); }

    std::vector<std::string> Calls;
    RankingState SeenAtLastCall;
    FinishedGame GameAtLastCall; // the game the view was handed

private:
    void Record(const char* call, const FinishedGame& game)
    {
        Calls.emplace_back(call);
        SeenAtLastCall = ranking_;
        GameAtLastCall = game;
    }
    const RankingState& ranking_;
};

} // namespace zubi::test
