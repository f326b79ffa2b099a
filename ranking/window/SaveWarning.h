// SaveWarning.h: the small warnings shown when the ranking files could not be read or written.
#pragma once

#include "ranking/RankFiles.h"
#include "ranking/SaveResult.h"

#include <QString>

class QWidget;

namespace zubi {

// A modal warning naming the file and the reason; nothing when the save went through.
void WarnIfNotSaved(QWidget* parent, const SaveResult& result);

// What start-up has to tell the player about the ranking files: each file that could not
// be read, and a write that failed. Empty when all went well.
QString LoadWarningText(const LoadResult& result);

// A modal warning with that text; nothing when the text is empty.
void ShowRankingWarning(QWidget* parent, const QString& text);

} // namespace zubi
