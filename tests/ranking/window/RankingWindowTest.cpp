// RankingWindowTest.cpp: the ranking window's modes, the controls each mode reaches, its labels and
// the name entry through real mouse clicks, on the offscreen platform.
#include "ranking/CheckRanking.h"
#include "ranking/Letters.h"
#include "ranking/RankingState.h"
#include "ranking/window/RankingWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/ModalHelper.h"
#include "tests/CaseName.h"

#include <QLabel>
#include <QMessageBox>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <set>

namespace zubi {
namespace {

using namespace std::string_literals;

// Runs the ranking window over a ranking state held in memory and a temporary directory, so that a
// test can set up a table, open a mode and then look at the labels, the state and the files.
// Opened builds a fresh window on that state, and Shown also puts it on screen, which real clicks
// and key presses need. State changes come first, then the opening, then the input. The
// parameterised suites compare sizes, reachable controls and the hit rate between the three modes;
// the rest follow the rows, the drawing, the name entry and the save.
class RankingWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table is set directly instead of being loaded, so the directory stays empty and a
        // test can tell from a file's mere existence that something was written.
        ranking.Table = DefaultTable();
        BuildLetters(ranking.Letters);
    }
    // Replaces any window opened before, so a reference returned earlier dangles. The window stays
    // hidden here, which is enough for reading its size, position and label texts.
    RankingWindow& Opened(RankingMode mode, Level level = Level::First, int16_t rate = 0)
    {
        // A test that needs another directory or other rows has to set them before this point.
        form = std::make_unique<RankingWindow>(ranking, directory, nullptr);
        form->Open(mode, level, rate);
        return *form;
    }
    // Mouse events go through the native window handle, so this waits until the window is exposed.
    // The check is an EXPECT because an ASSERT would need a function returning void.
    RankingWindow& Shown(RankingMode mode)
    {
        Opened(mode).show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }
    // As RankIn leaves the ranking for a game of 1500 at level 1: row 3, not saved yet.
    void RankedIn()
    {
        InsertRow(ranking.Table, 0, 3, 1500, PlaceholderName);
        // The same row is also listed as unsaved, which is what a later save empties and a plain
        // close leaves alone.
        ranking.Unsaved.push_back({0, 1500, PlaceholderName});
        // The name entry points at row 3 and starts with an empty name of length 0.
        ranking.Entry = {3, "", 0};
    }
    // A wrong label name gives a marker text, so a comparison with "" cannot pass just because the
    // label is missing.
    QString Text(const char* name) const
    {
        const auto* label = form->findChild<QLabel*>(QString::fromUtf8(name));
        return label ? label->text() : QStringLiteral("<no such label>");
    }
    // A mouse press at a point of the grid's drawing area, delivered through the window.
    void ClickGrid(Qt::MouseButton button, QPoint inGrid)
    {
        // The click is sent to the window and Qt finds the control under the point, so a covered
        // or hidden grid would miss it. Grid point (25, 5) becomes window point (387, 47).
        QTest::mouseClick(form->windowHandle(), button, {}, QPoint(360 + 2, 40 + 2) + inGrid);
    }

    RankingState ranking;
    test::TempDir dir;
    // Initialised from dir, so it must stay declared after it. It is a separate path so that a
    // test can point the window elsewhere.
    std::filesystem::path directory = dir.Path();
    // Declared last and therefore destroyed first, while the ranking it was given still exists.
    std::unique_ptr<RankingWindow> form;
};

