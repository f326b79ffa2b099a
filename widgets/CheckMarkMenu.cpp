// CheckMarkMenu.cpp: a style for one menu that draws the check box of an item as its mark alone.
#include "widgets/CheckMarkMenu.h"

#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

namespace zubi {
namespace {

class CheckMarkStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_IndicatorCheckBox || !qobject_cast<const QMenu*>(widget)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The box's place holds the mark of a checked item, and nothing for the others.
        if (!(option->state & State_On))
            return;
        const QPalette::ColorGroup group = option->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QPalette::ColorRole role = option->state & State_Selected ? QPalette::HighlightedText : QPalette::Text;
        const QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
        const QPointF mark[] = {box.topLeft() + QPointF(box.width() * 0.15, box.height() * 0.5),
                                box.topLeft() + QPointF(box.width() * 0.4, box.height() * 0.78),
                                box.topLeft() + QPointF(box.width() * 0.88, box.height() * 0.2)};
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(option->palette.color(group, role), std::max(1.5, box.width() / 7)));
        painter->drawPolyline(mark, 3);
        painter->restore();
    }
};

} // namespace

void ShowOnlyCheckMarks(QMenu& menu)
{
    auto* style = new CheckMarkStyle;
    style->setParent(&menu); // a widget does not own the style it is given
    menu.setStyle(style);
}

} // namespace zubi
