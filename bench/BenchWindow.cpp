// BenchWindow.cpp: the ranking is not measured: a game's end opens no modal window, so
// OnStart returns when the game is over.
#include "bench/BenchWindow.h"

#include "bench/Clock.h"
#include "core/RankingCommands.h"

#include <QCoreApplication>
#include <QWindow>

namespace zubi::bench {
namespace {

// Keeps no table and opens no window.
class UnmeasuredRanking final : public RankingCommands {
public:
    void BuildLetters() override {}
    void LoadRanking() override {}
    void CheckRanking() override {}
    void ShowRanking(int) override {}
    void ResetFromMenu() override {}
};

} // namespace

BenchWindow::BenchWindow(Session& s, int level) : random_([] { return static_cast<uint32_t>(NowNs()); })
{
    window_ = std::make_unique<MainWindow>(MainWindowPorts{state_, s.clock, s.observed, random_, s.effects,
                                                           [](const GameState&, QWidget*) {
                                                               return std::make_unique<UnmeasuredRanking>();
                                                           }});
    window_->Load();
    window_->show();
    // Repaints reach the screen only once the window is exposed.
    const int64_t deadline = NowNs() + 5'000'000'000;
    while (!(window_->windowHandle() && window_->windowHandle()->isExposed()) && NowNs() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    window_->Control().OnLevel(level);
}

unsigned long BenchWindow::XWindow() const
{
    return static_cast<unsigned long>(window_->winId());
}

} // namespace zubi::bench
