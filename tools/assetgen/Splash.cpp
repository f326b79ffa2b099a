// Splash.cpp: composes the start-up picture from the emblem, the font and the board art.
#include "Splash.h"

#include "Burst.h"
#include "Canvas.h"
#include "Cursor.h"
#include "Emblem.h"
#include "Palette.h"
#include "PixelFont.h"
#include "Zubi.h"

namespace zubi::assetgen {
namespace {

constexpr int W = 600, H = 460;

// Text with a one-pixel black edge all round, for lettering that must stand out.
void OutlinedText(Canvas& c, int x, int y, std::u32string_view text, int scale, QRgb fill)
{
    const Mask ink = TextMask(W, H, x, y, text, scale);
    c.Fill(ink.Grown(), colour::Black);
    c.Fill(ink, fill);
}

void Emblem(Canvas& c, int centreX, int top)
{
    using namespace colour;
    constexpr int Sx = 8, Sy = 8;
    const int x = centreX - EmblemWidth(Sx) / 2;
    const Mask ink = EmblemMask(W, H, x, top, Sx, Sy);
    c.Fill(ink.Shifted(5, 5).Minus(ink.Grown()), LightBlue);
    c.Fill(ink.Grown(), Black);
    c.Fill(ink, Blue);
    // The lower, striped part darkens, as if the letters were rushing forward.
    const int lower = top + EmblemHeight(Sy) * 2 / 3;
    c.Fill(ink.Intersect(Mask::FromTest(W, H, [lower](double, double py) { return py > lower; })), Navy);
}

// Three holes of the board, twice the size: one creature coming up, one right out, and one
// just struck by the hammer.
void Scene(Canvas& c, int left, int top)
{
    Canvas cells(192, 64, colour::Clear);
    for (int i = 0; i < 3; ++i)
        DrawHole(cells, i * 64, 0);
    DrawZubi(cells, 0, 0, ZubiPose::Half);
    DrawZubi(cells, 64, 0, ZubiPose::Out);
    DrawBurst(cells, 128, 0, BurstSize::Large);
    c.Blit(cells, left, top, 2);
    Canvas hammer(32, 32, colour::Clear);
    hammer.Blit(Canvas::FromImage(DrawCursor()), 0, 0);
    c.Blit(hammer, left + 128 * 2 + 60, top - 22, 3);
}

} // namespace

QImage DrawSplash()
{
    using namespace colour;
    Canvas c(W, H, White);

    OutlinedText(c, 24, 24, U"1998", 4, Red);
    Emblem(c, W / 2, 70);
    Scene(c, 108, 178);

    // Prompt at the lower right, Japanese over English, right-aligned at x 566.
    const std::u32string_view jp = U"クリックでスタート";
    const std::u32string_view en = U"Click to start";
    const int jpx = 566 - TextWidth(jp, 2);
    c.Fill(TextMask(W, H, jpx, 330, jp, 2), Red);
    c.Fill(TextMask(W, H, 566 - TextWidth(en, 2), 356, en, 2), Black);
    Canvas arrow(5, 5, Clear);
    arrow.Stamp(0, 0, {"#....", "###..", "#####", "###..", "#...."}, "#", {Red});
    c.Blit(arrow, jpx - 18, 334, 2);

    const std::u32string_view credit = U"MIRBO Presents";
    c.Fill(TextMask(W, H, (W - TextWidth(credit, 3)) / 2, 398, credit, 3), Navy);
    c.FillRect(20, 392, 551, 1, Navy);
    return c.Image();
}

} // namespace zubi::assetgen
