// PairCommit.cpp: the journal written and synced, the files written in place, the journal
// removed; the in-place save of a folder that takes no journal; the roll-forward at start-up;
// and the two locks.
//
// Two locks, both flock: the folder lock, held by every copy that writes anything (a save, a
// reset, a start-up that finishes a journal or resets), and the write lock on the score file,
// held exclusively from before a copy's first write to either ranking file until both are
// synced, and shared by a load that runs while another copy holds the folder.
//
// Why a kill or a failed call at any point leaves the old pair or the new one:
// - Until the journal is renamed into place, neither ranking file has been touched; a
//   stale temporary is all that can be left, and the next start removes it.
// - The journal's bytes are synced before the rename, so a journal under its own name is
//   whole (its checksum proves it) and holds the new pair.
// - The ranking files are written only after the journal and its folder entry are synced.
//   From then on, whatever state they are in, the next start writes the journal's pair
//   over them again (writing the same bytes twice changes nothing) before reading them.
// - The journal is removed only after both files are synced.
// So the save is made at the rename: a failure after it still says saved, since every load
// takes the journal, and the next start or save writes it out. Said failed, a row stays for
// the retry; said saved, it is never placed again.
// A folder that refuses the journal (a shared folder holding the player's own files, or a
// sticky one holding another player's journal) gets the files written in place, both
// written before either is synced. Their room is taken first, so that a full disk or a
// file-size limit refuses the save before a byte changes, and a write that still fails puts
// the old bytes back: only a kill between the two writes leaves new scores beside old names,
// and nothing on disk can tell. That is all such a folder allows. A whole journal such a folder keeps from an earlier time, and that
// the player may not remove, is written out once; the files are newer than it from then on,
// and a journal older than both files that cannot be removed is passed over (Stale), so
// that it is never written over a later save.
//
// Why a load never takes a pair that was never committed, whatever another copy does:
// - With the folder lock no other copy writes anything, so a whole journal is the newest
//   pair, and without one the files are.
// - With the write lock shared, no copy writes either file while the load reads. A whole
//   journal is the newest pair. Without one, no save is between its commit and its end (its
//   journal would be there until after its files are synced, and the write lock released),
//   and no in-place save is under way (it would hold the write lock): the files are a pair.
// - With neither lock, only a whole journal is taken; the files may be half written.
//
// Writing in place keeps a symlinked file's link, every file's owner and mode, and a
// longer score file's bytes beyond the 60, which are never read or copied.
#include "ranking/PairCommit.h"

#include "ranking/NameFile.h"
#include "ranking/ScoreFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <vector>
#include <unistd.h>

