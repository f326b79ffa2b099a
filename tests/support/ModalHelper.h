// ModalHelper.h: acts on the next modal window from inside its own event loop.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace zubi::test {

// Polls until a modal window other than `except` is active, then runs `act` on it once.
// `act` must close the window, or the modal loop that opened it never returns. The timer
// is returned so that a test expecting no window can stop it.
inline QTimer* WhenModalOpens(std::function<void(QWidget*)> act, QWidget* except = nullptr)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act), except] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == except)
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(5);
    return timer;
}

} // namespace zubi::test
