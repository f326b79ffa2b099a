// MainWindowTest.cpp: the main window's layout, menus and initial states, and its board events.
#include "tests/ui/WiredMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace zubi {
namespace {

// Checks the main window as a player meets it: menus, labels, frame, cursor and board, first as
// built and then as the game changes them. The fixture owns a WiredMainWindow, in which the real
// window and game control are joined to a test clock, scheduled events and recording fakes for
// sound and ranking. Tests act through mouse events, triggered actions or the control, and then
// read the widgets by object name or the game state directly. Start and Resume run the game until
// it is paused or over, so whatever should happen during play is scheduled before they are called.
struct WindowFixture : ::testing::Test {

    // Searches actions only, because a menu and the action that opens it share a name: "M_Game" is
    // found here as the action and by findChild<QMenu*> as the menu. Returns null for an unknown
    // name.
    QAction* Find(const char* name) const
    {
        for (QAction* a : window.findChildren<QAction*>())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }

    QLabel* FindLabel(const char* name) const { return window.findChild<QLabel*>(QString::fromLatin1(name)); }

    // sendEvent delivers the press before it returns, so its effect can be checked on the next
    // line. `at` is in the target's own coordinates. The button is passed twice, as the one that
    // changed and as the one held down.
    void Press(QWidget* target, Qt::MouseButton button, QPointF at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // Declared before the two references, which are bound to its members and so need it
    // constructed first.
    test::WiredMainWindow t;
    GameState& state = t.state;
    MainWindow& window = t.window;
};

struct MenuCase {
    const char* name;
    const char* caption;
    bool enabled, visible, checked;
};

// At the start three items stand out: M_Game_Change_First is the only one checked, M_Game_Stop the
// only one disabled and M_Game_Restart the only one hidden. The `enabled` value of the hidden item
// is not compared. An & in a caption marks the access key and is part of the text that is tested.
const MenuCase Menus[] = {
    {"M_Game", "ｹﾞｰﾑ(&G)", true, true, false},
    {"M_Game_Start", "ゲーム開始(&S)", true, true, false},
    {"M_Game_Change", "レベル変更", true, true, false},
    {"M_Game_Change_First", "初級(&F)", true, true, true},
    {"M_Game_Change_Middle", "中級(&M)", true, true, false},
    {"M_Game_Change_Top", "上級(&T)", true, true, false},
    {"M_Game_Rank", "ランキング表示(&R)", true, true, false},
    {"M_Game_Rank_First", "初級(&F)", true, true, false},
    {"M_Game_Rank_Middle", "中級(&M)", true, true, false},
    {"M_Game_Rank_Top", "上級(&T)", true, true, false},
    {"M_Game_Stop", "ゲーム中断", false, true, false},
    {"M_Game_Restart", "ゲーム再開", true, false, false},
    {"M_Game_End", "ゲーム終了(&X)", true, true, false},
    {"M_Data", "ﾃﾞｰﾀ(&D)", true, true, false},
    {"M_Data_New", "ランキングデータ初期化", true, true, false},
    {"M_Data_New_Yes", "OK", true, true, false},
    {"M_Data_New_No", "NO!", true, true, false},
    {"M_Help", "ﾍﾙﾌﾟ(&H)", true, true, false},
    {"M_Help_About", "ZUbi叩きについて(&A)", true, true, false},
};

} // namespace

TEST_F(WindowFixture, EveryMenuItemHasItsCaptionAccessKeyAndInitialState)
{
    for (const MenuCase& m : Menus) {
        SCOPED_TRACE(m.name);
        QAction* a = Find(m.name);
        // An assertion and not an expectation, as the lines below use the pointer; a missing item
        // ends the test here.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(m.caption));
        EXPECT_EQ(a->isVisible(), m.visible);
        if (m.visible) { // Qt reports a hidden action as disabled as well
            EXPECT_EQ(a->isEnabled(), m.enabled);
        }
        EXPECT_EQ(a->isChecked(), m.checked);
        EXPECT_TRUE(a->shortcut().isEmpty()) << "no item has a keyboard shortcut";
    }
}

TEST_F(WindowFixture, TheMenusStandInTheirOrderWithTheSeparatorBeforeQuit)
{
    // Writes a separator as "-", so its place is tested along with the items around it. Hidden
    // actions are listed too, which is why M_Game_Restart appears although it can't be seen at the
    // start.
    auto names = [](const QList<QAction*>& actions) {
        QStringList out;
        for (QAction* a : actions)
            out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return out;
    };
    EXPECT_EQ(names(window.menuBar()->actions()), (QStringList{"M_Game", "M_Data", "M_Help"}));
    QMenu* game = window.findChild<QMenu*>(QStringLiteral("M_Game"));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(names(game->actions()), (QStringList{"M_Game_Start", "M_Game_Change", "M_Game_Rank", "M_Game_Stop",
                                                   "M_Game_Restart", "-", "M_Game_End"}));
}

struct LabelCase {
    const char* name;
    const char* text;
    QRect rect; // in the panel's drawing area
    QColor colour;
    Qt::Alignment horizontal;
};

TEST_F(WindowFixture, ThePanelLabelsStandAtTheirPlacesInTheirColours)
{
    const LabelCase labels[] = {
        {"Label8", "レベル", {8, 8, 65, 25}, QColor(255, 255, 0), Qt::AlignLeft},
        {"Label9", "初級", {8, 48, 137, 25}, QColor(255, 255, 255), Qt::AlignHCenter},
        {"Label3", "時間", {8, 88, 49, 25}, QColor(255, 255, 0), Qt::AlignLeft},
        {"Label4", "200", {8, 128, 137, 25}, QColor(0, 255, 0), Qt::AlignRight},
        {"Label7", "Time Out", {8, 128, 137, 25}, QColor(255, 0, 0), Qt::AlignHCenter},
        {"Label1", "得点", {8, 176, 49, 25}, QColor(255, 255, 0), Qt::AlignLeft},
        {"Label5", "0", {8, 208, 137, 25}, QColor(0, 255, 0), Qt::AlignRight},
    };
    QWidget* panel = window.findChild<QWidget*>(QStringLiteral("Picture3"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(264, 0, 161, 260));
    for (const LabelCase& l : labels) {
        SCOPED_TRACE(l.name);
        QLabel* label = FindLabel(l.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), panel);
        EXPECT_EQ(label->text(), QString::fromUtf8(l.text));
        EXPECT_EQ(label->geometry(), l.rect.translated(2, 2)) << "inside the panel's 2-pixel border";
        EXPECT_EQ(label->palette().color(QPalette::WindowText), l.colour);
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, l.horizontal);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_TRUE(label->font().bold());
    }
    // isHidden asks about the label itself, whereas isVisible would also be false if only a parent
    // were not shown.
    EXPECT_TRUE(FindLabel("Label7")->isHidden());
    // Sibling widgets are stacked in the order of their parent's child list, the later above the
    // earlier. Label4 and Label7 have the same rectangle, so if they were created the other way
    // round the countdown would cover "Time Out".
    const QObjectList& stack = panel->children();
    EXPECT_GT(stack.indexOf(FindLabel("Label7")), stack.indexOf(FindLabel("Label4"))) << "Label7 lies above Label4";
}

