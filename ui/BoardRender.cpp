// BoardRender.cpp: cells are composed in the buffer; only a present changes the screen, and it
// copies and repaints only the cells whose picture changed since the last one.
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

BoardRender::BoardRender(QImage sheet)
    : visible_(BoardPixels, BoardPixels, BoardBackColour),
      buffer_(BoardPixels, BoardPixels, BoardBackColour), sheet_(std::move(sheet))
{
}

void BoardRender::CopyCell(const SpriteRect& r, int column, int row, bool skipSame)
{
    const int cell = row * BoardSize + column;
    CellPicture& held = held_[cell];
    const bool whole = r.Right - r.Left == CellPixels && r.Bottom - r.Top == CellPixels;
    if (skipSame && whole && held.left == r.Left && held.top == r.Top)
        return;
    held = whole ? CellPicture{r.Left, r.Top} : CellPicture{};
    changed_ |= 1u << cell;
    BltCopy(sheet_, buffer_, r.Left, r.Top, r.Right, r.Bottom, CellPixels * column, CellPixels * row);
}

void BoardRender::DrawEmptyBoard()
{
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column)
            CopyCell(EmptyHoleRect, column, row, false);
    }
    PresentBoard();
}

void BoardRender::DrawHole(int column, int row, uint8_t frame)
{
    // Most ticks draw a creature in the frame it already shows: that copy would change no pixel,
    // and the cell need not be presented again for it.
    CopyCell(FrameRects.at(frame), column, row, true);
}

void BoardRender::EraseHole(int column, int row)
{
    CopyCell(EmptyHoleRect, column, row, false);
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
