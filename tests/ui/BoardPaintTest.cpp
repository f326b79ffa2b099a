// BoardPaintTest.cpp: what the screen shows and how often it is painted: a present paints only
// the cells drawn since the last one, all of a tick in one paint at the next event step, and the
// picture is the one a whole repaint gives; labels are painted only when their text changes.
#include "tests/CaseName.h"
#include "tests/fakes/TestGame.h"
#include "tests/ui/WiredMainWindow.h"
#include "ui/BoardRender.h"
#include "ui/SurfaceView.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>

#include <gtest/gtest.h>

namespace zubi {
namespace {

// Counts the paint events of one widget and keeps the union of their areas.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            area += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    void Reset()
    {
        paints = 0;
        area = QRegion();
    }
    int paints = 0;
    QRegion area;
};

QImage Sheet()
{
    // Every pixel different, so a cell copied from the wrong place or half copied shows.
    QImage sheet(256, 128, QImage::Format_RGB32);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            sheet.setPixel(x, y, qRgb(x, y * 2, (x * 7 + y * 13) & 0xFF));
    return sheet;
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// An empty board on screen, every pending paint done.
struct ShownBoard {
    ShownBoard()
    {
        render.VisibleBoard().SetView(&view);
        render.DrawEmptyBoard();
        view.show();
        Settle();
    }
    test::TestGame t;
    BoardRender render{Sheet()};
    SurfaceView view{render.VisibleBoard(), nullptr};
};

struct TickCase {
    const char* what;
    std::vector<std::pair<int, int>> drawn;  // (column, row) drawn into the buffer
    std::vector<std::pair<int, int>> erased; // erased, each presenting at once
    int paints;                              // at the next event step
};
std::ostream& operator<<(std::ostream& out, const TickCase& c)
{
    return out << c.what;
}
class TickPaints : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickPaints, OnePaintOfTheChangedCellsShowingTheBuffer)
{
    const TickCase& c = GetParam();
    ShownBoard b;
    auto& [t, render, view] = b;
    PaintWatch watch(&view);

    int frame = 1;
    for (auto [column, row] : c.drawn) {
        const int drawn = frame++ % 9;
        render.DrawHole(column, row, static_cast<uint8_t>(drawn == RisenGoneFrame ? drawn + 1 : drawn));
    }
    for (auto [column, row] : c.erased)
        render.EraseHole(column, row);
    render.PresentBoard();
    EXPECT_EQ(watch.paints, 0) << "painted inside the tick instead of at the next event step";
    Settle();

    EXPECT_EQ(watch.paints, c.paints);
    QRegion expected;
    for (const auto& cells : {c.drawn, c.erased})
        for (auto [column, row] : cells)
            expected += QRect(64 * column, 64 * row, 64, 64);
    EXPECT_EQ(watch.area, expected) << "only the changed cells are painted";
    EXPECT_EQ(render.VisibleBoard().Image(), render.Buffer().Image());
    EXPECT_EQ(view.grab().toImage().convertToFormat(QImage::Format_RGB32), render.Buffer().Image())
        << "the screen differs from the buffer";
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, TickPaints,
    ::testing::Values(TickCase{"nothing changed", {}, {}, 0}, TickCase{"one creature", {{1, 2}}, {}, 1},
                      TickCase{"far corners", {{0, 0}, {3, 3}}, {}, 1},
                      TickCase{"draws and erases", {{0, 1}, {2, 1}, {3, 0}}, {{1, 3}, {2, 2}}, 1},
                      TickCase{"every cell", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1},
                                              {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}},
                               {}, 1}),
    test::NamedBy(&TickCase::what));

TEST(BoardPaint, AStruckFrameDrawnBetweenTicksShowsOnlyAtTheNextPresent)
{
    ShownBoard b;
    auto& [t, render, view] = b;
    const QImage before = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    render.DrawHole(1, 1, FirstStruckFrame);
    Settle();
    EXPECT_EQ(view.grab().toImage().convertToFormat(QImage::Format_RGB32), before);
    render.PresentBoard();
    Settle();
    EXPECT_EQ(view.grab().toImage().convertToFormat(QImage::Format_RGB32), render.Buffer().Image());
}

struct LabelCase {
    PanelText label;
    const char* name;
    bool atOnce; // painted before SetPanelText returns
};
std::ostream& operator<<(std::ostream& out, const LabelCase& c)
{
    return out << c.name;
}
class LabelPaints : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelPaints, OnlyANewTextIsPaintedAndOnlyTheScoreAtOnce)
{
    test::WiredMainWindow t;
    MainWindow& window = t.window;
    window.show();
    Settle();
    QLabel* label = window.Label(GetParam().label);
    PaintWatch watch(label);

    window.SetPanelText(GetParam().label, "123");
    EXPECT_EQ(watch.paints, GetParam().atOnce ? 1 : 0);
    Settle();
    EXPECT_EQ(watch.paints, 1) << "one paint for one new text";
    EXPECT_EQ(label->text(), QStringLiteral("123"));

    watch.Reset();
    window.SetPanelText(GetParam().label, "123");
    Settle();
    EXPECT_EQ(watch.paints, 0) << "the same text again was painted again";
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelPaints,
                         ::testing::Values(LabelCase{PanelText::Score, "score", true},
                                           LabelCase{PanelText::TimeLeft, "time", false},
                                           LabelCase{PanelText::LevelName, "level", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zubi
