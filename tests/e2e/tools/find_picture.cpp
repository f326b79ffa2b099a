// find_picture.cpp: where a picture stands, pixel for pixel, in a screenshot: prints "X Y" of
// every exact match, top to bottom and left to right (the first only unless --all), and
// exits 1 when there is none. On Wayland the compositor places the windows, so the end-to-end
// tests find the game's windows by what they show.
#include <QImage>

#include <cstdio>
#include <cstring>

namespace {

bool MatchesAt(const QImage& screen, const QImage& picture, int x, int y)
{
    for (int row = 0; row < picture.height(); ++row) {
        const auto* s = reinterpret_cast<const QRgb*>(screen.constScanLine(y + row)) + x;
        const auto* p = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        if (std::memcmp(s, p, sizeof(QRgb) * static_cast<size_t>(picture.width())) != 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool all = argc == 4 && std::strcmp(argv[3], "--all") == 0;
    if (argc != 3 && !all) {
        std::fprintf(stderr, "usage: find_picture SCREENSHOT PICTURE [--all]\n");
        return 2;
    }
    // Alpha dropped on both sides: a screenshot has none, and a picture's transparent pixels
    // are not what a window shows.
    const QImage screen = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull() || picture.isNull()) {
        std::fprintf(stderr, "find_picture: cannot read %s\n", screen.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    int found = 0;
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y + picture.height() <= screen.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x + picture.width() <= screen.width(); ++x) {
            if (line[x] != first || !MatchesAt(screen, picture, x, y))
                continue;
            std::printf("%d %d\n", x, y);
            if (++found == 1 && !all)
                return 0;
        }
    }
    return found > 0 ? 0 : 1;
}
