// BoardRender.cpp: cells are composed in the buffer; only a present changes the screen.
#include "ui/BoardRender.h"

namespace zubi {
namespace {

// The empty hole of the sprite sheet; its twin at (192, 64) is never used.
constexpr int EmptyLeft = 192, EmptyTop = 0, EmptyRight = 256, EmptyBottom = 64;

} // namespace

BoardRender::BoardRender(const GameState& state, QImage sheet)
    : state_(state), visible_(BoardPixels, BoardPixels, BoardBackColour),
      buffer_(BoardPixels, BoardPixels, BoardBackColour), sheet_(std::move(sheet))
{
}

void BoardRender::CopyEmptyTile(int column, int row)
{
    BltCopy(sheet_, buffer_, EmptyLeft, EmptyTop, EmptyRight, EmptyBottom, 64 * column, 64 * row);
}

void BoardRender::DrawEmptyBoard()
{
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column)
            CopyEmptyTile(column, row);
    }
    PresentBoard();
}

void BoardRender::DrawHole(int column, int row)
{
    const SpriteRect& r = state_.FrameRect[state_.HoleFrame[row][column]];
    BltCopy(sheet_, buffer_, r.Left, r.Top, r.Right, r.Bottom, 64 * column, 64 * row);
}

void BoardRender::EraseHole(int column, int row)
{
    CopyEmptyTile(column, row);
    PresentBoard();
}

void BoardRender::PresentBoard()
{
    BltCopy(buffer_, visible_, 0, 0, BoardPixels, BoardPixels, 0, 0);
}

} // namespace zubi
