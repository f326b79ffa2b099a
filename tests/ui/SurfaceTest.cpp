// SurfaceTest.cpp: the rectangle copy on small pictures.
#include "ui/Surface.h"

#include <gtest/gtest.h>

namespace zubi {
namespace {

// A surface drawn from rows of characters, each a colour.
Surface FromRows(const std::vector<std::string>& rows)
{
    // The width comes from the first row, so there must be at least one row and no later row may
    // be shorter, or the loop reads past its end.
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A character without a case keeps 0 and so comes out black, like 'k'.
            QRgb c = 0;
            switch (rows[y][x]) {
            case 'k': c = qRgb(0, 0, 0); break;
            case 'w': c = qRgb(255, 255, 255); break;
            case 'r': c = qRgb(255, 0, 0); break;
            case 'g': c = qRgb(0, 255, 0); break;
            case 'b': c = qRgb(0, 0, 255); break;
            case 't': c = qRgb(0, 128, 128); break;
            }
            image.setPixel(x, y, c);
        }
    }
    return Surface(image);
}

std::vector<std::string> Rows(const Surface& s)
{
    std::vector<std::string> rows;
    for (int y = 0; y < s.Image().height(); ++y) {
        std::string row;
        for (int x = 0; x < s.Image().width(); ++x) {
            // The mask drops the alpha byte, so the cases compare red, green and blue only.
            switch (s.Image().pixel(x, y) & 0xFFFFFF) {
            case 0x000000: row += 'k'; break;
            case 0xFFFFFF: row += 'w'; break;
            case 0xFF0000: row += 'r'; break;
            case 0x00FF00: row += 'g'; break;
            case 0x0000FF: row += 'b'; break;
            case 0x008080: row += 't'; break;
            default: row += '?';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(BltCopy, CopiesTheRectangleWithExclusiveRightAndBottomToThePoint)
{
    Surface source = FromRows({"rgb", "gbr", "brg"});
    Surface target = FromRows({"tttt", "tttt", "tttt"});
    // Takes columns 1 and 2 of rows 0 and 1, that is "gb" over "br", and puts them at column 0,
    // row 1. Row 0 of the target stays untouched.
    BltCopy(source, target, 1, 0, 3, 2, 0, 1);
    EXPECT_EQ(Rows(target), (std::vector<std::string>{"tttt", "gbtt", "brtt"}));
    EXPECT_EQ(target.RefreshCount(), 1);
    EXPECT_EQ(source.RefreshCount(), 0);
}

TEST(BltCopy, SkipsWhatFallsOutsideEitherPicture)
{
    Surface source = FromRows({"rg", "gb"});
    Surface target = FromRows({"ttt", "ttt"});
    // Only the source's top left 'r' lands inside the target, at column 2, row 1.
    BltCopy(source, target, 0, 0, 2, 2, 2, 1);
    // 70000 wraps to 4464, far below the two rows, and the columns would run from -100 to -56, so
    // this call changes nothing.
    BltCopy(source, target, -5, -5, 40, 40, -100, 70000); // 70000 wraps as a 16-bit value
    EXPECT_EQ(Rows(target), (std::vector<std::string>{"ttt", "ttr"}));
}

} // namespace zubi
