// SpriteLayout.h: the one table of the board's picture geometry: cells, board, sprite-sheet
// frames and the cursor's hot spot, read by the core, the renderer and the asset generator.
#pragma once

#include <array>
#include <cstdint>

namespace zubi {

// A rectangle of the sprite sheet in pixels; right and bottom are exclusive.
struct SpriteRect {
    int16_t Left = 0;
    int16_t Top = 0;
    int16_t Right = 0;
    int16_t Bottom = 0;
    friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

inline constexpr int BoardSize = 4;   // holes along each side
inline constexpr int CellPixels = 64; // a hole's square on the board and on the sheet
inline constexpr int BoardPixels = BoardSize * CellPixels;
inline constexpr int SheetWidth = 256;
inline constexpr int SheetHeight = 128;

// Where each HoleFrame is found on the sheet. Frames 3 and 4 reuse the poses of 1 and 0 as
// the creature sinks back; entry 5 is never drawn, the hole is erased instead. 6..8 are
// the struck frames.
inline constexpr int FrameCount = 9;
inline constexpr std::array<SpriteRect, FrameCount> FrameRects = {{
    {0, 0, 64, 64},
    {64, 0, 128, 64},
    {128, 0, 192, 64},
    {64, 0, 128, 64},
    {0, 0, 64, 64},
    {},
    {0, 64, 64, 128},
    {64, 64, 128, 128},
    {128, 64, 192, 128},
}};
inline constexpr uint8_t RisenGoneFrame = 5;   // an unstruck creature has sunk: the hole is erased
inline constexpr uint8_t FirstStruckFrame = 6; // a strike shows 6, 7 and 8
inline constexpr uint8_t StruckGoneFrame = 9;  // after the last struck frame the hole is erased

// The empty hole; the sheet's other free cell, below it, is never used.
inline constexpr SpriteRect EmptyHoleRect{192, 0, 256, 64};

// The pixel of the 32 x 32 hammer cursor that strikes.
struct CursorPoint {
    int X;
    int Y;
};
inline constexpr CursorPoint CursorHotSpot{4, 15};

} // namespace zubi
