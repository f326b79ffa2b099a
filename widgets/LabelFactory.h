// LabelFactory.h: the windows' labels, built from one description of their look.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace zubi {

struct LabelLook {
    QColor Text;
    std::optional<QColor> Background; // none: transparent
    QFont Font;
    Qt::Alignment Horizontal;
    Qt::Alignment Vertical = Qt::AlignTop;
    bool WordWrap = true;
};

// Every label shows plain text: names come from a file anyone can edit.
QLabel* MakeLabel(QWidget* parent, const QString& name, QRect geometry, const LabelLook& look,
                  const QString& text = {});
// The same for a label made by the caller (a subclass of QLabel).
void StyleLabel(QLabel& label, const QString& name, QRect geometry, const LabelLook& look, const QString& text = {});

} // namespace zubi
