// SaveWarning.h: the small warnings shown when the ranking files could not be read or written.
#pragma once

#include "ranking/store/RankFiles.h"
#include "ranking/store/SaveResult.h"

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace zubi {

// A modal warning naming the file and the reason when the save failed, or telling what a save
// that went through did not do as the player saw it (rows that no longer ranked, files kept
// aside); nothing otherwise. When another copy of the game was saving and `retry` is given,
// the warning offers to try again, as often as the player likes, and tells what the last try
// gave.
void WarnAboutSave(QWidget* parent, const SaveResult& result, const std::function<SaveResult()>& retry = {});

// The warning's text for a save; `canRetry` when it offers to try again, `again` when it
// tells the outcome of a retry. Empty when there is nothing to tell.
QString SaveWarningText(const SaveResult& result, bool canRetry = false, bool again = false);

// A file's full path as the player reads it: the home folder written "~".
QString PathForPlayer(const std::string& file);

// What start-up has to tell the player about the ranking files: each file that could not
// be read, and a write that failed. Empty when all went well.
QString LoadWarningText(const LoadResult& result);

// A modal warning with that text; nothing when the text is empty.
void ShowRankingWarning(QWidget* parent, const QString& text);

// Why a file could not be read or written (`writing`), in the player's words for the
// problems he meets, else the system's text.
QString ReasonForPlayer(int error, const std::string& systemText, bool writing);

} // namespace zubi
