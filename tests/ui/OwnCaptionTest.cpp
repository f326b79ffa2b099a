// OwnCaptionTest.cpp: the caption bar the game draws where the compositor draws none: the client
// area below it for windows that place their children and for laid-out ones, the close box, and
// the windows that depend on where their client area begins.
#include "assets/AssetPaths.h"
#include "ranking/RankingState.h"
#include "ranking/window/RankingWindow.h"
#include "ui/SplashWindow.h"
#include "widgets/OwnCaption.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zubi {
namespace {

// Asks IsOwnCaption about each direct child in turn, so a bar nested deeper is not found. Null
// means the window has no bar.
QWidget* Caption(QWidget& window)
{
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (IsOwnCaption(*child))
            return child;
    return nullptr;
}

// Both events go straight to `target` with no hit testing: `at` is in its own coordinates, and a
// child lying under the point is passed over. sendEvent returns after delivery, so a caller can
// check the effect at once.
void Click(QWidget& target, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, target.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    // A release reports the buttons still held after it, hence NoButton beside the LeftButton that
    // caused it.
    QMouseEvent release(QEvent::MouseButtonRelease, at, target.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
}

TEST(OwnCaption, AWindowThatPlacesItsChildrenGrowsByTheBarAndMovesThemBelowIt)
{
    QWidget window;
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(230, 207);
    auto* ok = new QPushButton(&window);
    ok->setGeometry(80, 176, 73, 25);
    EXPECT_EQ(ClientOrigin(window), QPoint(0, 0));

    AddCaptionBar(window);
    AddCaptionBar(window); // once only
    // The height is read back rather than written down, so the sums below hold for whatever height
    // the bar has; the check above zero keeps them from passing with no bar.
    const int bar = ClientOrigin(window).y();
    EXPECT_GT(bar, 0);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint) << "no frame of the window system's besides it";
    EXPECT_EQ(window.windowType(), Qt::Dialog);
    EXPECT_EQ(window.size(), QSize(230, 207 + bar));
    // A fixed size is an equal minimum and maximum, so both limits have to grow with the bar; the
    // old maximum would hold the window at 207 high.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "still of a fixed size";
    EXPECT_EQ(ok->geometry(), QRect(80, 176 + bar, 73, 25)) << "the client area begins below the bar";
    EXPECT_EQ(SizeForClient(window, QSize(353, 358)), QSize(353, 358 + bar));
    ASSERT_NE(Caption(window), nullptr);
    EXPECT_EQ(Caption(window)->geometry(), QRect(0, 0, 230, bar));
}

TEST(OwnCaption, ALaidOutWindowKeepsItsLayoutBelowTheBar)
{
    QMainWindow window;
    auto* client = new QWidget;
    client->setFixedSize(427, 261);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Applies the layout now instead of at a later event, so that `before` is the settled size;
    // the same is needed once the bar is added.
    window.layout()->activate();
    const QSize before = window.size();

    AddCaptionBar(window);
    window.layout()->activate();
    const int bar = ClientOrigin(window).y();
    EXPECT_EQ(window.size(), before + QSize(0, bar));
    EXPECT_EQ(client->geometry().top(), bar);
    EXPECT_EQ(Caption(window)->width(), window.width()) << "the bar follows the window's width";
}

TEST(OwnCaption, TheCloseBoxAsksTheWindowToClose)
{
    // Counts the close requests that reach the window; ignoring each one keeps the window open.
    struct Closing final : QWidget {
        int requests = 0;
        void closeEvent(QCloseEvent* event) override
        {
            ++requests;
            event->ignore(); // the main window decides what a close request does
        }
    } window;
    window.setFixedSize(300, 200);
    AddCaptionBar(window);
    QWidget* bar = Caption(window);
    ASSERT_NE(bar, nullptr);
    Click(*bar, QPoint(bar->width() / 2, bar->height() / 2));
    EXPECT_EQ(window.requests, 0) << "the bar itself only moves the window";
    // Half a bar height in from the right end: on a bar 300 wide and 20 high this is (290, 10).
    Click(*bar, QPoint(bar->width() - bar->height() / 2, bar->height() / 2));
    EXPECT_EQ(window.requests, 1);
}

// The splash's picture and click stay in its client area, below the bar.
TEST(OwnCaption, TheSplashPicturesAndTakesClicksBelowTheBar)
{
    int opened = 0;
    SplashWindow splash([&] { ++opened; });
    AddCaptionBar(splash);
    const int bar = ClientOrigin(splash).y();
    // Both pictures are brought to RGB32, since images of different formats do not compare equal
    // even when they look the same.
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(QString::fromLatin1(assets::Splash)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.copy(0, bar, 600, 440), picture.copy(0, 0, 600, 440));
    Click(splash, QPoint(300, bar / 2));
    EXPECT_EQ(opened, 0) << "a click on the bar";
    // Two rows below the bar's lower edge, which is row 2 of the client area.
    Click(splash, QPoint(300, bar + 2));
    EXPECT_EQ(opened, 1);
}

// `client` is the size without the bar; `shown` and `hidden` hold object names of controls.
struct ModeCase {
    RankingMode mode;
    QSize client;
    std::vector<const char*> shown, hidden;
};

// The ranking window's modes are made by its size: with a bar above, the same controls lie
// inside and beyond the client area.
TEST(OwnCaption, TheRankingWindowsModesShowTheSameControlsBelowTheBar)
{
    const ModeCase cases[] = {
        {RankingMode::MenuView, {353, 358}, {"Picture1", "Picture4", "Command2"}, {"Command1", "Picture2", "Label16"}},
        {RankingMode::RankIn, {568, 322}, {"Picture1", "Command1", "Picture2", "Picture3"}, {"Command2"}},
    };
    for (const ModeCase& c : cases) {
        RankingState ranking;
        RankingWindow form(ranking, ".", nullptr);
        // The bar is there before Open picks the mode, so the size Open sets has to include it.
        AddCaptionBar(form);
        form.Open(c.mode, Level::First, 0);
        const int bar = ClientOrigin(form).y();
        EXPECT_EQ(form.size(), c.client + QSize(0, bar));
        ASSERT_NE(Caption(form), nullptr);
        EXPECT_FALSE(Caption(form)->isHidden()) << "the bar is no control of the layout";
        // isHidden tells whether a widget itself was hidden, whereas isVisible would also depend
        // on the form being on the screen.
        for (const char* name : c.shown)
            EXPECT_FALSE(form.findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;
        for (const char* name : c.hidden)
            EXPECT_TRUE(form.findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;
    }
}

} // namespace
} // namespace zubi
