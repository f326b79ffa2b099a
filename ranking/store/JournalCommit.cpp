// JournalCommit.cpp: the journal written, synced and renamed into place; written out and
// removed; read, with the rule that passes over a stale journal another player left.
#include "ranking/store/JournalCommit.h"

#include "ranking/store/NameFile.h"
#include "ranking/store/ScoreFile.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zubi {
namespace {

// The modification time of a folder entry, following a symlinked ranking file.
bool ModifiedAt(RankFolder& folder, const char* name, int flags, timespec& when)
{
    struct stat info {};
    if (StatAt(folder.Fd(), name, info, flags))
        return false;
    when = info.st_mtim;
    return true;
}

bool Later(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// A whole journal that both files were written after, and that the player may not remove.
// A journal the game can remove is never stale: a kill between its rename and its removal
// leaves the files newer than it too, and then it holds the pair.
bool IsStale(RankFolder& folder)
{
    timespec journal{}, scores{}, names{};
    return ModifiedAt(folder, JournalFileName, AT_SYMLINK_NOFOLLOW, journal) &&
           ModifiedAt(folder, ScoreFileName, 0, scores) && ModifiedAt(folder, NameFileName, 0, names) &&
           Later(scores, journal) && Later(names, journal) && !MayRemoveAt(folder.Fd(), JournalFileName);
}

} // namespace

int WriteJournal(RankFolder& folder, const RankPair& pair, bool& refused)
{
    const int dir = folder.Fd();
    const std::string temporary = std::string(JournalFileName) + "." + std::to_string(::getpid()) + ".tmp";
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    Descriptor out;
    int error = OpenAt(dir, temporary.c_str(), flags, 0666, out);
    if (error == EEXIST) {
        // Left by an earlier process of the same id that was killed mid-save.
        UnlinkAt(dir, temporary.c_str());
        error = OpenAt(dir, temporary.c_str(), flags, 0666, out);
    }
    refused = NotAllowed(error);
    if (error)
        return error;
    if (!(error = WriteAllAt(out.Get(), EncodeJournal(pair), 0)) && !(error = Sync(out.Get())) &&
        !(error = out.Close())) {
        error = RenameAt(dir, temporary.c_str(), JournalFileName);
        if (!error) {
            if (!(error = SyncDirectory(dir)))
                return 0;
            // Not known to be durable: dropped, the files stay the old pair. One that cannot
            // be dropped is there for every load to take: committed after all.
            return UnlinkAt(dir, JournalFileName) == 0 ? error : 0;
        }
        refused = NotAllowed(error);
    }
    UnlinkAt(dir, temporary.c_str());
    return error;
}

int DropJournal(RankFolder& folder)
{
    const int error = UnlinkAt(folder.Fd(), JournalFileName);
    if (error == 0)
        SyncDirectory(folder.Fd());
    return error;
}

SaveResult WriteOut(RankFolder& folder, Targets& targets, int& dropped)
{
    dropped = 0;
    const char* failed = nullptr;
    if (const int error = OpenTargets(folder, targets, failed))
        return FailedAt(folder, failed, error);
    if (LockForWriting(folder, targets))
        return SaveResult::Done();
    if (const int error = WriteTargets(folder, targets, failed))
        return FailedAt(folder, failed, error);
    dropped = DropJournal(folder);
    return SaveResult::Done();
}

JournalState ReadJournal(RankFolder& folder, RankPair& pair, int& error)
{
    Descriptor in;
    error = OpenRegularAt(folder.Fd(), JournalFileName, O_RDONLY | O_NOFOLLOW, 0, in);
    if (error == ENOENT)
        return JournalState::None;
    if (error == NotRegularFile || error == EISDIR || error == ELOOP)
        return JournalState::Broken;
    if (error)
        return JournalState::Unreadable;
    std::string bytes;
    bool ended = false;
    if ((error = ReadUpTo(in.Get(), MaxJournalSize + 1, bytes, ended)))
        return JournalState::Unreadable;
    std::optional<RankPair> read = DecodeJournal(bytes);
    if (!ended || !read || read->Scores.size() != ScoreFileSize || !ReadNames(read->Names))
        return JournalState::Broken;
    if (IsStale(folder))
        return JournalState::Stale;
    pair = std::move(*read);
    return JournalState::Whole;
}

} // namespace zubi
