// LabelFit.h: fitting a label's face to its fixed rectangle where a stand-in face is larger.
#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>

class QLabel;

namespace zubi {

// A text as a label shows it: the text itself and the lines the layout breaks it into, each
// without its surrounding blanks. A text without lines stays on one line.
struct LabelText {
    QString text;
    QStringList lines;
};

// The largest whole-pixel size of `nominal`, no larger than it, at which every text keeps its
// lines when laid out with `flags` (alignment and word wrap, as QPainter::drawText takes them)
// in a `box`-sized rectangle, and leaves no ink outside it at device scales 1, 1.5 and 2.
// Where a smaller size would wrap a line differently, up to a pixel of letter spacing keeps
// the breaks. Returns `nominal` unchanged when it fits or when nothing does.
QFont FitFont(const QFont& nominal, QSize box, int flags, const QList<LabelText>& texts);

// Fits the label's own face to its rectangle for its text, broken into `lines`, and for the
// other texts it may show (`alsoShown`, each on one line).
void FitLabel(QLabel& label, const QStringList& lines = {}, const QStringList& alsoShown = {});

} // namespace zubi
