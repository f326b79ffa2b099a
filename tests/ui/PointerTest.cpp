// PointerTest.cpp: the hammer cursor and mouse positions on scaled screens.
#include "ui/HammerCursor.h"
#include "widgets/LogicalPixel.h"
#include "widgets/MouseButtons.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace zubi {
namespace {

struct PixelCase {
    double scale;
    int device;  // device pixel under the pointer
    int logical; // the logical pixel that holds it
};

// Qt reports device / scale; the rules must see the pixel that holds the device pixel, never
// the next one by rounding (19.5 -> 20 would pick the next letter cell).
TEST(WholeLogicalPixel, IsTheLogicalPixelHoldingTheDevicePixel)
{
    const PixelCase cases[] = {
        {1.0, 0, 0},     {1.0, 19, 19},   {1.0, 255, 255}, {2.0, 39, 19},  {2.0, 40, 20},
        {2.0, 511, 255}, {1.5, 29, 19},   {1.5, 30, 20},   {1.5, 383, 255}, {1.25, 24, 19},
        {1.25, 25, 20},  {1.1, 11, 10},   {3.0, 59, 19},   {3.0, 60, 20},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", device pixel " << c.device);
        // Qt divides in its own way; every way of getting there must give the same pixel.
        EXPECT_EQ(WholeLogicalPixel(c.device / c.scale), c.logical);
        EXPECT_EQ(WholeLogicalPixel(c.device * (1.0 / c.scale)), c.logical);
    }
    EXPECT_TRUE(std::isnan(WholeLogicalPixel(std::nan("")))) << "left for the rules to refuse";
    EXPECT_EQ(WholeLogicalPixel(-0.5), -1.0) << "off the left edge stays off it";
}

// Qt's buttons are named once, at the edge; the letter grid keeps its numbers for now.
TEST(MouseButtons, TheThreeButtonsAreNamedAndNoOtherIs)
{
    struct ButtonCase {
        Qt::MouseButton qt;
        std::optional<MouseButton> named;
    };
    const ButtonCase cases[] = {
        {Qt::LeftButton, MouseButton::Left},        {Qt::RightButton, MouseButton::Right},
        {Qt::MiddleButton, MouseButton::Middle},    {Qt::BackButton, std::nullopt},
        {Qt::NoButton, std::nullopt},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Qt button " << static_cast<int>(c.qt));
        EXPECT_EQ(PressedButton(c.qt), c.named);
    }
}

// The picture pixel that a device pixel of the enlarged cursor shows.
int Holding(int device, double scale)
{
    return static_cast<int>(WholeLogicalPixel(device / scale));
}

struct CursorCase {
    double scale;
    int size;
    QPoint hotSpot;
};

TEST(HammerCursor, IsEnlargedAsThePicturesAreWithItsHotSpotInTheStrikingFace)
{
    const QImage original = QPixmap(QStringLiteral(":/assets/cursor.png")).toImage();
    ASSERT_EQ(original.size(), QSize(32, 32));
    const CursorCase cases[] = {{1.0, 32, {4, 15}}, {2.0, 64, {8, 30}}, {1.5, 48, {6, 23}}, {3.0, 96, {12, 45}}};
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        const QCursor cursor = HammerCursor(c.scale);
        const QImage image = cursor.pixmap().toImage();
        ASSERT_EQ(image.size(), QSize(c.size, c.size));
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        // The hot spot's device pixel lies in the striking face's picture pixel.
        EXPECT_EQ(Holding(c.hotSpot.x(), c.scale), 4);
        EXPECT_EQ(Holding(c.hotSpot.y(), c.scale), 15);
        int wrong = 0;
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x)
                wrong += image.pixel(x, y) != original.pixel(Holding(x, c.scale), Holding(y, c.scale));
        EXPECT_EQ(wrong, 0) << "each device pixel shows the picture pixel that holds it, unsmoothed";
    }
}

} // namespace
} // namespace zubi
