// Centring.cpp: the frame asked of an EWMH window manager before the first show, on X11,
// and the centred position worked out in device pixels.
#include "widgets/Centring.h"

#include "widgets/NativeWindow.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cmath>
#include <optional>
#include <vector>

namespace zubi {
namespace {

// A window manager answers within a round trip or two.
constexpr int FrameWaitMs = 300;

Display* X11Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// A 32-bit property of `id` as longs (Xlib hands format-32 data over as longs).
std::vector<long> Property(Display* display, Window id, const char* name, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, id, XInternAtom(display, name, False), 0, 4096, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        actual == type && format == 32) {
        const auto* v = reinterpret_cast<const long*>(data);
        values.assign(v, v + count);
    }
    if (data)
        XFree(data);
    return values;
}

std::optional<QMargins> FrameExtents(Display* display, Window id)
{
    const std::vector<long> v = Property(display, id, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (v.size() != 4)
        return std::nullopt;
    // left, right, top, bottom
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
}

bool WindowManagerRuns(Display* display)
{
    return !Property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

bool AnswersFrameRequests(Display* display)
{
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    for (long atom : Property(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM))
        if (static_cast<Atom>(atom) == request)
            return true;
    return false;
}

// The frame the window manager will draw around the unmapped window `id`.
std::optional<QMargins> RequestFrameExtents(Display* display, Window id)
{
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = id;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(display);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < FrameWaitMs) {
        if (auto frame = FrameExtents(display, id))
            return frame;
        QThread::msleep(1);
    }
    return std::nullopt;
}

// `frame` in device pixels, as the window manager counts them; the centring is worked out
// in device pixels too, so that a scaled screen leaves at most one device pixel of error.
void MoveCentred(QWidget& window, QSize client, QMargins frame)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const qreal scale = window.devicePixelRatioF();
    auto device = [scale](int logical) { return static_cast<int>(std::lround(logical * scale)); };
    const QRect area = screen->geometry();
    const int outerWidth = device(client.width()) + frame.left() + frame.right();
    const int outerHeight = device(client.height()) + frame.top() + frame.bottom();
    const int clientX = device(area.x()) + (device(area.width()) - outerWidth) / 2 + frame.left();
    const int clientY = device(area.y()) + (device(area.height()) - outerHeight) / 2 + frame.top();
    // Placed by its client area, whose position means the same whether or not Qt knows the
    // frame yet; a move would place the frame only once Qt has seen it.
    window.setGeometry(QRect(QPoint(static_cast<int>(std::lround(clientX / scale)),
                                    static_cast<int>(std::lround(clientY / scale))),
                             window.size()));
}

// Centres the window again when the window manager has framed it after its first show.
class RecentreWhenFramed final : public QObject {
public:
    RecentreWhenFramed(QWidget& window, QSize client) : QObject(&window), window_(&window), client_(client) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { Poll(); });
        return false;
    }

private:
    void Poll()
    {
        Display* display = X11Display();
        if (!window_ || !display)
            return deleteLater();
        if (auto frame = FrameExtents(display, static_cast<Window>(NativeWindowId(*window_)))) {
            MoveCentred(*window_, client_, *frame);
            return deleteLater();
        }
        if (++polls_ * 10 > FrameWaitMs)
            return deleteLater();
        QTimer::singleShot(10, this, [this] { Poll(); });
    }

    QPointer<QWidget> window_;
    QSize client_;
    int polls_ = 0;
};

} // namespace

void CentreOnScreen(QWidget& window, QSize client)
{
    const auto id = static_cast<Window>(NativeWindowId(window)); // not yet mapped
    Display* display = X11Display();
    std::optional<QMargins> frame;
    if (display && WindowManagerRuns(display)) {
        frame = FrameExtents(display, id);
        if (!frame && !window.isVisible() && AnswersFrameRequests(display))
            frame = RequestFrameExtents(display, id);
        if (!frame && !window.isVisible())
            window.installEventFilter(new RecentreWhenFramed(window, client));
    }
    if (!frame && window.windowHandle()) // what Qt knows, in its own pixels
        frame = window.windowHandle()->frameMargins() * window.devicePixelRatioF();
    MoveCentred(window, client, frame.value_or(QMargins()));
}

} // namespace zubi
