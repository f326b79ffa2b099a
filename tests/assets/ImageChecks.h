// ImageChecks.h: loading the resource pictures and measuring their pixels in tests.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

#include <functional>
#include <set>

namespace zubi::test {

// The picture as 32-bit ARGB; a null image if the resource is missing.
inline QImage LoadArgb(const char* path)
{
    QImage image(QString::fromUtf8(path));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

inline std::set<QRgb> ColoursIn(const QImage& image, const QRect& area)
{
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

inline std::set<QRgb> ColoursIn(const QImage& image) { return ColoursIn(image, image.rect()); }

// Smallest rectangle holding every pixel of `area` that passes `test`; null if none does.
inline QRect BoundsOf(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y)))
                bounds = bounds.united(QRect(x, y, 1, 1));
    return bounds;
}

inline int CountOf(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

inline std::function<bool(QRgb)> Is(QRgb colour)
{
    return [colour](QRgb c) { return c == colour; };
}

inline std::function<bool(QRgb)> IsNot(QRgb colour)
{
    return [colour](QRgb c) { return c != colour; };
}

} // namespace zubi::test
