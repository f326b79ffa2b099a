// RankingViews.h: the two ways the ranking window opens after a game.
#pragma once

namespace zubi {

struct FinishedGame;

// Both calls show the window modally and return when it has closed.
class RankingViews {
public:
    virtual ~RankingViews() = default;
    // The game's level's ranking with its hit rate, no name entry.
    virtual void ShowResult(const FinishedGame& game) = 0;
    // The same with the letter grid, after RankIn has inserted the row and reset the entry.
    virtual void ShowRankIn(const FinishedGame& game) = 0;
};

} // namespace zubi
