// OwnCaption.cpp: the caption bar drawn by the window itself: icon, title and close box, and a
// press on it that hands the move to the compositor.
#include "widgets/OwnCaption.h"

#include "widgets/MouseButtons.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace zubi {
namespace {

// The single measure for the bar: its geometry, the window's extra top margin, the shift of the
// children and the client origin all use it, so they stay in step when it changes.
constexpr int BarHeight = 24;
constexpr int IconSize = 16;
constexpr int Padding = 4;

// A plain child widget that lies in the window's top margin and reads title, icon and active state
// from the window at each paint, keeping no copies. Its own state is just whether a press on the
// close box is under way.
class CaptionBar final : public QWidget {
public:
    explicit CaptionBar(QWidget& window) : QWidget(&window), window_(window)
    {
        setObjectName(QStringLiteral("OwnCaption"));
        setGeometry(0, 0, window.width(), BarHeight);
        // The bar watches its parent's events, since a child is not told when the parent is
        // resized, retitled or activated.
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize: setGeometry(0, 0, window_.width(), BarHeight); break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange: update(); break;
        default: break;
        }
        // Watching only: the window still handles the event itself.
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPalette& colours = palette();
        painter.fillRect(rect(), colours.color(QPalette::Window).darker(112));
        painter.setPen(colours.color(QPalette::Mid));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);

        int textLeft = Padding;
        const QIcon icon = window_.windowIcon();
        if (!icon.isNull()) {
            // The 16-pixel picture, enlarged by whole device pixels on a scaled screen.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            const QRect place(Padding, (height() - IconSize) / 2, IconSize, IconSize);
            painter.drawPixmap(place, icon.pixmap(QSize(IconSize, IconSize), 1.0));
            // QRect::right() is the last column inside, hence the + 1: the icon covers columns 4
            // to 19 and the title starts at 24.
            textLeft = place.right() + 1 + Padding;
        }

        const QColor ink = window_.isActiveWindow() ? colours.color(QPalette::Active, QPalette::WindowText)
                                                   : colours.color(QPalette::Disabled, QPalette::WindowText);
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(ink);
        const QRect box = CloseBox();
        // Ends one padding before the close box and one row above the bottom line; longer titles
        // are elided to this width.
        const QRect title(textLeft, 0, box.left() - Padding - textLeft, height() - 1);
        painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(window_.windowTitle(), Qt::ElideRight, title.width()));

        if (closePressed_)
            painter.fillRect(box, colours.color(QPalette::Mid));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ink, 1.5));
        // In the 20-pixel box this leaves a 9 by 9 cross in the middle.
        const QRectF cross = QRectF(box).adjusted(5.5, 5.5, -5.5, -5.5);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepted for every button, so that a press on the bar does not travel on to the window
        // as a click of its own.
        event->accept();
        if (PressedButton(event->button()) != MouseButton::Left)
            return;
        if (CloseBox().contains(event->position().toPoint())) {
            closePressed_ = true;
            update();
        } else if (QWindow* handle = window_.windowHandle()) {
            handle->startSystemMove();
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // Qt sends the release to the widget that took the press, wherever the pointer is by then;
        // only a press begun on the close box counts.
        if (PressedButton(event->button()) != MouseButton::Left || !closePressed_)
            return;
        // Cleared before the close request, so the box is no longer drawn pressed if the window
        // refuses to close.
        closePressed_ = false;
        update();
        if (CloseBox().contains(event->position().toPoint()))
            window_.close(); // the window's close request, as from a window manager's close box
    }

private:
    QRect CloseBox() const
    {
        // For a bar 300 wide and 24 high the side is 20 and the box starts at (278, 2), two pixels
        // from the right edge.
        const int side = height() - 4;
        return QRect(width() - side - 2, 2, side, side);
    }

    QWidget& window_;
    bool closePressed_ = false;
};

CaptionBar* CaptionOf(const QWidget& window)
{
    // Finds the bar by the name its constructor sets, so the two strings must match. Direct
    // children only: a dialog owned by this window may have a bar of its own deeper in the tree.
    return window.findChild<CaptionBar*>(QStringLiteral("OwnCaption"), Qt::FindDirectChildrenOnly);
}

} // namespace

bool DrawsOwnCaptions()
{
    // A prefix test, so that platform names such as wayland-egl count too.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void AddOwnCaption(QWidget& window)
{
    if (DrawsOwnCaptions())
        AddCaptionBar(window);
}

void AddCaptionBar(QWidget& window)
{
    // A second call would add the margin and move the children again.
    if (CaptionOf(window))
        return;
    // The window's type alone: Qt drops the frameless hint beside any caption hint.
    window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
    // Added to any margin already set. A layout works inside these margins, so this alone moves
    // its widgets below the bar.
    const QMargins margins = window.contentsMargins();
    window.setContentsMargins(margins.left(), margins.top() + BarHeight, margins.right(), margins.bottom());
    if (!window.layout()) {
        // The window places its children itself: they move down with the client area.
        for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                child->move(child->pos() + QPoint(0, BarHeight));
        // Grows by the bar so that the client area keeps its size: 300 by 200 becomes 300 by 224.
        // A fixed-size window needs both limits raised, as resize() alone would be held to the old
        // ones.
        const QSize size = window.size() + QSize(0, BarHeight);
        if (window.minimumSize() == window.maximumSize())
            window.setFixedSize(size);
        else
            window.resize(size);
    }
    // Made last, so that the loop above does not move the bar and its first width is the window's
    // final one. The window owns it as its parent.
    new CaptionBar(window);
}

bool IsOwnCaption(const QWidget& widget)
{
    return dynamic_cast<const CaptionBar*>(&widget) != nullptr;
}

QPoint ClientOrigin(const QWidget& window)
{
    return CaptionOf(window) ? QPoint(0, BarHeight) : QPoint(0, 0);
}

QSize SizeForClient(const QWidget& window, QSize client)
{
    // Without a bar the origin is (0, 0) and the size comes back unchanged.
    return client + QSize(0, ClientOrigin(window).y());
}

} // namespace zubi
