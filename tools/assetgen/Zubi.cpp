// Zubi.cpp: hole and creature built from exact masks, so every cell shows the same hole.
#include "Zubi.h"

#include "Palette.h"

namespace zubi::assetgen {
namespace {

constexpr int Cell = 64;

// Outer ellipse: pixel centres 4.5..59.5 by 45.5..58.5, that is pixels x 4..59, y 45..58.
Mask Ground() { return Mask::Ellipse(Cell, Cell, 32.0, 52.0, 28.0, 7.0); }
// The opening sits towards the back of the ground, as seen from a little above the front.
Mask Opening() { return Mask::Ellipse(Cell, Cell, 32.0, 51.0, 19.0, 4.4); }
constexpr double OpeningMiddle = 51.0;

// Where the creature can be seen: above the opening's middle, or inside the opening.
Mask Visible()
{
    Mask above = Mask::FromTest(Cell, Cell, [](double, double py) { return py < OpeningMiddle; });
    return above.Union(Opening());
}

int Lift(ZubiPose pose)
{
    switch (pose) {
    case ZubiPose::Peeking: return 25;
    case ZubiPose::Half: return 12;
    case ZubiPose::Out: return 1;
    }
    return 0;
}

// A round-topped body that goes straight down into the hole; top at y = 8 + lift.
Mask Body(int lift)
{
    const double cy = 24.0 + lift;
    return Mask::FromTest(Cell, Cell, [cy](double px, double py) {
        const double u = (px - 32.0) / 17.0;
        const double v = (py - cy) / 16.0;
        return py >= cy ? (u * u <= 1.0) : (u * u + v * v <= 1.0);
    });
}

void DrawEar(Canvas& layer, double cx, double cy, double innerDx)
{
    using namespace colour;
    Mask ear = Mask::Ellipse(Cell, Cell, cx, cy, 4.6, 4.6);
    layer.Fill(ear, Red);
    layer.Fill(Mask::Ellipse(Cell, Cell, cx + innerDx, cy + 0.6, 2.2, 2.4), DarkRed);
    layer.Fill(ear.Rim(), Black);
}

void DrawEyes(Canvas& layer, int top, ZubiPose pose)
{
    using namespace colour;
    // k black, w white; the pupils glance aside while peeking, at the player once out.
    const bool aside = pose == ZubiPose::Peeking;
    for (int x : {22, 35}) {
        layer.Stamp(x, top, {"..kkk..", ".kwwwk.", "kwwwwwk", "kwwwwwk", "kwwwwwk", "kwwwwwk",
                             "kwwwwwk", ".kwwwk.", "..kkk.."},
                    "kw", {Black, White});
        const int px = aside ? x + 1 : (x == 22 ? x + 3 : x + 2);
        layer.Stamp(px, top + 3, {"kk", "kk", "kk", "kk"}, "k", {Black});
        layer.Plot(px, top + 3, White);
    }
}

// An arm down the flank ending in a paw that grips the hole's front rim.
void DrawArm(Canvas& canvas, int x, int y, double cx)
{
    using namespace colour;
    const Mask arm = Mask::Ellipse(Cell, Cell, cx, 44.0, 3.6, 7.0);
    canvas.Fill(arm, Red, x, y);
    canvas.Fill(arm.Minus(arm.Shifted(-2, 0)), DarkRed, x, y);
    canvas.Fill(arm.Rim(), Black, x, y);
    const int px = static_cast<int>(cx) - 4;
    canvas.Stamp(x + px, y + 49, {".kkkkkk.", "kyyyyyyk", "kyyyyyyk", "kykykyyk", ".kkkkkk."},
                 "ky", {Black, Yellow});
}

} // namespace

void DrawHole(Canvas& canvas, int x, int y)
{
    using namespace colour;
    const Mask ground = Ground();
    const Mask opening = Opening();
    canvas.Fill(ground, Green, x, y);
    canvas.Fill(ground.Rim(), Black, x, y);
    canvas.Fill(opening, Black, x, y);
    // The far wall of the opening catches the light just below its back rim.
    const Mask wall = opening.Minus(opening.Shifted(0, 3)).Minus(opening.Rim());
    canvas.Fill(wall, Brown, x, y);
}

void DrawZubi(Canvas& canvas, int x, int y, ZubiPose pose)
{
    using namespace colour;
    const int lift = Lift(pose);
    Canvas layer(Cell, Cell, Clear);

    DrawEar(layer, 20.5, 11.5 + lift, 0.6);
    DrawEar(layer, 43.5, 11.5 + lift, -0.6);

    const Mask body = Body(lift);
    layer.Fill(body, Red);
    // Light from the upper left: the right flank falls into shade.
    layer.Fill(body.Minus(body.Shifted(-4, -1)), DarkRed);
    layer.Fill(body.Rim(), Black);
    layer.Stamp(19, 13 + lift, {".ww", "www", "ww."}, "w", {White});
    // A sunny belly, seen once the creature is well out.
    layer.Fill(Mask::Ellipse(Cell, Cell, 32.0, 48.5 + lift, 9.0, 7.5), Yellow);

    DrawEyes(layer, 19 + lift, pose);
    // Muzzle with a button nose and a smile.
    const Mask muzzle = Mask::Ellipse(Cell, Cell, 32.0, 33.5 + lift, 7.6, 4.6);
    layer.Fill(muzzle, Yellow);
    layer.Fill(muzzle.Rim(), Black);
    layer.Stamp(30, 30 + lift, {"kkkk", ".kk."}, "k", {Black});
    if (pose == ZubiPose::Out)
        layer.Stamp(28, 33 + lift, {"k.kk.k", ".krrk.", "..kk.."}, "kr", {Black, DarkRed});
    else
        layer.Stamp(28, 33 + lift, {"k.kk.k", ".k..k."}, "k", {Black});

    // Only the part above the hole's front rim shows, and the rim is drawn again across it.
    const Mask visible = Visible();
    for (int j = 0; j < Cell; ++j)
        for (int i = 0; i < Cell; ++i)
            if (visible.Test(i, j) && qAlpha(layer.At(i, j)) != 0)
                canvas.Plot(x + i, y + j, layer.At(i, j));
    const Mask frontRim = Opening().Rim().Intersect(
        Mask::FromTest(Cell, Cell, [](double, double py) { return py > OpeningMiddle; }));
    canvas.Fill(frontRim, Black, x, y);

    if (pose == ZubiPose::Out) {
        DrawArm(canvas, x, y, 16.5);
        DrawArm(canvas, x, y, 47.5);
    }
}

} // namespace zubi::assetgen
