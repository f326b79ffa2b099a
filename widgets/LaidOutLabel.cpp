// LaidOutLabel.cpp: the text laid out and placed the way QPainter::drawText places one line in
// a rectangle, and drawn from the kept layout with the pen QStyle::drawItemText sets; the
// drawing kept as the picture of the pixels it changed.
#include "widgets/LaidOutLabel.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zubi {

// Everything a kept picture depends on besides the text and the font: the same look draws the
// same pixels. The picture is drawn on an opaque background, where Qt blends text into 32-bit
// RGB and premultiplied ARGB pixels alike.
constexpr QImage::Format PictureFormat = QImage::Format_ARGB32_Premultiplied;

struct LaidOutLabel::Look {
    QSize pixels; // the label's size in device pixels, rounded up
    qreal scale = 1;
    QRgb text = 0, back = 0;
    int align = 0;
    bool operator==(const Look&) const = default;
};

struct LaidOutLabel::Laid {
    QFont font;
    QTextLayout layout;
    qreal advance = 0; // the line's advance
    qreal width = 0;   // its natural width, for the clip test
    qreal height = 0;
    uint64_t lastUse = 0;
    // A text shown once, like most scores, is cheaper drawn than drawn and kept; a prepared text
    // or one shown again is kept.
    bool keep = false;
    // The drawing on the label's background, cut to the device pixels it changed (null when it
    // changed none) at `inkAt`, for `look`; absent when this look is painted directly.
    std::optional<Look> look;
    bool kept = false;
    QImage ink;
    QPoint inkAt;
};

LaidOutLabel::LaidOutLabel(QWidget* parent, int capacity) : QLabel(parent), capacity_(std::max(capacity, 2)) {}

LaidOutLabel::~LaidOutLabel() = default;

bool LaidOutLabel::Simple(const QString& text) const
{
    if (textFormat() != Qt::PlainText || wordWrap() || frameShape() != QFrame::NoFrame || margin() != 0 ||
        indent() > 0 || !pixmap().isNull() || !isEnabled() || text.isRightToLeft() || !contentsMargins().isNull())
        return false;
    // Line breaks, tabs and surrounding blanks take other paths through the text layout.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

LaidOutLabel::Laid& LaidOutLabel::LaidOut(const QString& text, const QFont& font)
{
    ++uses_;
    auto found = laid_.find(text);
    if (found != laid_.end() && found->second->font == font) {
        found->second->lastUse = uses_;
        return *found->second;
    }
    if (found == laid_.end() && static_cast<int>(laid_.size()) >= capacity_) {
        std::vector<uint64_t> ages;
        for (const auto& [key, laid] : laid_)
            ages.push_back(laid->lastUse);
        std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
        const uint64_t median = ages[ages.size() / 2];
        std::erase_if(laid_, [median](const auto& entry) { return entry.second->lastUse < median; });
    }
    auto laid = std::make_unique<Laid>();
    laid->font = font;
    QTextLayout& layout = laid->layout;
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft); // placed below, as a whole
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    laid->height = line.ascent() + line.descent();
    laid->width = line.naturalTextWidth();
    laid->advance = line.horizontalAdvance();
    layout.endLayout();
    laid->lastUse = uses_;
    ++layouts_;
    Laid& kept = *laid;
    laid_[text] = std::move(laid);
    return kept;
}

void LaidOutLabel::Prepare(const QStringList& texts)
{
    const QFont font(this->font(), this);
    const std::optional<Look> look = LookAt(devicePixelRatioF(), PictureFormat);
    for (const QString& text : texts) {
        if (!Simple(text))
            continue;
        Laid& laid = LaidOut(text, font);
        laid.keep = true;
        if (look)
            Keep(laid, *look);
    }
}

