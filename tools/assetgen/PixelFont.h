// PixelFont.h: the hand-drawn bitmap font of the artwork: Latin letters, digits, signs and
// the few katakana of the splash prompt.
#pragma once

#include "Canvas.h"

#include <string_view>
#include <vector>

namespace zubi::assetgen {

// One glyph as rows of '#' (ink) and '.' (none). Latin glyphs are 5 columns by 9 rows: capitals
// and digits stand on rows 0..6, small letters have their x-height on rows 2..6 and
// descenders on rows 7..8. Kana are 9 by 9 (or 10 wide) and keep a fixed pitch.
struct Glyph {
    std::vector<std::string_view> rows;
    int Width() const;
    int Height() const { return static_cast<int>(rows.size()); }
    bool Ink(int col, int row) const;
    // First and one past the last column that holds ink; a blank glyph gives 0, 0.
    int InkLeft() const;
    int InkRight() const;
};

// Throws for a character the font does not have, so a typo cannot draw a blank.
const Glyph& GlyphFor(char32_t c);

// Proportional text: each glyph is as wide as its ink, one column apart; a blank is 3 columns.
int TextWidth(std::u32string_view text, int scale);
Mask TextMask(int width, int height, int x, int y, std::u32string_view text, int scale);

} // namespace zubi::assetgen
