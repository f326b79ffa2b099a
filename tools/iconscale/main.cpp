// iconscale: enlarges pixel art by a whole factor, each source pixel becoming a solid square.
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

int Fail(const char* what, const char* path)
{
    std::fprintf(stderr, "iconscale: %s: %s\n", what, path);
    return 1;
}

} // namespace

// iconscale IN.png FACTOR OUT.png; FACTOR 1..16. Smooth scaling would blur the drawn pixels,
// so only whole factors with nearest-neighbour sampling are offered.
int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: iconscale IN.png FACTOR OUT.png\n");
        return 2;
    }
    char* end = nullptr;
    const long factor = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || factor < 1 || factor > 16)
        return Fail("the factor must be a whole number from 1 to 16", argv[2]);

    QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull())
        return Fail("cannot read the image", argv[1]);
    source = source.convertToFormat(QImage::Format_ARGB32);

    const int f = static_cast<int>(factor);
    const QImage scaled = source.scaled(source.size() * f, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    // Qt's fast path is nearest neighbour, but its rounding is not documented: prove every
    // output pixel is the one it was taken from, so a stray sample can never reach an icon.
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            if (scaled.pixel(x, y) != source.pixel(x / f, y / f))
                return Fail("scaling did not keep whole pixels for", argv[1]);

    if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG"))
        return Fail("cannot write the image", argv[3]);
    return 0;
}