std::optional<LaidOutLabel::Look> LaidOutLabel::LookAt(qreal scale, QImage::Format format) const
{
    // Only an opaque solid background, which Qt fills before every paint, makes the pixels
    // that the text leaves untouched the same on every paint.
    if (!autoFillBackground() || testAttribute(Qt::WA_StyledBackground) || !std::isfinite(scale) || scale <= 0)
        return {};
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return {};
    const QBrush& back = palette().brush(backgroundRole());
    QStyleOption option;
    option.initFrom(this);
    const QBrush& text = option.palette.brush(foregroundRole());
    if (back.style() != Qt::SolidPattern || back.color().alpha() != 255 || text.style() != Qt::SolidPattern)
        return {};
    const QSize pixels(static_cast<int>(std::ceil(width() * scale)), static_cast<int>(std::ceil(height() * scale)));
    return Look{pixels, scale, text.color().rgba(), back.color().rgba(), static_cast<int>(alignment())};
}

std::optional<LaidOutLabel::Look> LaidOutLabel::LookOn(QPainter& painter) const
{
    // A kept picture is copied pixel for pixel: the label must lie on whole device pixels, and
    // the picture must be drawn as the device would draw it.
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    if (device.type() > QTransform::TxScale || device.m22() != scale || device.dx() != std::round(device.dx()) ||
        device.dy() != std::round(device.dy()))
        return {};
    const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!target || target->devType() != QInternal::Image)
        return {};
    return LookAt(scale, static_cast<const QImage*>(target)->format());
}

bool LaidOutLabel::Keep(Laid& laid, const Look& look)
{
    if (laid.look != look) {
        laid.look = look;
        QImage drawn(look.pixels, PictureFormat);
        drawn.setDevicePixelRatio(look.scale);
        drawn.fill(QColor::fromRgba(look.back));
        const QRgb back = drawn.pixel(0, 0);
        {
            QPainter painter(&drawn);
            DrawLine(painter, laid);
        }
        const int w = drawn.width(), h = drawn.height();
        int left = w, top = h, right = -1, bottom = -1;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                if (row[x] != back) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // On a scaled screen Qt fills the label's background to its edges rounded to whole
        // device pixels; ink beyond them lies on pixels that the background does not cover,
        // which only Qt's own drawing shows as Qt does.
        laid.kept = right < qRound(width() * look.scale) && bottom < qRound(height() * look.scale);
        laid.ink = QImage();
        laid.inkAt = QPoint();
        if (laid.kept && right >= 0) {
            laid.ink = drawn.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
            laid.ink.setDevicePixelRatio(1);
            laid.inkAt = QPoint(left, top);
        }
        ++drawings_;
    }
    return laid.kept;
}

void LaidOutLabel::DrawLine(QPainter& painter, const Laid& laid) const
{
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));

    const QRectF box = contentsRect();
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    qreal x = 0, y = 0;
    if (align & Qt::AlignRight)
        x = box.width() - laid.advance;
    else if (align & Qt::AlignHCenter)
        x = (box.width() - laid.advance) / 2;
    if (align & Qt::AlignBottom)
        y = box.height() - laid.height;
    else if (align & Qt::AlignVCenter)
        y = (box.height() - laid.height) / 2;
    // The same test that decides whether drawText clips to the rectangle.
    qreal xBounds = 0;
    if (align & Qt::AlignRight)
        xBounds = box.width() - laid.width;
    else if (align & Qt::AlignHCenter)
        xBounds = (box.width() - laid.width) / 2;
    const QRectF bounds(box.x() + xBounds, box.y() + y, laid.width, laid.height);
    if (!box.contains(bounds))
        painter.setClipRect(box, Qt::IntersectClip);
    laid.layout.lineAt(0).draw(&painter, QPointF(box.x() + x, box.y() + y));
}

void LaidOutLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = text();
    if (!Simple(shown)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    Laid& laid = LaidOut(shown, painter.font());
    const bool keep = std::exchange(laid.keep, true);
    if (const std::optional<Look> look = keep ? LookOn(painter) : std::nullopt; look && Keep(laid, *look)) {
        // Qt has filled the background; the picture holds every pixel the text changes.
        if (!laid.ink.isNull()) {
            painter.scale(1 / look->scale, 1 / look->scale);
            painter.drawImage(laid.inkAt, laid.ink);
        }
        return;
    }
    ++drawings_;
    DrawLine(painter, laid);
}

void LaidOutLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        laid_.clear();
        layouts_ = 0;
        drawings_ = 0;
    }
    QLabel::changeEvent(event);
}

} // namespace zubi
