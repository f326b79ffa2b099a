// LabelFit.cpp: sizes tried from the largest down, each checked by drawing the texts the way
// a label does and looking for ink beyond the rectangle.
#include "widgets/LabelFit.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <map>

namespace zubi {
namespace {

constexpr int Margin = 8; // room around the box in which cut-off ink would show

QStringList Expected(const LabelText& t)
{
    return t.lines.isEmpty() ? QStringList{t.text.trimmed()} : t.lines;
}

// The lines of `text` laid out like a label of `width`, each trimmed.
QStringList WrappedLines(const QFont& font, const QString& text, int width, bool wordWrap)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Drawn without clipping, as far as it reaches: any ink outside the box would be cut.
bool InkInside(const QFont& font, QSize box, int flags, const QString& text, qreal scale)
{
    const QSize canvas = box + QSize(2 * Margin, 2 * Margin);
    QImage image((QSizeF(canvas) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(Margin, Margin), box), flags | Qt::TextDontClip, text);
    }
    // Device pixels that lie wholly inside the box may hold ink; no other may.
    const int left = static_cast<int>(std::ceil(Margin * scale));
    const int top = left;
    const int right = static_cast<int>(std::floor((Margin + box.width()) * scale)); // exclusive
    const int bottom = static_cast<int>(std::floor((Margin + box.height()) * scale));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const bool rowInside = y >= top && y < bottom;
        for (int x = 0; x < image.width(); ++x) {
            if (rowInside && x >= left && x < right)
                continue;
            if (qRed(row[x]) < 250)
                return false;
        }
    }
    return true;
}

bool Fits(const QFont& font, QSize box, int flags, const QList<LabelText>& texts)
{
    for (const LabelText& t : texts) {
        if (t.text.isEmpty())
            continue;
        if (WrappedLines(font, t.text, box.width(), flags & Qt::TextWordWrap) != Expected(t))
            return false;
        for (qreal scale : {1.0, 1.5, 2.0}) {
            if (!InkInside(font, box, flags, t.text, scale))
                return false;
        }
    }
    return true;
}

// The largest size from the nominal one down, and at each size the least letter spacing.
QFont Search(const QFont& nominal, QSize box, int flags, const QList<LabelText>& texts)
{
    const int largest = nominal.pixelSize() > 0 ? nominal.pixelSize() : QFontInfo(nominal).pixelSize();
    for (int size = largest; size >= largest / 2; --size) {
        for (int quarters = 0; quarters <= 4; ++quarters) {
            QFont font = nominal;
            font.setPixelSize(size);
            if (quarters > 0)
                font.setLetterSpacing(QFont::AbsoluteSpacing, quarters / 4.0);
            if (Fits(font, box, flags, texts))
                return font;
        }
    }
    return nominal;
}

} // namespace

QFont FitFont(const QFont& nominal, QSize box, int flags, const QList<LabelText>& texts)
{
    // The ranking window is built afresh at every opening, with the same labels each time.
    // std::map: GCC 12 warns falsely inside QHash when the game is built with -flto.
    static std::map<QString, QFont> fitted;
    QString key = QStringLiteral("%1|%2x%3|%4").arg(nominal.key()).arg(box.width()).arg(box.height()).arg(flags);
    for (const LabelText& t : texts)
        key += QLatin1Char('|') + t.text + QLatin1Char('|') + t.lines.join(QLatin1Char('\n'));
    if (auto found = fitted.find(key); found != fitted.end())
        return found->second;
    const QFont font = Search(nominal, box, flags, texts);
    fitted.emplace(std::move(key), font);
    return font;
}

void FitLabel(QLabel& label, const QStringList& lines, const QStringList& alsoShown)
{
    const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    QList<LabelText> texts{{label.text(), lines}};
    for (const QString& other : alsoShown)
        texts.append({other, {}});
    label.setFont(FitFont(label.font(), label.size(), flags, texts));
}

} // namespace zubi