struct ModeCase {
    // Also becomes the end of the test's name, so it may hold only characters GoogleTest accepts
    // there.
    const char* name;
    RankingMode mode;
    // Both ends of a range are allowed; 10000 stands for no real upper limit.
    int minWidth, maxWidth, minHeight, maxHeight;
    std::vector<const char*> inside;
    // These controls must still exist as children of the window, but hidden and wholly beyond its
    // client area.
    std::vector<const char*> outside;
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// At most 359 wide, the window ends before x = 360, where the grid begins.
const ModeCase NarrowMenu{"MenuView", RankingMode::MenuView, 353, 359, 353, 10000,
                          {"Picture1", "Picture4", "Command2"}, {"Label16", "Picture2", "Picture3", "Command1"}};
const ModeCase NarrowResult{"ResultView", RankingMode::ResultView, 353, 359, 353, 10000,
                            {"Picture1", "Picture4", "Command2"}, {"Label16", "Picture2", "Picture3", "Command1"}};
// Here the height has the tight limit. Command2 fits the narrow modes' width, so the lower height
// is what puts it outside.
const ModeCase Wide{"RankIn", RankingMode::RankIn, 564, 10000, 321, 327,
                    {"Picture1", "Picture4", "Label16", "Picture2", "Picture3", "Command1"}, {"Command2"}};

class RankingWindowModes : public RankingWindowTest, public ::testing::WithParamInterface<ModeCase> {};

// The mode is made by the size alone: what lies beyond the client area is not there.
TEST_P(RankingWindowModes, ClientAreaIsTheModesFixedSize)
{
    const ModeCase& c = GetParam();
    // Measured without showing the window: Open alone must have fixed the size.
    const QSize size = Opened(c.mode).size();
    EXPECT_GE(size.width(), c.minWidth);
    EXPECT_LE(size.width(), c.maxWidth);
    EXPECT_GE(size.height(), c.minHeight);
    EXPECT_LE(size.height(), c.maxHeight);
    // Equal minimum and maximum sizes keep the player from stretching the window until the other
    // mode's controls appear.
    EXPECT_EQ(form->minimumSize(), size);
    EXPECT_EQ(form->maximumSize(), size);
}

TEST_P(RankingWindowModes, OnlyControlsInsideTheClientAreaAreThere)
{
    const ModeCase& c = GetParam();
    Shown(c.mode);
    for (const char* name : c.inside) {
        auto* control = form->findChild<QWidget*>(QString::fromUtf8(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->isVisible()) << name;
        EXPECT_TRUE(QRect(QPoint(), form->size()).contains(control->geometry())) << name << " is cut off";
    }
    for (const char* name : c.outside) {
        auto* control = form->findChild<QWidget*>(QString::fromUtf8(name));
        ASSERT_NE(control, nullptr) << name;
        // Qt counts a child as visible even when it lies beyond its parent's edge, so this passes
        // only if the control was hidden itself.
        EXPECT_FALSE(control->isVisible()) << name;
        EXPECT_FALSE(QRect(QPoint(), form->size()).intersects(control->geometry())) << name;
    }
}

// Tabbing around the window only ever reaches the one button of the mode.
TEST_P(RankingWindowModes, KeyboardFocusNeverReachesControlsOutside)
{
    const ModeCase& c = GetParam();
    Shown(c.mode);
    // Qt reports a focus widget only for the active window, so the Tab presses have to wait for
    // activation.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    std::set<QString> focused;
    for (int i = 0; i < 12; ++i) {
        // Before anything has the focus, the key goes to the window itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, Qt::Key_Tab);
        if (QApplication::focusWidget())
            focused.insert(QApplication::focusWidget()->objectName());
    }
    const QString button = c.mode == RankingMode::RankIn ? QStringLiteral("Command1") : QStringLiteral("Command2");
    // The set must match exactly: it fails on a second control and also when the button was never
    // reached.
    EXPECT_EQ(focused, std::set<QString>{button});
}

INSTANTIATE_TEST_SUITE_P(Modes, RankingWindowModes, ::testing::Values(NarrowMenu, NarrowResult, Wide),
                         [](const auto& info) { return std::string(info.param.name); });

struct RatePanelCase {
    RankingMode mode;
    const char* label19;
    const char* label20;
    const char* label21;
};
void PrintTo(const RatePanelCase& c, std::ostream* os)
{
    *os << (c.mode == RankingMode::MenuView ? "MenuView" : c.mode == RankingMode::ResultView ? "ResultView" : "RankIn");
}

class RatePanel : public RankingWindowTest, public ::testing::WithParamInterface<RatePanelCase> {};

// Every mode sets Label19, so the layout's "HitRate" is never seen.
TEST_P(RatePanel, ShowsTheHitRateOnlyAfterAGame)
{
    // The rate 52 is passed in the menu view too, where all three labels must stay empty.
    Opened(GetParam().mode, Level::First, 52);
    EXPECT_EQ(Text("Label19"), QString::fromUtf8(GetParam().label19));
    EXPECT_EQ(Text("Label20"), QString::fromUtf8(GetParam().label20));
    EXPECT_EQ(Text("Label21"), QString::fromUtf8(GetParam().label21));
}

INSTANTIATE_TEST_SUITE_P(Modes, RatePanel,
                         ::testing::Values(RatePanelCase{RankingMode::MenuView, "", "", ""},
                                           RatePanelCase{RankingMode::ResultView, "Hitrate", "52", "％"},
                                           RatePanelCase{RankingMode::RankIn, "Hitrate", "52", "％"}),
                         [](const auto& info) {
                             const RankingMode mode = info.param.mode;
                             return mode == RankingMode::MenuView     ? "MenuView"
                                    : mode == RankingMode::ResultView ? "ResultView"
                                                                      : "RankIn";
                         });

TEST_F(RankingWindowTest, ShowsTheRowsOfTheLevelWithGradesAndCaption)
{
    // Index 2 is the level opened below as Level::Top. Only row 0 is changed, so rows 1 to 9 still
    // show the default table.
    ranking.Table.RankScore[2][0] = 6000;
    ranking.Table.RankName[2][0] = "Top";
    Opened(RankingMode::MenuView, Level::Top);
    EXPECT_EQ(Text("Label17"), "上級");
    EXPECT_EQ(Text("Label12(0)"), "Top");
    EXPECT_EQ(Text("Label13(0)"), "6000");
    // The grade follows from the score: 6000 gives 滅, while the 200 in row 9 gives 並.
    EXPECT_EQ(Text("Label18(0)"), "滅");
    EXPECT_EQ(Text("Label12(1)"), "Vimo");
    EXPECT_EQ(Text("Label13(9)"), "200");
    EXPECT_EQ(Text("Label18(9)"), "並");
    EXPECT_EQ(Text("Label2"), "一位");
    EXPECT_EQ(Text("Label11"), "十位");
}

TEST_F(RankingWindowTest, NamesFromTheFileAreShownAsPlainText)
{
    // A label left to detect the format itself would take this for markup and show a bold x.
    ranking.Table.RankName[0][0] = "<b>x</b>";
    ranking.Table.RankName[0][1] = "";
    // A negative score is shown as it stands and still gets the grade 並.
    ranking.Table.RankScore[0][1] = -5;
    // Names are kept as raw bytes and decoded for display. The second byte of each character here
    // is also an ASCII letter, so reading byte by byte would give the wrong text.
    ranking.Table.RankName[0][2] = "\x83\x59\x83\x72"s; // Shift-JIS
    Opened(RankingMode::ResultView, Level::First);

    EXPECT_EQ(Text("Label12(0)"), "<b>x</b>");
    EXPECT_EQ(Text("Label12(1)"), "");
    EXPECT_EQ(Text("Label13(1)"), "-5");
    EXPECT_EQ(Text("Label18(1)"), "並");
    EXPECT_EQ(Text("Label12(2)"), "ズビ");
    for (const QLabel* label : form->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

// The placeholder row reads as twelve asterisks, as in the row's named face: each at least
// 0.4 em tall, side by side, centred in the name's cell, whatever stand-in face is installed.
TEST_F(RankingWindowTest, ThePlaceholderRowShowsTwelveWholeAsterisksCentred)
{
    ranking.Table.RankName[0][4] = PlaceholderName;
    Shown(RankingMode::RankIn);
    auto* row = form->findChild<QLabel*>(QStringLiteral("Label12(4)"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), QString::fromLatin1(PlaceholderName));
    const QImage image = row->grab().toImage();
    // The bounds start inside out, so the first matching pixel sets all four; right stays -1 if
    // none is found.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Counts a pixel as part of the text when it is clearly yellow: strong red and green,
            // little blue.
            if (pixel.red() > 128 && pixel.green() > 128 && pixel.blue() < 100)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // The em comes from the ordinary row above, as the size of the font really in use. At 16
    // pixels the asterisks must be at least 7 high and 77 wide together.
    const int em = QFontInfo(form->findChild<QLabel*>(QStringLiteral("Label12(3)"))->font()).pixelSize();
    ASSERT_GE(right, 0) << "no asterisk drawn";
    EXPECT_GE(bottom - top + 1, 0.4 * em) << "the asterisks are specks";
    EXPECT_GE(right - left + 1, 12 * 0.4 * em);
    // Compares the empty margins: in an image 100 wide, ink from 10 to 89 leaves 10 on both sides.
    EXPECT_LE(std::abs(left - (image.width() - 1 - right)), 2) << "not centred";
}

// Load centres the layout's 352 x 358 with its frame; the wide mode then reaches further right.
TEST_F(RankingWindowTest, IsCentredForTheLayoutSizeInEveryMode)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (RankingMode mode : {RankingMode::MenuView, RankingMode::RankIn}) {
        Opened(mode);
        const QSize outer = QSize(352, 358).grownBy(form->windowHandle()->frameMargins());
        // Without a frame, an 800 x 800 screen gives (224, 221) in both modes, although the second
        // window is wider.
        EXPECT_EQ(form->pos(), QPoint(screen.left() + (screen.width() - outer.width()) / 2,
                                      screen.top() + (screen.height() - outer.height()) / 2));
    }
}

TEST_F(RankingWindowTest, GridClicksComposeTheNameInLabel15)
{
    Shown(RankingMode::RankIn);
    ClickGrid(Qt::LeftButton, {25, 5});    // B
    ClickGrid(Qt::LeftButton, {199, 119}); // ?
    ClickGrid(Qt::LeftButton, {0, 20});    // K
    // A right click takes back the last letter, here the K, and does not add the letter under the
    // pointer.
    ClickGrid(Qt::RightButton, {0, 0});
    EXPECT_EQ(Text("Label15"), "B?");
    // The label and the stored entry must agree, since the name is kept in the state and not just
    // drawn.
    EXPECT_EQ(ranking.Entry.EntryName, "B?");
    EXPECT_EQ(ranking.Entry.EntryLen, 2);
}

TEST_F(RankingWindowTest, Command1StoresTheNameSavesAndCloses)
{
    // The row must be in place before the window opens, as it is after a game.
    RankedIn();
    Shown(RankingMode::RankIn);
    ClickGrid(Qt::LeftButton, {0, 0});
    ClickGrid(Qt::LeftButton, {30, 70}); // b

    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    EXPECT_EQ(ranking.Table.RankName[0][3], "Ab");
    EXPECT_EQ(ranking.Table.RankScore[0][3], 1500);
    // In the file the name stands in quotes and ends with a carriage return and a line feed.
    EXPECT_NE(test::ReadBytes(dir / "ztname.dat").find("\"Ab\"\r\n"), std::string::npos);
    EXPECT_TRUE(ranking.Unsaved.empty());
    EXPECT_FALSE(form->isVisible());
    // Accepted tells this close from Escape, which leaves Rejected.
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

// Escape closes the window as its close box does: the name typed so far is not written, and
// the row keeps its placeholder for the next save.
TEST_F(RankingWindowTest, EscapeClosesLikeTheCloseBoxAndWritesNoName)
{
    RankedIn();
    Shown(RankingMode::RankIn);
    ClickGrid(Qt::LeftButton, {0, 0});

    QTest::keyClick(form.get(), Qt::Key_Escape);

    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(ranking.Table.RankName[0][3], PlaceholderName);
    ASSERT_EQ(ranking.Unsaved.size(), 1u);
    EXPECT_EQ(ranking.Unsaved[0].Name, PlaceholderName);
    EXPECT_FALSE(std::filesystem::exists(dir / "ztname.dat")) << "a file was written";
}

TEST_F(RankingWindowTest, AFailedCommitWarnsWithTheFileAndReasonThenCloses)
{
    directory = dir / "gone"; // the save cannot even open its directory
    Shown(RankingMode::RankIn);
    QString warning;
    // Set up before the click, because the warning is modal and the click does not return until it
    // is closed.
    test::WhenModalOpens([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            warning = box->text();
        // Closes whatever opened, even if it is no message box, or the test would hang.
        modal->close();
    });

    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    EXPECT_EQ(warning, QStringLiteral("ランキングを保存できませんでした。\n%1\n見つかりません。\nランキングのファイルは前のままです。")
                           .arg(QString::fromStdString((dir / "gone").string())));
    // A failed save does not hold the player in the name entry: the window closes once the warning
    // has been answered.
    EXPECT_FALSE(form->isVisible());
}

} // namespace
} // namespace zubi