TEST_F(WindowFixture, TheClientAreaIsFixedBelowTheMenuBarWithTheBoardAtTheOrigin)
{
    EXPECT_EQ(window.centralWidget()->size(), QSize(427, 261));
    // Equal minimum and maximum sizes leave the window no room to be resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ZUBI叩き"));
    QWidget* box = window.findChild<QWidget*>(QStringLiteral("Picture1"));
    ASSERT_NE(box, nullptr);
    // The box is the board of 4 x 64 = 256 pixels plus a border of 2 on each side, which makes
    // 260. The board view therefore starts at (2,2).
    EXPECT_EQ(box->geometry(), QRect(0, 0, 260, 260));
    EXPECT_EQ(window.BoardView()->geometry(), QRect(2, 2, 256, 256));
}

// The board's 2-pixel border is drawn, and drawn as the side panel's: the same sunken shades
// at the same distances from each corner, none of them the window's face colour.
TEST_F(WindowFixture, TheBoardHasTheSidePanelsSunkenFrame)
{
    const QImage board = window.findChild<QWidget*>(QStringLiteral("Picture1"))->grab().toImage();
    const QImage panel = window.findChild<QWidget*>(QStringLiteral("Picture3"))->grab().toImage();
    const QRgb face = window.palette().color(QPalette::Window).rgb();
    // Takes six samples at `ring` pixels in from the outer edge and `along` pixels from a corner:
    // top, left, bottom and right, then top and left again from their far ends. Measuring from the
    // corners makes the two pictures comparable although one is 260 wide and the other 161.
    auto edges = [](const QImage& image, int ring, int along) {
        const int w = image.width(), h = image.height();
        return std::vector<QRgb>{image.pixel(along, ring), image.pixel(ring, along), image.pixel(along, h - 1 - ring),
                                 image.pixel(w - 1 - ring, along), image.pixel(w - 1 - along, ring),
                                 image.pixel(ring, h - 1 - along)};
    };
    // The two rings are the two pixels of the border. `along` starts at 2 to keep clear of the
    // corner pixels where two edges meet, and 150 still fits the panel's width of 161.
    for (int ring : {0, 1})
        for (int along : {2, 5, 40, 150}) {
            SCOPED_TRACE(testing::Message() << "ring " << ring << ", " << along << " from the corner");
            const std::vector<QRgb> shades = edges(board, ring, along);
            EXPECT_EQ(shades, edges(panel, ring, along));
            for (QRgb shade : shades)
                EXPECT_NE(shade, face) << "the border is the face colour";
        }
}

