// SmallWindowsTest.cpp: the splash and the About window.
#include "ui/AboutWindow.h"
#include "ui/SplashWindow.h"
#include "widgets/PlainPicture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace zubi {

// Sends Qt events straight to the splash and About windows and checks what follows. The splash is
// given a callback that opens the game, and the tests count its calls after two left clicks, after
// a right click and after a close with no click. Hiding, deletion and program end depend on Qt's
// event handling, so the tests flush deferred deletes or run exec themselves. The About window has
// its layout checked first and is then run modally until OK is clicked.
TEST(SplashWindow, OneClickOpensTheGameAndTheSplashGoesAway)
{
    int opened = 0;
    // Made with new because the click ends in a deferred delete of the window; on the stack it
    // would be destroyed twice.
    auto* splash = new SplashWindow([&] { ++opened; });
    splash->show();
    EXPECT_EQ(splash->size(), QSize(600, 440));
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Zubi叩き  -MIRBO Presents in 1998-"));
    EXPECT_FALSE(splash->windowFlags() & Qt::WindowMinimizeButtonHint);
    QPointer<SplashWindow> alive(splash);
    for (int i = 0; i < 2; ++i) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(300, 200), QPointF(300, 200), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // The second release still reaches a live object, since the first one only posts the
        // deletion.
        QApplication::sendEvent(splash, &release);
    }
    EXPECT_EQ(opened, 1) << "a second click opens nothing more";
    EXPECT_FALSE(splash->isVisible());
    // No event loop is running here, so the posted deletion has to be delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "the splash is unloaded";
}

TEST(SplashWindow, ARightClickDoesNotStart)
{
    int opened = 0;
    SplashWindow splash([&] { ++opened; });
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&splash, &release);
    EXPECT_EQ(opened, 0);
}

TEST(SplashWindow, ClosingItBeforeTheClickEndsTheProgram)
{
    int opened = 0;
    SplashWindow splash([&] { ++opened; });
    splash.show();
    // The zero timer fires once exec is running; a close before that would have no loop to end.
    QTimer::singleShot(0, &splash, [&] { splash.close(); });
    QTimer watchdog; // the program did not end
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    // After five seconds a hang becomes exit code 7, which fails the check for 0.
    watchdog.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(opened, 0);
}

TEST(AboutWindow, OpensModallyAtItsPlaceWithTheIconLogoAndOk)
{
    AboutWindow about(nullptr);
    EXPECT_EQ(about.size(), QSize(230, 207));
    EXPECT_EQ(about.pos(), QPoint(294, 225));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About..."));
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(80, 176, 73, 25));
    auto* icon = about.findChild<PlainPicture*>(QStringLiteral("Image1"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->geometry(), QRect(24, 8, 32, 32));
    EXPECT_EQ(icon->Picture().size(), QSize(32, 32));
    const QString credit = about.findChild<QLabel*>(QStringLiteral("Label1"))->text();
    EXPECT_TRUE(credit.contains(QStringLiteral("MIRBO")));

    // OK closes the modal window and exec returns.
    QTimer::singleShot(50, ok, &QPushButton::click);
    // Blocks in its own event loop, where the timer delivers the click. Accepted shows that OK
    // ended it, as a plain close gives Rejected.
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

} // namespace zubi
