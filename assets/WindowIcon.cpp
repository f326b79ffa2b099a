// WindowIcon.cpp: the program icon as an icon engine that never rescales its art.
#include "assets/WindowIcon.h"

#include "assets/AssetPaths.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace zubi::assets {
namespace {

// Qt hands the window manager the icon's sizes times Qt's own scale, and the window manager
// picks the one its title bar draws, in its own unscaled pixels. A plain QIcon at scale 2 offers
// nothing under 32 pixels, which openbox then shrinks to a blur; this engine makes every drawn
// size come out at every scale, and never one rescaled.
class DrawnSizes final : public QIconEngine {
public:
    explicit DrawnSizes(QList<QPixmap> art) : art_(std::move(art)) {} // smallest first

    // The largest art that fits: an icon may come out smaller than asked for, never blurred.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QPixmap best;
        for (const QPixmap& art : art_)
            if (art.width() <= size.width() && art.height() <= size.height())
                best = art;
        return best;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }

    // Each drawn size and half of each: at scale 2 Qt asks for twice these, which must still
    // reach the 16 and the 24 (at 1.5 the halves reach them as well).
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const QPixmap& art : art_) {
            sizes.append(art.size());
            if (art.width() % 2 == 0)
                sizes.append(art.size() / 2);
        }
        std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
        return sizes;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap art = pixmap(rect.size() * scale, mode, state);
        if (art.isNull())
            art = art_.front();
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawPixmap(rect, art);
        painter->restore();
    }

    QIconEngine* clone() const override { return new DrawnSizes(art_); }
    QString key() const override { return QStringLiteral("zubi-drawn-sizes"); }

private:
    QList<QPixmap> art_;
};

} // namespace

QIcon WindowIcon()
{
    QList<QPixmap> art;
    for (const IconArt& drawn : IconSizes)
        art.append(QPixmap(QString::fromLatin1(drawn.path)));
    return QIcon(new DrawnSizes(std::move(art)));
}

} // namespace zubi::assets
