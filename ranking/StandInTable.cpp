// StandInTable.cpp: the stand-in table read again, and the save that keeps the files' rows.
#include "ranking/StandInTable.h"

#include "ranking/RankFiles.h"
#include "ranking/RankingState.h"

#include <utility>

namespace zubi {

void ReadAgainIfStandingIn(const std::filesystem::path& directory, RankingState& ranking)
{
    if (!ranking.TableStandsIn)
        return;
    // Loaded separately because LoadRanking fills its argument with defaults even on failure,
    // which would lose the current rows.
    RankingTable read;
    if (LoadRanking(directory, read).Unread.empty()) {
        ranking.Table = std::move(read);
        ranking.TableStandsIn = false;
    }
}

SaveResult SaveCommittedRow(RankingState& ranking, int level, const std::filesystem::path& directory)
{
    if (!ranking.TableStandsIn)
        return SaveRanking(directory, ranking.Table);
    SaveResult saved = SaveRowAmongTheFiles(directory, ranking.Table, level, ranking.Entry.EntryRank);
    if (saved.Saved)
        ranking.TableStandsIn = false;
    return saved;
}

} // namespace zubi
