// Fonts.h: the Japanese label faces, with fallbacks so that no label ever shows boxes.
#pragma once

#include <QFont>

namespace zubi {

enum class FontFace { Gothic, Mincho };

// A bold or regular face at a size in points at the design resolution (96 dpi). The size is
// set in pixels so that a label's text fits its fixed rectangle on any screen.
QFont JapaneseFont(FontFace face, double points, bool bold = true);

} // namespace zubi
