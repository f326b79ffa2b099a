// BoardRender.h: the double-buffered board: the visible board, the board buffer and the
// sprite sheet, and the four drawing operations built on the rectangle copy.
#pragma once

#include "core/GameState.h"
#include "core/Ports.h"
#include "ui/Surface.h"

namespace zubi {

inline constexpr QRgb BoardBackColour = qRgb(0, 128, 128);

class BoardRender final : public BoardDisplay {
public:
    // sheet: the sprite picture, SheetWidth x SheetHeight.
    BoardRender(const GameState& state, QImage sheet);

    void DrawEmptyBoard() override;
    void DrawHole(int column, int row) override;
    void EraseHole(int column, int row) override;
    void PresentBoard() override;

    Surface& VisibleBoard() { return visible_; }
    Surface& Buffer() { return buffer_; }
    Surface& SpriteSheet() { return sheet_; }

private:
    void CopyEmptyTile(int column, int row);
    void MarkChanged(int column, int row) { changed_ |= 1u << (row * BoardSize + column); }

    const GameState& state_;
    Surface visible_;
    Surface buffer_;
    Surface sheet_;
    uint32_t changed_ = 0; // cells of the buffer not yet presented, bit row * 4 + column
};

// The game's sprite picture; without it, a sheet of the back colour, so that the board still
// shows and plays.
QImage LoadSpriteSheet();

} // namespace zubi
