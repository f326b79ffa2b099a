// SaveNewRows.cpp: a name committed, the unsaved rows saved, and the stand-in table read again.
#include "ranking/store/SaveNewRows.h"

#include "ranking/RankingState.h"
#include "ranking/store/RankFiles.h"

#include <utility>

namespace zubi {

SaveResult CommitName(RankingState& ranking, Level level, const std::filesystem::path& directory,
                      const LockDeadline& deadline)
{
    ranking.Table.RankName[LevelIndex(level)][ranking.Entry.EntryRank] = ranking.Entry.EntryName;
    // The rank-in window is modal: the row it names is the last one RankIn kept.
    if (!ranking.Unsaved.empty())
        ranking.Unsaved.back().Name = ranking.Entry.EntryName;
    return SaveNewRows(ranking, directory, deadline);
}

SaveResult SaveNewRows(RankingState& ranking, const std::filesystem::path& directory, const LockDeadline& deadline)
{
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
    if (LoadRanking(directory, read, deadline).Unread.empty()) {
        PlaceRows(read, ranking.Unsaved);
        ranking.Table = std::move(read);
        ranking.TableStandsIn = false;
    }
}

} // namespace zubi
