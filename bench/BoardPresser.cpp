// BoardPresser.cpp: a press is a QMouseEvent pair sent to the board view; the score label is
// repainted synchronously inside it (setText and repaint), so the press's return is the moment
// the new score is on the screen, provided the label's paint event was seen in between.
#include "bench/BoardPresser.h"

#include "bench/Clock.h"
#include "bench/PressInjector.h"
#include "bench/StrikeListener.h"
#include "ui/MainWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include <utility>

namespace zubi::bench {

BoardPresser::BoardPresser(MainWindow& window, const GameState& state, StrikeListener* listener, uint32_t seed)
    : window_(window), state_(state), listener_(listener), engine_(seed)
{
    window_.Label(PanelText::Score)->installEventFilter(this);
}

BoardPresser::~BoardPresser()
{
    window_.Label(PanelText::Score)->removeEventFilter(this);
}

std::vector<double> BoardPresser::TakeLabelLatenciesMs()
{
    return std::exchange(labelMs_, {});
}

bool BoardPresser::event(QEvent* event)
{
    if (event->type() != PressRequest::Kind())
        return QObject::event(event);
    if (active_)
        Press(static_cast<PressRequest*>(event)->PostedNs());
    return true;
}

bool BoardPresser::eventFilter(QObject*, QEvent* event)
{
    if (watchingLabel_ && event->type() == QEvent::Paint)
        labelPainted_ = true;
    return false;
}

bool BoardPresser::AimAtCreature(int& x, int& y)
{
    int up[BoardSize * BoardSize];
    int count = 0;
    for (int row = 0; row < BoardSize; ++row)
        for (int column = 0; column < BoardSize; ++column)
            if (state_.HoleState[row][column] == HoleUp)
                up[count++] = row * BoardSize + column;
    if (count == 0)
        return false;
    const int cell = up[engine_() % static_cast<uint32_t>(count)];
    x = (cell % BoardSize) * 64 + 16 + static_cast<int>(engine_() % 32u);
    y = (cell / BoardSize) * 64 + 16 + static_cast<int>(engine_() % 32u);
    return true;
}

void BoardPresser::Press(int64_t requestedNs)
{
    int x = static_cast<int>(engine_() >> 24); // 0..255: anywhere on the board
    int y = static_cast<int>(engine_() >> 24);
    const bool aimed = (serial_++ % 2 == 1) && AimAtCreature(x, y);
    // A hit is certain here: the press is delivered synchronously, before anything else runs.
    const bool willHit = aimed && state_.Running == FlagTrue && state_.TickNo < TicksPerGame;
    const bool timed = willHit && listener_ && listener_->Quiet();
    if (timed)
        listener_->Arm(requestedNs);

    QWidget* view = window_.BoardView();
    const QPointF at(x, y);
    const QPointF global = view->mapToGlobal(at);
    const int hitsBefore = state_.Hits;
    labelPainted_ = false;
    watchingLabel_ = true;
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    const int64_t done = NowNs();
    watchingLabel_ = false;
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &release);

    ++presses_;
    if (labelPainted_)
        labelMs_.push_back(Ms(done - requestedNs));
    if (state_.Hits != hitsBefore)
        ++hits_;
    else if (timed)
        listener_->Disarm();
}

} // namespace zubi::bench
