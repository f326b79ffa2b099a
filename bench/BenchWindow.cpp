// BenchWindow.cpp: the ranking is not measured: a game's end opens no modal window, so
// Start returns when the game is over.
#include "bench/BenchWindow.h"

#include "bench/Clock.h"

#include <QCoreApplication>
#include <QWindow>

namespace zubi::bench {

BenchWindow::BenchWindow(Session& s, int level)
    : random_([] { return static_cast<uint32_t>(NowNs()); }), board_(LoadSpriteSheet()), window_(board_),
      game_{state_, board_, window_, s.clock, s.observed, random_, ranking_, s.effects}, control_(game_)
{
    window_.Connect(control_, {[](int) {}, [] {}});
    window_.Load();
    window_.show();
    // Repaints reach the screen only once the window is exposed.
    const int64_t deadline = NowNs() + 5'000'000'000;
    while (!(window_.windowHandle() && window_.windowHandle()->isExposed()) && NowNs() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    control_.ChooseLevel(level);
}

unsigned long BenchWindow::XWindow() const
{
    return static_cast<unsigned long>(window_.winId());
}

} // namespace zubi::bench
