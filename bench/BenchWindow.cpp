// BenchWindow.cpp: the ranking is not measured: a game's end opens no modal window, so
// Start returns when the game is over.
#include "bench/BenchWindow.h"

#include "bench/Clock.h"

#include <QCoreApplication>
#include <QWindow>

namespace zubi::bench {

BenchWindow::BenchWindow(Session& s, int level)
    : random_([] { return static_cast<uint32_t>(NowNs()); }),
      parts_(ProgramParts{state_, s.clock, s.observed, random_, s.effects})
{
    MainWindow& window = parts_.window;
    window.Load();
    window.show();
    // Repaints reach the screen only once the window is exposed.
    const int64_t deadline = NowNs() + 5'000'000'000;
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && NowNs() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    parts_.control.ChooseLevel(LevelFromNumber(level).value());
}

unsigned long BenchWindow::XWindow() const
{
    return static_cast<unsigned long>(parts_.window.winId());
}

} // namespace zubi::bench
