// RecordingViews.h: a ranking window stand-in that records which view opened and what
// the table and entry held at that moment.
#pragma once

#include "ranking/RankingState.h"
#include "ranking/RankingViews.h"

#include <string>
#include <vector>

namespace zubi::test {

class RecordingViews final : public RankingViews {
public:
    explicit RecordingViews(const RankingState& ranking) : ranking_(ranking) {}
    void ShowResult() override { Record("ShowResult"); }
    void ShowRankIn() override { Record("ShowRankIn"); }

    std::vector<std::string> Calls;
    RankingState SeenAtLastCall;

private:
    void Record(const char* call)
    {
        Calls.emplace_back(call);
        SeenAtLastCall = ranking_;
    }
    const RankingState& ranking_;
};

} // namespace zubi::test
