// RankingViews.h: the two ways the ranking window opens after a game.
#pragma once

namespace zubi {

// Both calls show the window modally and return when it has closed.
class RankingViews {
public:
    virtual ~RankingViews() = default;
    // The current level's ranking with the hit rate, no name entry.
    virtual void ShowResult() = 0;
    // The same with the letter grid, after RankIn has inserted the row and reset the entry.
    virtual void ShowRankIn() = 0;
};

} // namespace zubi
