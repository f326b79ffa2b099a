// StartUpRecovery.cpp: a whole journal written out, a broken one dropped, the game's own
// temporaries removed.
#include "ranking/store/StartUpRecovery.h"

#include "ranking/store/JournalCommit.h"
#include "ranking/store/NameFile.h"
#include "ranking/store/PairTargets.h"
#include "ranking/store/ScoreFile.h"

#include <fcntl.h>
#include <string_view>
#include <vector>

namespace zubi {
namespace {

// The names the game gives its temporary files: "ztscore.dat.", "ztname.dat." or
// "ztrank.jnl.", a process id, ".tmp".
bool IsOwnTemporary(std::string_view name)
{
    constexpr std::string_view Tail = ".tmp";
    for (std::string_view base : {std::string_view(ScoreFileName), std::string_view(NameFileName),
                                  std::string_view(JournalFileName)}) {
        if (name.size() <= base.size() + 1 + Tail.size() || !name.starts_with(base) || name[base.size()] != '.' ||
            !name.ends_with(Tail))
            continue;
        const std::string_view id = name.substr(base.size() + 1, name.size() - base.size() - 1 - Tail.size());
        if (id.find_first_not_of("0123456789") == std::string_view::npos)
            return true;
    }
    return false;
}

void RemoveStaleTemporaries(RankFolder& folder)
{
    std::vector<std::string> names;
    ListDirectory(folder.Fd(), names);
    for (const std::string& name : names) {
        struct stat info {};
        if (IsOwnTemporary(name) && StatAt(folder.Fd(), name.c_str(), info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            UnlinkAt(folder.Fd(), name.c_str());
    }
}

} // namespace

Recovery RecoverAtStart(RankFolder& folder)
{
    // Another copy holds the folder: nothing is finished or removed, and nothing failed.
    if (!folder.Exclusive())
        return Recovery{};
    RemoveStaleTemporaries(folder);
    RankPair pair;
    int error = 0;
    Recovery recovery;
    switch (ReadJournal(folder, pair, error)) {
    case JournalState::None:
    case JournalState::Stale: return recovery;
    case JournalState::Broken: DropJournal(folder); return recovery; // never renamed into place whole: the files are the pair
    case JournalState::Unreadable:
        recovery.Unread = UnreadFile{folder.PathOf(JournalFileName), ReasonText(error), error};
        return recovery;
    case JournalState::Whole: break;
    }
    Targets targets = TargetsOf(pair);
    int dropped = 0;
    recovery.Save = WriteOut(folder, targets, dropped);
    if (recovery.Save.Saved && NotAllowed(dropped))
        recovery.StuckJournal = folder.PathOf(JournalFileName);
    recovery.Newest = std::move(pair);
    return recovery;
}

} // namespace zubi
