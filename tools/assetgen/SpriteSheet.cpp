// SpriteSheet.cpp: draws the board sheet's cells where the sprite layout finds its frames.
#include "SpriteSheet.h"

#include "Burst.h"
#include "Canvas.h"
#include "Palette.h"
#include "Zubi.h"
#include "core/SpriteLayout.h"

namespace zubi::assetgen {

// Puts an empty hole in every cell first, then draws the creature poses and bursts over the holes
// at the positions FrameRects gives. That order matters, as the holes would otherwise cover the
// figures.
QImage DrawSpriteSheet()
{
    Canvas sheet(SheetWidth, SheetHeight, colour::Teal);
    for (int top = 0; top < SheetHeight; top += CellPixels)
        for (int left = 0; left < SheetWidth; left += CellPixels)
            DrawHole(sheet, left, top);
    const auto zubi = [&](int frame, ZubiPose pose) { DrawZubi(sheet, FrameRects[frame].Left, FrameRects[frame].Top, pose); };
    const auto burst = [&](int frame, BurstSize size) {
        DrawBurst(sheet, FrameRects[frame].Left, FrameRects[frame].Top, size);
    };
    // Frames 3 to 5 get no figure here; a cell without one keeps its bare hole.
    zubi(0, ZubiPose::Peeking);
    zubi(1, ZubiPose::Half);
    zubi(2, ZubiPose::Out);
    burst(6, BurstSize::Large);
    burst(7, BurstSize::Medium);
    burst(8, BurstSize::Small);
    return sheet.Image();
}

} // namespace zubi::assetgen
