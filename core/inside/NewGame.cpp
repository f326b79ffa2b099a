// NewGame.cpp: the reset at the start of every game.
#include "core/inside/NewGame.h"

#include "core/Ports.h"

namespace zubi {

void NewGame(GameState& s, BoardDisplay& board, RandomSource& random)
{
    random.SeedFromClock();
    s.Score = 0;
    s.TickNo = 0;
    s.Clicks = 0;
    s.Hits = 0;
    // StartGame sets it again once the reset is done, before it enters the loop.
    s.Running = false;
    board.DrawEmptyBoard();
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            // ActiveHoles needs no reset beside these: a game ends only when that count has fallen
            // to 0.
            s.HoleState[row][column] = HoleEmpty;
            s.HoleFrame[row][column] = 0;
            s.HoleSpeed[row][column] = 0;
            s.HoleCharge[row][column] = 0;
        }
    }
}

} // namespace zubi
