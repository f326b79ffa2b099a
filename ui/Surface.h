// Surface.h: an image-backed picture surface and the rectangle copy between surfaces.
#pragma once

#include <QImage>
#include <QRegion>

class QWidget;

namespace zubi {

// A persistent pixel image in pixel coordinates. A surface shown on screen has a view that
// Refresh brings up to date at the next event step, in one paint however many refreshes came
// before it; off-screen surfaces have none.
class Surface {
public:
    Surface(int width, int height, QRgb backColour);
    explicit Surface(QImage picture);

    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    void SetView(QWidget* view) { view_ = view; }
    void Refresh() { Refresh(QRegion(image_.rect())); }
    void Refresh(const QRegion& changed); // only that part is painted again
    int RefreshCount() const { return refreshes_; }

private:
    int refreshes_ = 0;
    QImage image_;
    QWidget* view_ = nullptr;
};

// Copies source (left, top)-(right, bottom), right and bottom exclusive, to destination (x, y),
// then refreshes the destination. Coordinates are taken as 16-bit values; pixels that fall
// outside either image are skipped.
void BltCopy(Surface& source, Surface& destination, int left, int top, int right, int bottom, int x, int y);

// The same copy without the refresh, for a caller that refreshes what it copied at once; returns
// the part of the destination that was written.
QRect CopyPixels(const Surface& source, Surface& destination, int left, int top, int right, int bottom, int x, int y);

} // namespace zubi
