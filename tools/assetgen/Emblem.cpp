// Emblem.cpp: bold letters of their own, scaled up, chamfered and cut by stripes.
#include "Emblem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace zubi::assetgen {
namespace {

// Nine rows each; strokes two units thick so they stay solid after the stripes are cut.
constexpr int Rows = 9;
struct Letter {
    std::array<std::string_view, Rows> rows;
};
constexpr Letter Letters[] = {
    {{"###....###", "####..####", "##.####.##", "##..##..##", "##......##", "##......##", "##......##",
      "##......##", "##......##"}},
    {{"##", "##", "##", "##", "##", "##", "##", "##", "##"}},
    {{"#######.", "##....##", "##....##", "##....##", "#######.", "##..##..", "##...##.", "##....##",
      "##....##"}},
    {{"#######.", "##....##", "##....##", "#######.", "##....##", "##....##", "##....##", "##....##",
      "#######."}},
    {{".######.", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##",
      ".######."}},
};

int Units()
{
    int w = 0;
    for (const Letter& l : Letters)
        w += static_cast<int>(l.rows[0].size()) + 1;
    return w - 1;
}

} // namespace

int EmblemWidth(int sx) { return Units() * sx; }
int EmblemHeight(int sy) { return Rows * sy; }

Mask EmblemMask(int width, int height, int x, int y, int sx, int sy)
{
    Mask m(width, height);
    int left = x;
    for (const Letter& l : Letters) {
        for (int row = 0; row < Rows; ++row)
            for (int col = 0; col < static_cast<int>(l.rows[0].size()); ++col)
                if (l.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#')
                    for (int k = 0; k < sx * sy; ++k)
                        m.Set(left + col * sx + k % sx, y + row * sy + k / sx);
        left += (static_cast<int>(l.rows[0].size()) + 1) * sx;
    }
    m = m.Chamfered(std::max(1, std::min(sx, sy) / 3));
    // Speed lines across the lower half, each a little thicker than the one above.
    const int h = EmblemHeight(sy);
    constexpr double at[] = {0.70, 0.80, 0.89};
    constexpr double thick[] = {0.20, 0.30, 0.40};
    for (int i = 0; i < 3; ++i) {
        const int top = y + static_cast<int>(std::lround(at[i] * h));
        const int rows = std::max(1, static_cast<int>(std::lround(thick[i] * sy)));
        for (int j = top; j < top + rows; ++j)
            for (int k = x; k < x + EmblemWidth(sx); ++k)
                m.Set(k, j, false);
    }
    return m;
}

} // namespace zubi::assetgen
