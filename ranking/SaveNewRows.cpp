// SaveNewRows.cpp: the unsaved rows saved, and the stand-in table read again.
#include "ranking/SaveNewRows.h"

#include "ranking/RankFiles.h"
#include "ranking/RankingState.h"

#include <utility>

namespace zubi {

SaveResult SaveNewRows(RankingState& ranking, const std::filesystem::path& directory, const LockDeadline& deadline)
{
    // Filled apart from ranking.Table, so a failed save leaves the table in memory as it was.
    RankingTable written;
    SaveResult saved = SaveRanking(directory, ranking.Unsaved, written, deadline);
    if (saved.Saved) {
        ranking.Table = std::move(written);
        ranking.Unsaved.clear();
        ranking.TableStandsIn = false;
    }
    return saved;
}

void ReadAgainIfStandingIn(const std::filesystem::path& directory, RankingState& ranking, const LockDeadline& deadline)
{
    if (!ranking.TableStandsIn)
        return;
    RankingTable read;
    // Only Unread decides: a load that reset the table, or whose write failed, is still taken.
    if (LoadRanking(directory, read, deadline).Unread.empty()) {
        // Unsaved is not cleared here as it is after a save: these rows still have to reach the
        // files.
        PlaceRows(read, ranking.Unsaved);
        ranking.Table = std::move(read);
        ranking.TableStandsIn = false;
    }
}

} // namespace zubi
