// BoardRender.cpp: cells are composed in the buffer; only a present changes the screen, and it
// copies and repaints only the cells drawn since the last one.
#include "ui/BoardRender.h"

#include "assets/AssetPaths.h"

namespace zubi {

QImage LoadSpriteSheet()
{
    QImage sheet(QString::fromLatin1(assets::SpriteSheet));
    if (sheet.isNull()) {
        sheet = QImage(SheetWidth, SheetHeight, QImage::Format_RGB32);
        sheet.fill(BoardBackColour);
    }
    return sheet;
}

BoardRender::BoardRender(const GameState& state, QImage sheet)
    : state_(state), visible_(BoardPixels, BoardPixels, BoardBackColour),
      buffer_(BoardPixels, BoardPixels, BoardBackColour), sheet_(std::move(sheet))
{
}

void BoardRender::CopyEmptyTile(int column, int row)
{
    MarkChanged(column, row);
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
    MarkChanged(column, row);
    BltCopy(sheet_, buffer_, r.Left, r.Top, r.Right, r.Bottom, CellPixels * column, CellPixels * row);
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
            const int x = CellPixels * (cell % BoardSize), y = CellPixels * (cell / BoardSize);
            changed += CopyPixels(buffer_, visible_, x, y, x + CellPixels, y + CellPixels, x, y);
        }
    }
    changed_ = 0;
    visible_.Refresh(changed);
}

} // namespace zubi
