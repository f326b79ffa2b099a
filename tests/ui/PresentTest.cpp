// PresentTest.cpp: what one tick puts on the screen of the main window: only the cells whose
// picture changed and the countdown, painted in one pass at the next event step, and with no
// text laid out or drawn while a game counts down; and a strike's score, on the screen before
// the press handler returns.
#include "core/GameState.h"
#include "tests/ui/WiredMainWindow.h"
#include "ui/MainWindow.h"
#include "widgets/LaidOutLabel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>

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

// What the screen shows of a widget: on Qt's offscreen platform, the window's backing store.
QImage OnScreen(QWidget* widget)
{
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint());
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// `text` as a QLabel of the same look draws it.
QImage AsQLabelDrawsIt(const QLabel& like, const QString& text)
{
    QLabel label;
    label.setTextFormat(like.textFormat());
    label.setAlignment(like.alignment());
    label.setFont(like.font());
    label.setPalette(like.palette());
    label.setAutoFillBackground(like.autoFillBackground());
    label.resize(like.size());
    label.setText(text);
    QImage image(label.size(), QImage::Format_RGB32);
    label.render(&image);
    return image;
}

struct ShownWindow : ::testing::Test {
    ShownWindow()
    {
        t.board.DrawEmptyBoard();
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
    board.DrawHole(1, 0, 1);
    board.DrawHole(2, 3, 2);
    board.PresentBoard();
    window.SetPanelText(PanelText::TimeLeft, "199");
    Settle();

    WindowPaints paints(window);
    board.DrawHole(1, 0, 2); // rises a frame
    board.DrawHole(2, 3, 2); // stays in its frame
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

TEST_F(ShownWindow, ATicksCellsAndCountdownAreOnTheScreenAfterTheNextEventStep)
{
    BoardRender& board = t.board;
    QLabel* countdown = window.Label(PanelText::TimeLeft);
    // Countdown texts from the pictures drawn when the window was built, each twice, while cells change.
    uint8_t frame = 0;
    for (const char* left : {"199", "198", "199", "198"}) {
        frame = static_cast<uint8_t>(frame % 4 + 1);
        board.DrawHole(2, 1, frame);
        board.EraseHole(0, 3);
        board.PresentBoard();
        window.SetPanelText(PanelText::TimeLeft, left);
        Settle();
        EXPECT_EQ(OnScreen(window.BoardView()), board.Buffer().Image()) << "the board on the screen after " << left;
        EXPECT_EQ(OnScreen(countdown), AsQLabelDrawsIt(*countdown, QString::fromLatin1(left)))
            << "the countdown on the screen shows another picture than " << left;
    }
}

TEST_F(ShownWindow, AStrikesScoreIsOnTheScreenWhenThePressHandlerReturns)
{
    QLabel* score = window.Label(PanelText::Score);
    QWidget* board = window.BoardView();
    auto press = [&](QPointF at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, board->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(board, &event);
        EXPECT_EQ(OnScreen(score), AsQLabelDrawsIt(*score, QString::number(t.state.Score)))
            << "score " << t.state.Score << " not on the screen when the press returned";
    };
    t.state.Running = true;
    t.state.HoleState[1][1] = HoleUp;
    t.state.HoleFrame[1][1] = 2;
    t.state.ActiveHoles = 1;
    press({96, 96});  // a hit: 60
    press({10, 250}); // a miss: 30
    EXPECT_EQ(t.state.Score, 30);
    // A text shown before is copied from its picture: "0" from the start, "150" the second time.
    for (const char* text : {"0", "150", "0", "150"}) {
        window.SetPanelText(PanelText::Score, text);
        EXPECT_EQ(OnScreen(score), AsQLabelDrawsIt(*score, QString::fromLatin1(text))) << text;
    }
}

TEST_F(ShownWindow, AStruckFrameRedrawnByTheTickIsPresentedOnce)
{
    BoardRender& board = t.board;
    board.DrawHole(0, 2, 2);
    board.PresentBoard();
    Settle();

    WindowPaints paints(window);
    board.DrawHole(0, 2, FirstStruckFrame); // the strike draws its burst between two ticks
    board.DrawHole(0, 2, FirstStruckFrame); // and the tick draws the same frame again
    board.PresentBoard();
    Settle();
    EXPECT_EQ(paints.area, QRegion(Cell(0, 2)));
    EXPECT_EQ(board.VisibleBoard().Image(), board.Buffer().Image()) << "the burst did not reach the screen";

    paints.Reset();
    board.DrawHole(0, 2, FirstStruckFrame);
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
