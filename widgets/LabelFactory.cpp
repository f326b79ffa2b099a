// LabelFactory.cpp: a plain-text label with its colours, font, alignment and wrapping.
#include "widgets/LabelFactory.h"

#include <QLabel>
#include <QPalette>

namespace zubi {

// The parent deletes the label; with a null parent that falls to the caller.
QLabel* MakeLabel(QWidget* parent, const QString& name, QRect geometry, const LabelLook& look, const QString& text)
{
    auto* label = new QLabel(parent);
    StyleLabel(*label, name, geometry, look, text);
    return label;
}

void StyleLabel(QLabel& label, const QString& name, QRect geometry, const LabelLook& look, const QString& text)
{
    label.setObjectName(name);
    label.setGeometry(geometry);
    // QLabel's default format guesses from the text, and would render a name containing HTML tags
    // as rich text.
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(look.WordWrap);
    label.setAlignment(look.Horizontal | look.Vertical);
    label.setFont(look.Font);
    // This is a copy, so the colours take effect only through setPalette below.
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, look.Text);
    if (look.Background) {
        colours.setColor(QPalette::Window, *look.Background);
        // The Window colour shows only when Qt fills the label's background before painting.
        label.setAutoFillBackground(true);
    }
    label.setPalette(colours);
    label.setText(text);
}

} // namespace zubi