TEST_F(WindowFixture, LoadShowsSixteenEmptyHolesFromTheSpriteSheet)
{
    const QImage sheet(QStringLiteral(":/assets/sprites.png"));
    ASSERT_FALSE(sheet.isNull()) << "the sprite sheet is embedded";
    // The empty hole is the fourth cell of the sheet's first row, at x = 3 x 64 = 192. QImage
    // compares the format as well as the pixels, so the cell is converted before it is held
    // against the board.
    const QImage empty = sheet.copy(192, 0, 64, 64).convertToFormat(QImage::Format_RGB32);
    const QImage& board = t.board.VisibleBoard().Image();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(board.copy(64 * column, 64 * row, 64, 64), empty) << column << "," << row;
    EXPECT_EQ(state.Level, Level::First);
    EXPECT_EQ(t.random.seeds, 0) << "no game is started by the load";
}

TEST_F(WindowFixture, TheHammerShowsOverTheBoardOnly)
{
    const QCursor cursor = window.BoardView()->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(4, 15));
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    // Qt sets this attribute on a widget that was given a cursor of its own, so a clear flag means
    // the panel has none.
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("Picture3"))->testAttribute(Qt::WA_SetCursor));
}

TEST_F(WindowFixture, OnlyALeftPressOnTheBoardStrikes)
{
    // Sets up a running game by hand, with one creature up in row 0, column 1. This way no game
    // loop runs and no tick changes the state between the presses.
    state.Running = true;
    state.HoleState[0][1] = HoleUp;
    state.ActiveHoles = 1;
    // The right and middle presses hit the same spot as the later strike, so only the button can
    // make the difference; the third is a left press that differs in its target.
    Press(window.BoardView(), Qt::RightButton, {70, 10});
    Press(window.BoardView(), Qt::MiddleButton, {70, 10});
    Press(window.findChild<QWidget*>(QStringLiteral("Picture3")), Qt::LeftButton, {20, 20});
    EXPECT_EQ(state.Clicks, 0);
    // x = 70.4 falls in column 1, which spans 64 to 127, and y = 10 in row 0, so the press hits
    // the raised creature. The fraction shows that a position between whole pixels is accepted as
    // well.
    Press(window.BoardView(), Qt::LeftButton, {70.4, 10});
    EXPECT_EQ(state.Clicks, 1);
    EXPECT_EQ(state.Hits, 1);
    EXPECT_EQ(t.sound.effects, std::vector<SoundEffect>{SoundEffect::Strike});
    EXPECT_EQ(window.Label(PanelText::Score)->text(), QStringLiteral("100"));
}

// A level chosen, a game started, paused, resumed and played to its end, as the game control
// drives them: each reaches the labels and items a player sees.
TEST_F(WindowFixture, TheCoreDrivesTheLabelsAndMenusThroughTheWindow)
{
    t.control.ChooseLevel(Level::Top);
    EXPECT_EQ(window.Label(PanelText::LevelName)->text(), QStringLiteral("上級"));
    EXPECT_TRUE(Find("M_Game_Change_Top")->isChecked());
    EXPECT_FALSE(Find("M_Game_Change_First")->isChecked());

    // A tick takes 121 ms on the test clock, so 373 ms after now three ticks have passed and the
    // time left is 200 - 3 = 197. The extra 10 ms put the check clearly after the third tick and
    // before the fourth.
    t.events.At(t.clock.now + 121 * 3 + 10, [&] {
        EXPECT_FALSE(Find("M_Game_Start")->isEnabled());
        EXPECT_FALSE(Find("M_Game_Change")->isEnabled());
        EXPECT_TRUE(Find("M_Game_Stop")->isEnabled());
        EXPECT_EQ(window.Label(PanelText::TimeLeft)->text(), QStringLiteral("197"));
        t.control.Pause();
    });
    // Returns only because the event above pauses the game, so the lines that follow see the
    // paused state, in which the restart item has taken the place of the stop item.
    t.control.Start();
    EXPECT_TRUE(Find("M_Game_Restart")->isVisible());
    EXPECT_FALSE(Find("M_Game_Stop")->isVisible());
    EXPECT_TRUE(FindLabel("Label7")->isHidden());

    // Nothing is scheduled to pause the game this time, so it plays its remaining time and returns
    // after the end. The menus are then back to their state before the start, and the last call to
    // the ranking is the check of the result.
    t.control.Resume();
    EXPECT_FALSE(FindLabel("Label7")->isHidden()) << "the time ran out";
    EXPECT_EQ(window.Label(PanelText::TimeLeft)->text(), QStringLiteral("0"));
    EXPECT_FALSE(Find("M_Game_Restart")->isVisible());
    EXPECT_TRUE(Find("M_Game_Change")->isEnabled());
    EXPECT_TRUE(Find("M_Game_Start")->isEnabled());
    EXPECT_FALSE(Find("M_Game_Stop")->isEnabled());
    EXPECT_EQ(t.ranking.calls.back(), "CheckRanking");
}

