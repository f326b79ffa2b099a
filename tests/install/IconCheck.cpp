// IconCheck: proves an installed theme icon is the drawn icon enlarged by whole pixels.
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

// IconCheck SIZE SOURCE.png FACTOR ICON.png: ICON is SIZE × SIZE and every one of its pixels is
// the source pixel it covers (nearest neighbour by FACTOR); exit 1 with the first difference.
int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: IconCheck SIZE SOURCE.png FACTOR ICON.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    const int factor = std::atoi(argv[3]);
    const QImage source = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_ARGB32);
    const QImage icon = QImage(QString::fromLocal8Bit(argv[4])).convertToFormat(QImage::Format_ARGB32);
    if (source.isNull() || icon.isNull()) {
        std::fprintf(stderr, "IconCheck: cannot read %s or %s\n", argv[2], argv[4]);
        return 1;
    }
    if (icon.width() != size || icon.height() != size) {
        std::fprintf(stderr, "IconCheck: %s is %dx%d, not %dx%d\n", argv[4], icon.width(), icon.height(), size, size);
        return 1;
    }
    if (source.width() * factor != size || source.height() * factor != size) {
        std::fprintf(stderr, "IconCheck: %s is %dx%d, which ×%d is not %d\n", argv[2], source.width(),
                     source.height(), factor, size);
        return 1;
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb want = source.pixel(x / factor, y / factor);
            const QRgb got = icon.pixel(x, y);
            // A fully transparent pixel has no colour worth comparing.
            if (got != want && (qAlpha(got) != 0 || qAlpha(want) != 0)) {
                std::fprintf(stderr, "IconCheck: %s pixel (%d, %d) is #%08x, the drawn pixel is #%08x\n", argv[4], x,
                             y, got, want);
                return 1;
            }
        }
    }
    return 0;
}
