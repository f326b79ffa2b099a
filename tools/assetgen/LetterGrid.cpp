// LetterGrid.cpp: lays the name-entry characters into their cells.
#include "LetterGrid.h"

#include "Canvas.h"
#include "Palette.h"
#include "PixelFont.h"

#include <string_view>

namespace zubi::assetgen {
namespace {

constexpr std::u32string_view Rows[] = {U"ABCDEFGHIJ", U"KLMNOPQRST", U"UVWXYZ+-*/",
                                        U"abcdefghij", U"klmnopqrst", U"uvwxyz<>!?"};
constexpr int CellSize = 20;

// Glyph rows 0..7 are two pixels tall and the last descender row one, so a capital is
// 14 pixels and a descender still leaves a black row above the next line.
int RowTop(int row) { return row < 8 ? row * 2 : 16; }
int RowHeight(int row) { return row < 8 ? 2 : 1; }

void DrawCharacter(Canvas& grid, int cellX, int cellY, char32_t c)
{
    const Glyph& g = GlyphFor(c);
    const int inkWidth = (g.InkRight() - g.InkLeft()) * 2;
    // Centred over the 19 pixels right of the cell's line; one pixel right of the line even
    // in the leftmost column, where there is none, so every column looks alike.
    const int x = cellX + 1 + (CellSize - 1 - inkWidth) / 2;
    const int y = cellY + 2;
    for (int row = 0; row < g.Height(); ++row)
        for (int col = g.InkLeft(); col < g.InkRight(); ++col)
            if (g.Ink(col, row))
                grid.FillRect(x + (col - g.InkLeft()) * 2, y + RowTop(row), 2, RowHeight(row),
                              colour::Orange);
}

} // namespace

QImage DrawLetterGrid()
{
    Canvas grid(200, 120, colour::Black);
    for (int i = 1; i < 10; ++i)
        grid.FillRect(i * CellSize, 0, 1, 120, colour::Blue);
    for (int j = 1; j < 6; ++j)
        grid.FillRect(0, j * CellSize, 200, 1, colour::Blue);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 10; ++col)
            DrawCharacter(grid, col * CellSize, row * CellSize, Rows[row][static_cast<std::size_t>(col)]);
    return grid.Image();
}

} // namespace zubi::assetgen
