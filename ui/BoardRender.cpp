// BoardRender.cpp: cells are composed in the buffer; only a present changes the screen.
#include "ui/BoardRender.h"

namespace zubi {

BoardRender::BoardRender(const GameState& state, QImage sheet)
    : state_(state), visible_(BoardPixels, BoardPixels, BoardBackColour),
      buffer_(BoardPixels, BoardPixels, BoardBackColour), sheet_(std::move(sheet))
{
}

void BoardRender::CopyEmptyTile(int column, int row)
{
    const SpriteRect& r = EmptyHoleRect;
    BltCopy(sheet_, buffer_, r.Left, r.Top, r.Right, r.Bottom, CellPixels * column, CellPixels * row);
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
    BltCopy(sheet_, buffer_, r.Left, r.Top, r.Right, r.Bottom, CellPixels * column, CellPixels * row);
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
