// LaidOutLabel.cpp: the text laid out and placed the way QPainter::drawText places one line in
// a rectangle, and drawn from the kept layout with the pen QStyle::drawItemText sets.
#include "widgets/LaidOutLabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace zubi {

struct LaidOutLabel::Laid {
    QFont font;
    QTextLayout layout;
    qreal advance = 0; // the line's advance
    qreal width = 0;   // its natural width, for the clip test
    qreal height = 0;
    uint64_t lastUse = 0;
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

const LaidOutLabel::Laid& LaidOutLabel::LaidOut(const QString& text, const QFont& font)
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
    for (const QString& text : texts) {
        if (Simple(text))
            LaidOut(text, font);
    }
}

void LaidOutLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = text();
    if (!Simple(shown)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const Laid& laid = LaidOut(shown, painter.font());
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

void LaidOutLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        laid_.clear();
        layouts_ = 0;
    }
    QLabel::changeEvent(event);
}

} // namespace zubi
