// SpriteSheet.cpp: lays out the eight 64 × 64 cells of the board sheet.
#include "SpriteSheet.h"

#include "Burst.h"
#include "Canvas.h"
#include "Palette.h"
#include "Zubi.h"

namespace zubi::assetgen {

QImage DrawSpriteSheet()
{
    Canvas sheet(256, 128, colour::Teal);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            DrawHole(sheet, col * 64, row * 64);
    DrawZubi(sheet, 0, 0, ZubiPose::Peeking);
    DrawZubi(sheet, 64, 0, ZubiPose::Half);
    DrawZubi(sheet, 128, 0, ZubiPose::Out);
    DrawBurst(sheet, 0, 64, BurstSize::Large);
    DrawBurst(sheet, 64, 64, BurstSize::Medium);
    DrawBurst(sheet, 128, 64, BurstSize::Small);
    return sheet.Image();
}

} // namespace zubi::assetgen
