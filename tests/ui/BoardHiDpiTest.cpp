// BoardHiDpiTest.cpp: at a device scale of 2 every device pixel of a board cell strikes that
// cell, and the hammer is drawn at the board's scale. Runs with QT_SCALE_FACTOR=2.
#include "tests/fakes/TestGame.h"
#include "tests/ui/WiredMainWindow.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace zubi {
namespace {

// A left press as Qt delivers it to a child widget: the widget's own position rounded to whole
// logical pixels, the window-relative one exact.
void PressAsDelivered(QWidget& widget, QPointF exact)
{
    const QPoint offset = widget.mapTo(widget.window(), QPoint(0, 0));
    const QPointF scene = exact + QPointF(offset);
    const QPointF local(scene.toPoint() - offset);
    QMouseEvent press(QEvent::MouseButtonPress, local, scene, widget.mapToGlobal(exact), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

struct Press {
    double at; // logical position as Qt reports it: device pixel / 2
    int cell;  // column struck, or -1 for none
};

TEST(BoardHiDpi, EveryDevicePixelOfACellStrikesThatCell)
{
    test::WiredMainWindow t;
    QWidget* board = t.window.BoardView();
    ASSERT_EQ(board->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";

    const Press presses[] = {{0.0, 0}, {63.5, 0}, {64.0, 1}, {127.5, 1}, {191.5, 2}, {192.0, 3}, {255.5, 3}};
    for (const Press& p : presses) {
        SCOPED_TRACE(testing::Message() << "x = " << p.at);
        t.state.Running = FlagTrue;
        t.state.TickNo = 0;
        test::SetBoard(t.state, "....\n....\n....\n....");
        t.state.HoleState[0][p.cell] = HoleUp;
        const int clicksBefore = t.state.Clicks;
        PressAsDelivered(*board, QPointF(p.at, 0.5));
        EXPECT_EQ(t.state.Clicks, clicksBefore + 1) << "counted";
        EXPECT_EQ(t.state.HoleState[0][p.cell], HoleStruck) << "the cell under the device pixel was hit";
    }
    EXPECT_EQ(board->cursor().pixmap().size(), QSize(64, 64)) << "the hammer at the board's scale";
    EXPECT_EQ(board->cursor().hotSpot(), QPoint(8, 30));
}

} // namespace
} // namespace zubi
