// BoardHiDpiTest.cpp: at a device scale of 2 every device pixel of a board cell strikes that
// cell, also the board's own last column and row and also after a dialog of the main window
// has had its native window made; and the hammer is drawn at the board's scale. Runs with
// QT_SCALE_FACTOR=2.
#include "tests/fakes/TestGame.h"
#include "tests/ui/WiredMainWindow.h"
#include "widgets/Centring.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace zubi {
namespace {

// A left press given to the native window that holds `widget`, at `exact` logical pixels of
// the widget: Qt picks the child under it and hands it on, as with a real press.
void PressThroughWindow(QWidget& widget, QPointF exact)
{
    QWidget* native = widget.internalWinId() ? &widget : widget.nativeParentWidget();
    ASSERT_TRUE(native && native->windowHandle());
    const QPointF inWindow = exact + QPointF(widget.mapTo(native, QPoint(0, 0)));
    QMouseEvent press(QEvent::MouseButtonPress, inWindow, inWindow, widget.mapToGlobal(exact), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(native->windowHandle(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, inWindow, inWindow, widget.mapToGlobal(exact), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(native->windowHandle(), &release);
}

struct Press {
    double x, y; // logical position as Qt reports it: device pixel / 2
    int column, row; // the cell that holds the device pixel
};

// The first and last device pixel of each cell, across and down; 255.5 is the board's last.
const Press Presses[] = {
    {0.0, 0.0, 0, 0},     {63.5, 10.0, 0, 0},   {64.0, 10.0, 1, 0},  {127.5, 10.0, 1, 0}, {191.5, 10.0, 2, 0},
    {192.0, 10.0, 3, 0},  {255.5, 10.0, 3, 0},  {10.0, 63.5, 0, 0},  {10.0, 64.0, 0, 1},  {10.0, 191.5, 0, 2},
    {10.0, 255.5, 0, 3},  {255.5, 255.5, 3, 3}, {130.0, 127.5, 2, 1},
};

class BoardHiDpi : public testing::Test {
protected:
    void SetUp() override
    {
        t_.window.show();
        ASSERT_EQ(t_.window.BoardView()->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    }

    // Every press of the table strikes the creature in its cell, and only that one.
    void ExpectEveryPressOnItsCell(QWidget& board)
    {
        for (const Press& p : Presses) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
            t_.state.Running = true;
            t_.state.TickNo = 0;
            test::SetBoard(t_.state, "....\n....\n....\n....");
            t_.state.HoleState[p.row][p.column] = HoleUp;
            const int clicksBefore = t_.state.Clicks;
            PressThroughWindow(board, QPointF(p.x, p.y));
            EXPECT_EQ(t_.state.Clicks, clicksBefore + 1) << "the press reached the rules";
            EXPECT_EQ(t_.state.HoleState[p.row][p.column], HoleStruck) << "the cell under the device pixel was hit";
        }
    }

    test::WiredMainWindow t_;
};

TEST_F(BoardHiDpi, EveryDevicePixelOfTheBoardStrikesItsCell)
{
    ExpectEveryPressOnItsCell(*t_.window.BoardView());
    EXPECT_EQ(t_.window.BoardView()->cursor().pixmap().size(), QSize(64, 64)) << "the hammer at the board's scale";
    EXPECT_EQ(t_.window.BoardView()->cursor().hotSpot(), QPoint(8, 30));
}

// A dialog of the main window is placed before it is shown, which makes its native window. That
// must leave the main window's children as they were: a native child takes presses in its own
// coordinates, and on Wayland it is a surface of its own.
TEST_F(BoardHiDpi, ADialogPlacedOverTheMainWindowLeavesItsChildrenAsTheyWere)
{
    QDialog dialog(&t_.window);
    dialog.setFixedSize(352, 358);
    CentreOnScreen(dialog, dialog.size());
    EXPECT_TRUE(dialog.internalWinId()) << "placed by its native window";
    dialog.show();
    dialog.close();
    for (QWidget* child : t_.window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(child->internalWinId()) << child->metaObject()->className() << " became native";
    ExpectEveryPressOnItsCell(*t_.window.BoardView());
}

// Where something else has made a child native anyway, its presses still count exactly.
TEST_F(BoardHiDpi, PressesCountExactlyInANativeChild)
{
    t_.window.centralWidget()->winId();
    ASSERT_TRUE(t_.window.BoardView()->nativeParentWidget() == t_.window.centralWidget());
    ExpectEveryPressOnItsCell(*t_.window.BoardView());
}

} // namespace
} // namespace zubi
