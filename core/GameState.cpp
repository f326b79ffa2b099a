// GameState.cpp: NewGame, the reset at the start of every game.
#include "core/GameState.h"

#include "core/Ports.h"

namespace zubi {

void NewGame(GameState& s, BoardDisplay& board, RandomSource& random)
{
    random.SeedFromClock();
    s.Score = 0;
    s.TickNo = 0;
    s.Clicks = 0;
    s.Hits = 0;
    s.Running = FlagFalse;
    board.DrawEmptyBoard();
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            s.HoleState[row][column] = HoleEmpty;
            s.HoleFrame[row][column] = 0;
            s.HoleSpeed[row][column] = 0;
            s.HoleCharge[row][column] = 0;
        }
    }
    // Frames 3 and 4 reuse the poses of 1 and 0 as the creature sinks back; entry 5 is
    // never drawn, the hole is erased instead.
    s.FrameRect[0] = {0, 0, 64, 64};
    s.FrameRect[1] = {64, 0, 128, 64};
    s.FrameRect[2] = {128, 0, 192, 64};
    s.FrameRect[3] = s.FrameRect[1];
    s.FrameRect[4] = s.FrameRect[0];
    s.FrameRect[6] = {0, 64, 64, 128};
    s.FrameRect[7] = {64, 64, 128, 128};
    s.FrameRect[8] = {128, 64, 192, 128};
}

} // namespace zubi
