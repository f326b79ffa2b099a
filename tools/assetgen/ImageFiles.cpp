// ImageFiles.cpp: PNG output through QImage, failing loudly rather than writing a bad file.
#include "ImageFiles.h"

#include <QList>

#include <stdexcept>
#include <unordered_map>

namespace zubi::assetgen {
namespace {

// Each public function converts the picture to its own pixel format and hands it to Save, which
// turns a failed write into an exception. The palette version builds its colour table while it
// scans row by row, and throws before anything is written if the picture does not qualify.
void Save(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

void SavePalettePng(const QImage& image, const QString& path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> table;
    // Not QHash: GCC 12 warns about its allocation when the tool is built with -flto.
    std::unordered_map<QRgb, int> index;
    QImage out(rgb.size(), QImage::Format_Indexed8);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            if (qAlpha(c) != 255)
                throw std::logic_error("palette picture " + path.toStdString() + " is not opaque");
            auto it = index.find(c);
            if (it == index.end()) {
                // Checked only when a new colour turns up, so exactly 256 colours pass and the
                // 257th throws.
                if (table.size() == 256)
                    throw std::logic_error("palette picture " + path.toStdString() + " has too many colours");
                it = index.emplace(c, static_cast<int>(table.size())).first;
                table.append(c);
                // The table must hold the new colour before setPixel below, because Qt rejects an
                // index beyond the colour table.
                out.setColorTable(table);
            }
            out.setPixel(x, y, static_cast<uint>(it->second));
        }
    Save(out, path);
}

void SaveRgbPng(const QImage& image, const QString& path)
{
    Save(image.convertToFormat(QImage::Format_RGB888), path);
}

void SaveRgbaPng(const QImage& image, const QString& path)
{
    Save(image.convertToFormat(QImage::Format_ARGB32), path);
}

} // namespace zubi::assetgen
