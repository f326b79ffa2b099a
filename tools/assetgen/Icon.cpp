// Icon.cpp: the creature's head with its ears, eyes and muzzle, drawn at 16, 24 and 32 pixels;
// 48 and 64 are the 24 and the 32 with each pixel doubled, as crisp as the art they come from.
#include "Icon.h"

#include "Canvas.h"
#include "Palette.h"

#include <stdexcept>

namespace zubi::assetgen {
namespace {

// Ears, a round head shaded on the right, and the rim drawn over the lot.
void DrawHead(Canvas& c, double earX, double earY, double earR, double rx, double ry, int shade)
{
    using namespace colour;
    const int s = c.Width();
    const double mid = s / 2.0;
    const Mask head = Mask::Ellipse(s, s, mid, s - ry - 0.5, rx, ry);
    for (double ex : {earX, s - earX}) {
        const Mask ear = Mask::Ellipse(s, s, ex, earY, earR, earR);
        c.Fill(ear, Red);
        c.Fill(Mask::Ellipse(s, s, ex + (ex < mid ? 0.4 : -0.4), earY + 0.4, earR / 2, earR / 2), DarkRed);
        c.Fill(ear.Rim(), Black);
    }
    c.Fill(head, Red);
    c.Fill(head.Minus(head.Shifted(-shade, -1)), DarkRed);
    c.Fill(head.Rim(), Black);
}

QImage Icon32()
{
    using namespace colour;
    Canvas c(32, 32, Clear);
    DrawHead(c, 7.0, 7.0, 4.4, 14.0, 12.5, 3);
    c.Stamp(6, 11, {".w", "ww"}, "w", {White});
    for (int x : {8, 17}) {
        c.Stamp(x, 11, {"..kkk..", ".kwwwk.", "kwwwwwk", "kwwwwwk", "kwwwwwk", "kwwwwwk", "kwwwwwk",
                         ".kwwwk.", "..kkk.."},
                "kw", {Black, White});
        c.Stamp(x + (x < 16 ? 3 : 2), 14, {"wk", "kk", "kk", "kk"}, "wk", {White, Black});
    }
    const Mask muzzle = Mask::Ellipse(32, 32, 16.0, 24.0, 5.6, 3.6);
    c.Fill(muzzle, Yellow);
    c.Fill(muzzle.Rim(), Black);
    c.Stamp(15, 21, {"kk", "kk"}, "k", {Black});
    c.Stamp(13, 24, {"k....k", ".kkkk."}, "k", {Black});
    return c.Image();
}

// Between the two: eyes with a pupil but no glint, the muzzle outlined as at 32.
QImage Icon24()
{
    using namespace colour;
    Canvas c(24, 24, Clear);
    DrawHead(c, 5.2, 5.2, 3.3, 10.5, 9.4, 2);
    for (int x : {6, 13}) {
        c.Stamp(x, 8, {".kkk.", "kwwwk", "kwwwk", "kwwwk", "kwwwk", "kwwwk", ".kkk."}, "kw", {Black, White});
        c.Stamp(x + (x < 12 ? 3 : 1), 10, {"k", "k", "k"}, "k", {Black}); // looking at the nose
    }
    const Mask muzzle = Mask::Ellipse(24, 24, 12.0, 18.5, 4.6, 3.0);
    c.Fill(muzzle, Yellow);
    c.Fill(muzzle.Rim(), Black);
    c.Stamp(11, 15, {"kk", "kk"}, "k", {Black}); // the nose over the muzzle's upper rim, as at 32
    c.Stamp(10, 18, {"k..k", ".kk."}, "k", {Black});
    return c.Image();
}

// Each pixel of the art as a square of two by two.
QImage Doubled(const QImage& art)
{
    return art.scaled(art.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage Icon16()
{
    using namespace colour;
    Canvas c(16, 16, Clear);
    DrawHead(c, 3.5, 3.5, 2.6, 7.0, 6.3, 2);
    // At this size eyes are plain dots: a glint would read as a frown.
    for (int x : {4, 10})
        c.Stamp(x, 7, {"kk", "kk"}, "k", {Black});
    // The muzzle goes without an outline here, which would swallow the nose.
    c.Stamp(5, 10, {".yyyy.", "yykkyy", "yyyyyy", ".yyyy."}, "yk", {Yellow, Black});
    return c.Image();
}

} // namespace

QImage DrawIcon(int size)
{
    switch (size) {
    case 16:
        return Icon16();
    case 24:
        return Icon24();
    case 32:
        return Icon32();
    case 48:
        return Doubled(Icon24());
    case 64:
        return Doubled(Icon32());
    default:
        throw std::invalid_argument("icons come in 16, 24, 32, 48 and 64 pixels");
    }
}

} // namespace zubi::assetgen