// Pixels of `menu`'s picture in the check column of `item` that are not the item's background.
int MarkPixels(QMenu& menu, QAction* item)
{
    const QImage picture = menu.grab().toImage();
    // The row without the menu's frame, which its first and last rows and its left edge share.
    const QRect row = menu.actionGeometry(item).adjusted(2, 2, -2, -2);
    // Taken at the right end of the row, away from the check column at its left, so a mark can't
    // be mistaken for the background.
    const QRgb background = picture.pixel(row.right(), row.center().y());
    int marked = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x < row.left() + row.height(); ++x)
            marked += picture.pixel(x, y) != background;
    return marked;
}

TEST_F(WindowFixture, OnlyTheCheckedLevelShowsAMarkAndTheOthersNothing)
{
    auto* levels = window.findChild<QMenu*>(QStringLiteral("M_Game_Change"));
    ASSERT_NE(levels, nullptr);
    for (int level = 1; level <= 3; ++level) {
        t.control.ChooseLevel(LevelFromNumber(level).value());
        // In the order of the level numbers, so the item at index i belongs to level i + 1.
        const char* items[] = {"M_Game_Change_First", "M_Game_Change_Middle", "M_Game_Change_Top"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", " << items[i]);
            // All three items are examined after each choice, which also shows that the mark of
            // the level chosen before has gone.
            const int marked = MarkPixels(*levels, Find(items[i]));
            if (i + 1 == level)
                EXPECT_GT(marked, 8) << "the checked item shows its mark";
            else
                EXPECT_EQ(marked, 0) << "an unchecked item shows no box";
        }
    }
}

TEST_F(WindowFixture, ATriggeredLevelItemIsCheckedByTheCommandNotByTheClick)
{
    Find("M_Game_Change_Middle")->trigger();
    EXPECT_EQ(state.Level, Level::Middle);
    EXPECT_TRUE(Find("M_Game_Change_Middle")->isChecked());
    // Qt flips a checkable action's mark when it is triggered, so a second choice of the same
    // level could clear it. The command has to leave the mark set even though the level does not
    // change.
    Find("M_Game_Change_Middle")->trigger();
    EXPECT_TRUE(Find("M_Game_Change_Middle")->isChecked()) << "choosing the same level keeps its mark";
    EXPECT_FALSE(Find("M_Game_Change_First")->isChecked());
}

} // namespace zubi

namespace zubi {

TEST(MainWindowRanking, TheRankingAndDataMenusReachTheRanking)
{
    test::WiredMainWindow t;
    // The fake ranking records the parent it was given, which must already be set once the window
    // is wired.
    EXPECT_EQ(t.ranking.parentWindow, &t.window) << "the ranking window needs the main window as its owner";
    // Goes through QAction::trigger, the same path a click takes, so the connection from item to
    // ranking is tested and not just the ranking call.
    auto trigger = [&](const char* name) {
        for (QAction* a : t.window.findChildren<QAction*>())
            if (a->objectName() == QLatin1String(name))
                a->trigger();
    };
    trigger("M_Game_Rank_Middle");
    trigger("M_Game_Rank_Top");
    trigger("M_Game_Rank_First");
    trigger("M_Data_New_No");
    trigger("M_Data_New_Yes");
    // The first two calls come from the wiring, before any item is triggered. Then each ranking
    // item passes its level number in the order triggered: 2, 3, 1. M_Data_New_No adds no call, so
    // the single Reset belongs to M_Data_New_Yes.
    EXPECT_EQ(t.ranking.calls, (std::vector<std::string>{"BuildLetters", "LoadRanking", "ShowRanking 2",
                                                         "ShowRanking 3", "ShowRanking 1", "Reset"}));
}

} // namespace zubi