namespace zubi {
namespace {

struct Target {
    const char* Name;
    const std::string& Bytes;
    bool Truncate; // the names file ends where its text does; the score file keeps its tail
    Descriptor Fd;
};

// The score file first: its descriptor carries the write lock.
using Targets = std::array<Target, 2>;

Targets TargetsOf(const RankPair& pair)
{
    return {Target{ScoreFileName, pair.Scores, false, {}}, Target{NameFileName, pair.Names, true, {}}};
}

// Opens what was not opened yet, creating a missing file. 0, or the errno with the failing
// target's name in `failed`.
int OpenTargets(RankFolder& folder, Targets& targets, const char*& failed)
{
    for (Target& target : targets) {
        failed = target.Name;
        if (!target.Fd.Valid()) {
            if (const int error = OpenRegularAt(folder.Fd(), target.Name, O_WRONLY | O_CREAT, 0666, target.Fd))
                return error;
        }
    }
    failed = nullptr;
    return 0;
}

// 0, or EWOULDBLOCK while another copy's load reads the files. A file system without locks
// lets the write go ahead.
int LockForWriting(RankFolder& folder, Targets& targets)
{
    const int error = LockWithin(targets[0].Fd.Get(), LockKind::Exclusive, folder.Deadline());
    return error == EWOULDBLOCK ? error : 0;
}

// Writes each opened target, then syncs each, then closes them, the score file last: its
// close releases the write lock once both files are on disk. Both writes come before either
// sync, so that written in place the two files differ only between the two writes. 0, or the
// errno with the failing target's name in `failed` (null: the folder).
int WriteTargets(RankFolder& folder, Targets& targets, const char*& failed)
{
    for (Target& target : targets) {
        failed = target.Name;
        if (const int error = WriteAllAt(target.Fd.Get(), target.Bytes, 0))
            return error;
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
    failed = nullptr;
    // Makes the entries of files created above durable before the journal goes.
    if (const int error = SyncDirectory(folder.Fd()))
        return error;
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

// Writes the journal beside the files under a temporary name, syncs it and renames it into
// place: from the rename on the save is committed, since every load takes a whole journal.
// On failure nothing of it is left under its own name, as far as the calls allow; `refused`
// tells that the folder would not take the temporary, or not let it replace a journal left
// there by another player.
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

// Both files are written. 0, or why the journal could not be removed: one that is left is
// written out again at the next start, which changes nothing, or passed over as Stale.
int DropJournal(RankFolder& folder)
{
    const int error = UnlinkAt(folder.Fd(), JournalFileName);
    if (error == 0)
        SyncDirectory(folder.Fd());
    return error;
}

// Once the journal holds the pair: the files brought up to it and the journal removed.
// While another copy's load reads the files they are left as they are: the journal keeps
// the pair, which every load takes, until the next save or start writes it out. `dropped`
// gets the journal's removal: 0, or its error.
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

// One ranking file about to be written in place, with what it held before: the bytes a
// save may change and its length, put back if a write fails.
struct Overwritten {
    Target* File = nullptr;
    std::string Old;
    off_t OldLength = 0;
};
using Overwrites = std::array<Overwritten, 2>;

// Reads what the save may change: the score file's first 60 bytes, the whole names file
// (its end moves). 0, or the errno with the failing target's name in `failed`.
int RememberOld(Targets& targets, Overwrites& files, const char*& failed)
{
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Overwritten& file = files[i];
        file.File = &targets[i];
        failed = file.File->Name;
        const int fd = file.File->Fd.Get();
        if (const int error = LengthOf(fd, file.OldLength))
            return error;
        const std::size_t keep = file.File->Truncate ? static_cast<std::size_t>(file.OldLength) : ScoreFileSize;
        // More than any journal holds cannot be put back from memory.
        if (keep > MaxJournalSize)
            return TooLarge;
        bool ended = false;
        if (const int error = ReadUpTo(fd, keep, file.Old, ended))
            return error;
    }
    failed = nullptr;
    return 0;
}

// Each file's old bytes and length back, synced. False when any of it failed.
bool PutBack(Overwrites& files)
{
    bool back = true;
    for (Overwritten& file : files) {
        const int fd = file.File->Fd.Get();
        back = WriteAllAt(fd, file.Old, 0) == 0 && Truncate(fd, file.OldLength) == 0 && Sync(fd) == 0 && back;
    }
    return back;
}

// The folder takes no journal: the files written in place, the score file first, as the
// game always wrote them, both before either is synced. Another copy never reads them half
// written. Both files' room is taken before their first byte changes, so that a full disk
// or a file-size limit refuses the save with the old pair intact; a write that still fails
// (EIO) puts the old bytes back.
SaveResult WriteInPlace(RankFolder& folder, Targets& targets)
{
    // A journal left from a time when the folder took files would be written over this
    // save at the next start. One the player may not remove is older than both files once
    // they are written, and passed over from then on.
    RankPair left;
    int error = 0;
    const JournalState journal = ReadJournal(folder, left, error);
    if (journal == JournalState::Whole || journal == JournalState::Unreadable) {
        error = UnlinkAt(folder.Fd(), JournalFileName);
        if (error && error != ENOENT && !(journal == JournalState::Whole && NotAllowed(error)))
            return SaveResult::Failed(folder.PathOf(JournalFileName), error);
    }
    bool creates = false;
    const char* failed = nullptr;
    for (Target& target : targets) {
        creates = creates || !target.Fd.Valid();
        failed = target.Name;
        // Read as well: the old bytes are what a failed write puts back.
        if ((error = OpenRegularAt(folder.Fd(), target.Name, O_RDWR | O_CREAT, 0666, target.Fd)))
            return FailedAt(folder, failed, error);
    }
    if (LockForWriting(folder, targets))
        return SaveResult::Failed(folder.Path(), AnotherCopySaving);
    Overwrites files;
    if ((error = RememberOld(targets, files, failed)))
        return FailedAt(folder, failed, error);
    for (Overwritten& file : files) {
        failed = file.File->Name;
        const off_t length = static_cast<off_t>(file.File->Bytes.size());
        if ((error = Reserve(file.File->Fd.Get(), length))) {
            // A reservation that gave up part-way may have grown a file.
            for (Overwritten& grown : files)
                Truncate(grown.File->Fd.Get(), grown.OldLength);
            return FailedAt(folder, failed, error);
        }
    }
    const auto putBack = [&](const char* file, int why) {
        SaveResult result = FailedAt(folder, file, why);
        result.LeftHalfWritten = !PutBack(files);
        return result;
    };
    for (Target& target : targets) {
        if ((error = WriteAllAt(target.Fd.Get(), target.Bytes, 0)))
            return putBack(target.Name, error);
        if (target.Truncate && (error = Truncate(target.Fd.Get(), static_cast<off_t>(target.Bytes.size()))))
            return putBack(target.Name, error);
    }
    for (Target& target : targets) {
        if ((error = Sync(target.Fd.Get())))
            return putBack(target.Name, error);
    }
    // Both files are on disk: what is left cannot take the save back. A file made here
    // has its entry synced as well as the folder lets it.
    if (creates)
        SyncDirectory(folder.Fd());
    targets[1].Fd.Close();
    targets[0].Fd.Close(); // lets the write lock go
    return SaveResult::Done();
}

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

int RankFolder::Open(const std::filesystem::path& directory, const LockDeadline& deadline)
{
    deadline_ = &deadline;
    std::error_code unknown;
    path_ = std::filesystem::absolute(directory, unknown).lexically_normal();
    if (unknown)
        path_ = directory;
    if (!path_.has_filename() && path_.has_parent_path() && path_ != path_.root_path())
        path_ = path_.parent_path();
    if (const int error = OpenDirectory(directory.c_str(), dir_))
        return error;
    // Held, or a file system without locks.
    exclusive_ = LockWithin(dir_.Get(), LockKind::Exclusive, deadline) != EWOULDBLOCK;
    return 0;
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

SaveResult CommitPair(RankFolder& folder, const RankPair& pair)
{
    if (!folder.Exclusive())
        return SaveResult::Failed(folder.Path(), AnotherCopySaving);
    // What no start would read back is not written.
    if (pair.Names.size() > MaxNameFileRead)
        return SaveResult::Failed(folder.PathOf(NameFileName), TooLarge);
    Targets targets = TargetsOf(pair);
    for (Target& target : targets) {
        const int error = OpenRegularAt(folder.Fd(), target.Name, O_WRONLY, 0, target.Fd);
        if (error && error != ENOENT)
            return SaveResult::Failed(folder.PathOf(target.Name), error);
    }
    bool refused = false;
    if (const int error = WriteJournal(folder, pair, refused))
        return refused ? WriteInPlace(folder, targets) : SaveResult::Failed(folder.PathOf(JournalFileName), error);
    // Committed: every load takes the journal from now on. Files that cannot be brought up
    // to it are written out by the next start or save; the save has happened.
    int dropped = 0;
    SaveResult written = WriteOut(folder, targets, dropped);
    if (!written.Saved) {
        written.Saved = true;
        written.InJournalOnly = true;
    }
    return written;
}

Recovery RecoverAtStart(RankFolder& folder)
{
    if (!folder.Exclusive())
        return {};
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

SteadyFiles HoldFilesSteady(RankFolder& folder)
{
    SteadyFiles files;
    if ((files.Error = OpenRegularAt(folder.Fd(), ScoreFileName, O_RDONLY, 0, files.Scores)))
        return files;
    // A file system without locks has no other way to keep the files still.
    files.Steady = LockWithin(files.Scores.Get(), LockKind::Shared, folder.Deadline()) != EWOULDBLOCK;
    return files;
}

} // namespace zubi
