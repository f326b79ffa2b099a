// Strike.cpp: scoring a press on the board.
#include "core/inside/Strike.h"

#include "core/inside/GameTick.h"
#include "core/inside/NumberRules.h"

namespace zubi {
namespace {

// The cell index of a position, or -1 off the board (NaN included). The one rounding of a press:
// to the nearest pixel, a tie to the even one, then the whole-number division by the cell.
int CellOf(float position)
{
    const double pixel = RoundHalfEven(position);
    if (!(pixel >= 0.0 && pixel < BoardPixels))
        return -1;
    return static_cast<int>(pixel) / CellPixels;
}

} // namespace

void Strike(Game& game, float x, float y)
{
    GameState& s = game.state;
    if (!s.Running || s.TickNo == TicksPerGame)
        return;
    const int column = CellOf(x);
    const int row = CellOf(y);
    if (column < 0 || row < 0)
        return;
    ++s.Clicks;
    if (s.HoleState[row][column] == HoleUp) {
        game.sound.PlayEffect(SoundEffect::Strike);
        ++s.Hits;
        s.Score = static_cast<int16_t>(static_cast<int16_t>(s.Score + HitBase) - FrameCost * s.HoleFrame[row][column]);
        s.HoleState[row][column] = HoleStruck;
        s.HoleFrame[row][column] = FirstStruckFrame;
        s.HoleSpeed[row][column] = StruckSpeed;
        game.board.DrawHole(column, row, FirstStruckFrame);
    } else {
        s.Score = static_cast<int16_t>(s.Score - MissCost);
        if (s.Score < 0)
            s.Score = 0;
    }
    ShowScore(game);
}

} // namespace zubi
