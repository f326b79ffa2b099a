// PresentTest.cpp: what one tick puts on the screen of the main window: only the cells whose
// picture changed and the countdown, painted in one pass at the next event step, and with no
// text laid out or drawn while a game counts down.
#include "core/GameState.h"
#include "tests/ui/WiredMainWindow.h"
#include "ui/MainWindow.h"
#include "widgets/LaidOutLabel.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>

#include <gtest/gtest.h>

namespace zubi {
namespace {

// Every paint of any widget of one window, as a region of the window, and the paint passes.
class WindowPaints final : public QObject {
public:
    explicit WindowPaints(QWidget& window) : window_(window) { QApplication::instance()->installEventFilter(this); }
    ~WindowPaints() override { QApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget == &window_ && event->type() == QEvent::UpdateRequest)
            ++passes;
        if (widget && event->type() == QEvent::Paint && (widget == &window_ || window_.isAncestorOf(widget)))
            area += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(&window_, QPoint()));
        return false;
    }
    void Reset()
    {
        passes = 0;
        area = QRegion();
    }
    int passes = 0;
    QRegion area;

private:
    QWidget& window_;
};

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

struct ShownWindow : ::testing::Test {
    ShownWindow()
    {
        NewGame(t.state, t.board, t.random); // the frame table, as a game's start fills it
        window.show();
        Settle();
    }
    QRect OnWindow(QWidget* widget, QRect r) const { return r.translated(widget->mapTo(&window, QPoint())); }
    QRect Cell(int column, int row) const { return OnWindow(window.BoardView(), QRect(64 * column, 64 * row, 64, 64)); }

    test::WiredMainWindow t;
    MainWindow& window = t.window;
};

TEST_F(ShownWindow, ATickPaintsItsChangedCellsAndTheCountdownInOnePassAndNothingElse)
{
    BoardRender& board = t.board;
    t.state.HoleFrame[0][1] = 1;
    board.DrawHole(1, 0);
    t.state.HoleFrame[3][2] = 2;
    board.DrawHole(2, 3);
    board.PresentBoard();
    window.SetPanelText(PanelText::TimeLeft, "199");
    Settle();

    WindowPaints paints(window);
    t.state.HoleFrame[0][1] = 2; // rises a frame
    board.DrawHole(1, 0);
    board.DrawHole(2, 3); // stays in its frame
    board.EraseHole(3, 3);
    board.PresentBoard();
    window.SetPanelText(PanelText::TimeLeft, "198");
    EXPECT_EQ(paints.passes, 0) << "painted inside the tick";
    Settle();

    EXPECT_EQ(paints.passes, 1);
    const QRegion expected = QRegion(Cell(1, 0)) + Cell(3, 3) +
                             OnWindow(window.Label(PanelText::TimeLeft), window.Label(PanelText::TimeLeft)->rect());
    EXPECT_EQ(paints.area, expected) << "painted more or less than what changed";
    EXPECT_EQ(board.VisibleBoard().Image(), board.Buffer().Image());
}

TEST_F(ShownWindow, AStruckFrameRedrawnByTheTickIsPresentedOnce)
{
    BoardRender& board = t.board;
    t.state.HoleFrame[2][0] = 2;
    board.DrawHole(0, 2);
    board.PresentBoard();
    Settle();

    WindowPaints paints(window);
    t.state.HoleFrame[2][0] = 6; // the strike draws its burst between two ticks
    board.DrawHole(0, 2);
    board.DrawHole(0, 2); // and the tick draws the same frame again
    board.PresentBoard();
    Settle();
    EXPECT_EQ(paints.area, QRegion(Cell(0, 2)));
    EXPECT_EQ(board.VisibleBoard().Image(), board.Buffer().Image()) << "the burst did not reach the screen";

    paints.Reset();
    board.DrawHole(0, 2);
    board.PresentBoard();
    Settle();
    EXPECT_EQ(paints.passes, 0) << "an unchanged cell was painted again";
}

TEST_F(ShownWindow, AGamesCountdownLaysOutAndDrawsNoTextAndPaintsEachOnce)
{
    auto* countdown = dynamic_cast<LaidOutLabel*>(window.Label(PanelText::TimeLeft));
    ASSERT_NE(countdown, nullptr);
    const int laidOut = countdown->Layouts(), drawn = countdown->Drawings();
    WindowPaints paints(window);
    for (int left = 199; left >= 0; --left) {
        window.SetPanelText(PanelText::TimeLeft, std::to_string(left));
        Settle();
    }
    EXPECT_EQ(paints.passes, 200);
    EXPECT_EQ(countdown->Layouts(), laidOut) << "the countdown laid out a text while the game ran";
    EXPECT_EQ(countdown->Drawings(), drawn) << "the countdown drew a text while the game ran";
    EXPECT_EQ(countdown->text(), QStringLiteral("0"));
}

} // namespace
} // namespace zubi
