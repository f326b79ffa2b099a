// Logo.cpp: the emblem framed by two rules, centred on black.
#include "Logo.h"

#include "Canvas.h"
#include "Emblem.h"
#include "Palette.h"

namespace zubi::assetgen {

QImage DrawLogo()
{
    using namespace colour;
    constexpr int W = 210, H = 105, Sx = 4, Sy = 6;
    Canvas c(W, H, Black);
    const int ew = EmblemWidth(Sx), eh = EmblemHeight(Sy);
    const int x = (W - ew) / 2, y = (H - eh) / 2;
    c.Fill(EmblemMask(W, H, x, y, Sx, Sy), White);
    // Rules above and below, thinning out towards the ends like the speed lines.
    for (int side : {-1, 1}) {
        const int ry = side < 0 ? y - 10 : y + eh + 7;
        c.FillRect(x, ry, ew, 3, White);
        c.FillRect(x - 10, ry + 1, 6, 1, White);
        c.FillRect(x + ew + 4, ry + 1, 6, 1, White);
        c.Plot(x - 14, ry + 1, White);
        c.Plot(x + ew + 13, ry + 1, White);
    }
    return c.Image();
}

} // namespace zubi::assetgen
