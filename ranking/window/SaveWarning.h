// SaveWarning.h: the small warning shown when the player's save or reset was not written.
#pragma once

#include "ranking/SaveResult.h"

class QWidget;

namespace zubi {

// A modal warning naming the file and the reason; nothing when the save went through.
void WarnIfNotSaved(QWidget* parent, const SaveResult& result);

} // namespace zubi
