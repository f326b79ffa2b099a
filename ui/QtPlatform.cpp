// QtPlatform.cpp: the clock, the event step and the immediate end of the process.
#include "ui/QtPlatform.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <unistd.h>

namespace zubi {

uint32_t SteadyMillisecondClock::GetTickCount()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

QtEventStep::QtEventStep()
{
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

void QtEventStep::RunPendingEvents(uint32_t waitMs)
{
    if (waitMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    wake_.start(static_cast<int>(waitMs));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    wake_.stop();
}

void QtEventStep::EndProcess()
{
    // No destructors, no atexit handlers, no further events: the game is neither ranked nor
    // saved, exactly as if the process had been killed.
    _exit(0);
}

} // namespace zubi
