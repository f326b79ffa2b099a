// SplashChild.cpp: the child's reading and the parent's fork time are on the same clock.
#include "bench/SplashChild.h"

#include "assets/AssetPaths.h"
#include "bench/Clock.h"
#include "ui/SplashWindow.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zubi::bench {
namespace {

// Times a fresh process from fork to its splash window's first paint event. The parent starts its
// own executable again with the output on a pipe; the child shows the splash with an event filter
// that prints the clock at the first paint and exits. The parent subtracts the reading it took
// before forking.
class FirstPaint final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            std::printf("%lld\n", static_cast<long long>(NowNs()));
            // The output is a pipe and therefore buffered, and _exit does not flush it; without
            // this the line would be lost.
            std::fflush(stdout);
            _exit(0);
        }
        return false;
    }
};

// One run: fork to the child's line, or a negative value when none came within 10 s.
double OneRun(const std::string& selfExe)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const int64_t forked = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(selfExe.c_str(), selfExe.c_str(), SplashChildOption, static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held the write end, a child dying silently would never give end of file.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return -1;
    }
    char line[64] = {};
    size_t used = 0;
    pollfd p{out[0], POLLIN, 0};
    // The 10 s limit applies to each wait for data. One byte stays unfilled, so the zeroed buffer
    // is still a terminated string.
    while (used + 1 < sizeof line && poll(&p, 1, 10'000) > 0) {
        const ssize_t n = read(out[0], line + used, sizeof line - 1 - used);
        if (n <= 0)
            break;
        used += static_cast<size_t>(n);
    }
    close(out[0]);
    kill(pid, SIGKILL); // in case it hangs; it normally has ended already
    waitpid(pid, nullptr, 0);
    // No output reads as 0, which becomes the negative result that is counted as a failure.
    const long long painted = std::atoll(line);
    return painted > 0 ? Ms(painted - forked) : -1;
}

} // namespace

SplashFigures MeasureSplashInChild(const std::string& selfExe, int runs)
{
    SplashFigures f;
    f.method = "child process on offscreen, fork to the splash's first paint event (in-process)";
    for (int i = 0; i < runs; ++i) {
        const double ms = OneRun(selfExe);
        if (ms < 0)
            ++f.failures;
        else
            f.shownMs.push_back(ms);
    }
    return f;
}

int RunSplashChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setFont(JapaneseFont(FontFace::Gothic, 9, false));
    QIcon icon;
    icon.addFile(QString::fromLatin1(assets::Icon16), QSize(16, 16));
    icon.addFile(QString::fromLatin1(assets::Icon32), QSize(32, 32));
    QApplication::setWindowIcon(icon);
    FirstPaint probe;
    auto* splash = new SplashWindow([] {});
    splash->installEventFilter(&probe);
    splash->show();
    // A child that never paints exits without printing.
    QTimer::singleShot(10'000, [] { _exit(1); });
    return app.exec();
}

} // namespace zubi::bench
