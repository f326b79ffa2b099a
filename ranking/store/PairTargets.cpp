// PairTargets.cpp: the two ranking files opened, locked, written, synced and closed.
#include "ranking/store/PairTargets.h"

#include "ranking/store/NameFile.h"
#include "ranking/store/ScoreFile.h"

#include <cerrno>
#include <fcntl.h>

namespace zubi {

// Each Target refers to the strings inside `pair` and copies neither, so the pair must outlive the
// targets. The descriptors start empty.
Targets TargetsOf(const RankPair& pair)
{
    return {Target{ScoreFileName, pair.Scores, false, {}}, Target{NameFileName, pair.Names, true, {}}};
}

int OpenTargets(RankFolder& folder, Targets& targets, const char*& failed)
{
    for (Target& target : targets) {
        failed = target.Name;
        // CommitPair has already opened the files it found, without O_CREAT; only one still
        // lacking a descriptor is opened, and if need be created, here.
        if (!target.Fd.Valid()) {
            if (const int error = OpenRegularAt(folder.Fd(), target.Name, O_WRONLY | O_CREAT, 0666, target.Fd))
                return error;
        }
    }
    failed = nullptr;
    return 0;
}

int LockForWriting(RankFolder& folder, Targets& targets)
{
    const int error = LockWithin(targets[0].Fd.Get(), LockKind::Exclusive, folder.Deadline());
    // Any other error counts as 0, so the caller then writes without the lock.
    return error == EWOULDBLOCK ? error : 0;
}

int WriteTargets(RankFolder& folder, Targets& targets, const char*& failed)
{
    for (Target& target : targets) {
        failed = target.Name;
        if (const int error = WriteAllAt(target.Fd.Get(), target.Bytes, 0))
            return error;
        // Cut only after the write: 200 new bytes over an old 260 would otherwise leave 60 stale
        // bytes at the end.
        if (target.Truncate) {
            if (const int error = Truncate(target.Fd.Get(), static_cast<off_t>(target.Bytes.size())))
                return error;
        }
    }
    for (Target& target : targets) {
        failed = target.Name;
        if (const int error = Sync(target.Fd.Get()))
            return error;
    }
    // From here a failure belongs to the folder, which FailedAt reads from the null name.
    failed = nullptr;
    // Makes the entries of files created above durable before the journal goes.
    if (const int error = SyncDirectory(folder.Fd()))
        return error;
    // Close errors count too: in WriteOut one returns before DropJournal, so the journal still
    // holds the pair.
    for (Target* target : {&targets[1], &targets[0]}) {
        failed = target->Name;
        if (const int error = target->Fd.Close())
            return error;
    }
    failed = nullptr;
    return 0;
}

SaveResult FailedAt(RankFolder& folder, const char* failed, int error)
{
    return SaveResult::Failed(failed ? folder.PathOf(failed) : folder.Path(), error);
}

} // namespace zubi
