// BenchWindow.cpp: the empty ranking factory gives the ranking that does nothing, so a game's
// end opens no modal window and OnStart returns when the game is over.
#include "bench/BenchWindow.h"

#include "bench/Clock.h"

#include <QCoreApplication>
#include <QWindow>

namespace zubi::bench {

BenchWindow::BenchWindow(MillisecondClock& clock, EventStep& events, EffectPlayer& sound, int level)
    : random_([] { return static_cast<uint32_t>(NowNs()); })
{
    window_ = std::make_unique<MainWindow>(MainWindowPorts{state_, clock, events, random_, sound, {}});
    window_->Load();
    window_->show();
    // Repaints reach the screen only once the window is exposed.
    const int64_t deadline = NowNs() + 5'000'000'000;
    while (!(window_->windowHandle() && window_->windowHandle()->isExposed()) && NowNs() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    window_->Control().OnLevel(level);
}

} // namespace zubi::bench
