// BoardRender.h: the double-buffered board: the visible board, the board buffer and the
// sprite sheet, and the four drawing operations built on the rectangle copy.
#pragma once

#include "core/Ports.h"
#include "core/SpriteLayout.h"
#include "ui/Surface.h"

namespace zubi {

inline constexpr QRgb BoardBackColour = qRgb(0, 128, 128);

class BoardRender final : public BoardDisplay {
public:
    // sheet: the sprite picture, SheetWidth x SheetHeight.
    explicit BoardRender(QImage sheet);

    void DrawEmptyBoard() override;
    void DrawHole(int column, int row, uint8_t frame) override;
    void EraseHole(int column, int row) override;
    void PresentBoard() override;

    Surface& VisibleBoard() { return visible_; }
    Surface& Buffer() { return buffer_; }
    Surface& SpriteSheet() { return sheet_; }

private:
    // skipSame: leave a cell that already holds the picture as it is, unpresented.
    void CopyCell(const SpriteRect& picture, int column, int row, bool skipSame);

    Surface visible_;
    Surface buffer_;
    Surface sheet_;
    uint32_t changed_ = 0; // cells of the buffer not yet presented, bit row * 4 + column
    // The sheet cell each buffer cell holds, by its top-left corner; (-1, -1) while it holds
    // the back colour. The buffer is written only through the operations above.
    struct CellPicture {
        int16_t left = -1, top = -1;
    };
    CellPicture held_[BoardSize * BoardSize];
};

// The game's sprite picture; without it, a sheet of the back colour, so that the board still
// shows and plays.
QImage LoadSpriteSheet();

} // namespace zubi
