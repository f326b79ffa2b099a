// BoardRender.cpp: cells are composed in the buffer; only a present changes the screen, and it
// copies and repaints only the cells drawn since the last one.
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
    MarkChanged(column, row);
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
    MarkChanged(column, row);
    BltCopy(sheet_, buffer_, r.Left, r.Top, r.Right, r.Bottom, 64 * column, 64 * row);
}

void BoardRender::EraseHole(int column, int row)
{
    CopyEmptyTile(column, row);
    PresentBoard();
}

void BoardRender::PresentBoard()
{
    // The other cells of the buffer are what the screen shows already.
    QRegion changed;
    for (int cell = 0; cell < BoardSize * BoardSize; ++cell) {
        if (changed_ & (1u << cell)) {
            const int x = 64 * (cell % BoardSize), y = 64 * (cell / BoardSize);
            changed += CopyPixels(buffer_, visible_, x, y, x + 64, y + 64, x, y);
        }
    }
    changed_ = 0;
    visible_.Refresh(changed);
}

} // namespace zubi
