// CheckMarkMenu.h: menu items that show a check mark when checked and nothing otherwise.
#pragma once

class QMenu;

namespace zubi {

// Qt's own styles draw an empty check box beside every checkable item that is not checked;
// the game's menus show only the mark of the checked one.
void ShowOnlyCheckMarks(QMenu& menu);

} // namespace zubi
