// SplashWindow.cpp: the picture as the window's own background, unscaled from the top left.
#include "ui/SplashWindow.h"

#include "assets/AssetPaths.h"
#include "widgets/Centring.h"
#include "widgets/MouseButtons.h"
#include "widgets/OwnCaption.h"
#include "widgets/WindowHints.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace zubi {
namespace {

constexpr QSize ClientSize(600, 440);

} // namespace

SplashWindow::SplashWindow(std::function<void()> onClick)
    : picture_(QString::fromLatin1(assets::Splash)), onClick_(std::move(onClick))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Zubi叩き  -MIRBO Presents in 1998-"));
    // A normal window, not a dialog: mutter ignores the skip-taskbar state of a dialog that has
    // no parent window, and the splash has none.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    AddOwnCaption(*this);
    CentreOnScreen(*this, size());
}

void SplashWindow::showEvent(QShowEvent*)
{
    // The splash has no task-bar entry; a window without an owner would get one.
    KeepOutOfTaskBar(*this);
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client(ClientOrigin(*this), ClientSize);
    painter.fillRect(client, Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!picture_.isNull())
        painter.drawPixmap(QRect(client.topLeft(), picture_.size()), picture_);
}

void SplashWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const QRect client(ClientOrigin(*this), ClientSize);
    if (clicked_ || PressedButton(event->button()) != MouseButton::Left || !client.contains(event->position().toPoint()))
        return;
    clicked_ = true;
    onClick_();
    hide();
    deleteLater();
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing before the click leaves no window: the program ends.
    if (!clicked_)
        QCoreApplication::quit();
}

} // namespace zubi
