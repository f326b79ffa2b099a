// PairCommit.cpp: the journal written and synced, the files written in place, the journal
// removed; and its roll-forward at start-up.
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
// Writing in place keeps a symlinked file's link, every file's owner and mode, and a
// longer score file's bytes beyond the 60, which are never read or copied.
#include "ranking/PairCommit.h"

#include "ranking/NameFile.h"
#include "ranking/ScoreFile.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <span>
#include <thread>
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

// Opens what was not opened yet (creating a missing file), writes and syncs each target.
// 0, or the errno with the failing target's name in `failed`.
int WriteTargets(RankFolder& folder, std::span<Target> targets, const char*& failed)
{
    for (Target& target : targets) {
        failed = target.Name;
        if (!target.Fd.Valid()) {
            if (const int error = OpenRegularAt(folder.Fd(), target.Name, O_WRONLY | O_CREAT, 0666, target.Fd))
                return error;
        }
        if (const int error = WriteAllAt(target.Fd.Get(), target.Bytes, 0))
            return error;
        if (target.Truncate) {
            if (const int error = Truncate(target.Fd.Get(), static_cast<off_t>(target.Bytes.size())))
                return error;
        }
        if (const int error = Sync(target.Fd.Get()))
            return error;
        if (const int error = target.Fd.Close())
            return error;
    }
    failed = nullptr;
    // Makes the entries of files created above durable before the journal goes.
    return SyncDirectory(folder.Fd());
}

// Writes the journal beside the files under a temporary name, syncs it and renames it into
// place. On failure nothing of it is left under its own name, as far as the calls allow.
int WriteJournal(RankFolder& folder, const RankPair& pair)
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
    if (error)
        return error;
    if (!(error = WriteAllAt(out.Get(), EncodeJournal(pair), 0)) && !(error = Sync(out.Get())) &&
        !(error = out.Close()) && !(error = RenameAt(dir, temporary.c_str(), JournalFileName))) {
        if (!(error = SyncDirectory(dir)))
            return 0;
        // Not known to be durable: drop it, so that the files stay the old pair.
        UnlinkAt(dir, JournalFileName);
        return error;
    }
    UnlinkAt(dir, temporary.c_str());
    return error;
}

// Both files are written; a journal that cannot be removed is written out again at the
// next start, which changes nothing.
void DropJournal(RankFolder& folder)
{
    if (UnlinkAt(folder.Fd(), JournalFileName) == 0)
        SyncDirectory(folder.Fd());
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

enum class JournalState { None, Whole, Broken, Unreadable };

// Broken: cut short, damaged or not a regular file, and safe to drop. Unreadable: `error`
// says why; it may well be whole.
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
    pair = std::move(*read);
    return JournalState::Whole;
}

} // namespace

int RankFolder::Open(const std::filesystem::path& directory)
{
    path_ = directory;
    if (const int error = OpenDirectory(directory.c_str(), dir_))
        return error;
    // A save takes milliseconds; a copy that holds the lock longer is stuck, and a save
    // must not wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        const int error = TryLock(dir_.Get());
        if (error != EWOULDBLOCK) {
            exclusive_ = true; // held, or a file system without locks
            return 0;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SaveResult CommitPair(RankFolder& folder, const RankPair& pair)
{
    if (!folder.Exclusive())
        return SaveResult::Failed(folder.PathOf(JournalFileName), ReasonText(EWOULDBLOCK));
    std::array<Target, 2> targets = {Target{ScoreFileName, pair.Scores, false, {}},
                                     Target{NameFileName, pair.Names, true, {}}};
    for (Target& target : targets) {
        const int error = OpenRegularAt(folder.Fd(), target.Name, O_WRONLY, 0, target.Fd);
        if (error && error != ENOENT)
            return SaveResult::Failed(folder.PathOf(target.Name), ReasonText(error));
    }
    if (const int error = WriteJournal(folder, pair))
        return SaveResult::Failed(folder.PathOf(JournalFileName), ReasonText(error));
    const char* failed = nullptr;
    if (const int error = WriteTargets(folder, targets, failed))
        return SaveResult::Failed(failed ? folder.PathOf(failed) : folder.Path(), ReasonText(error));
    DropJournal(folder);
    return {};
}

Recovery RecoverAtStart(RankFolder& folder)
{
    if (!folder.Exclusive())
        return {};
    RemoveStaleTemporaries(folder);
    RankPair pair;
    int error = 0;
    switch (ReadJournal(folder, pair, error)) {
    case JournalState::None: return {};
    case JournalState::Broken: DropJournal(folder); return {}; // never renamed into place whole: the files are the pair
    case JournalState::Unreadable: return {{}, {}, UnreadFile{folder.PathOf(JournalFileName), ReasonText(error)}};
    case JournalState::Whole: break;
    }
    std::array<Target, 2> targets = {Target{ScoreFileName, pair.Scores, false, {}},
                                     Target{NameFileName, pair.Names, true, {}}};
    const char* failed = nullptr;
    if ((error = WriteTargets(folder, targets, failed))) {
        const std::string file = failed ? folder.PathOf(failed) : folder.Path();
        return {std::move(pair), SaveResult::Failed(file, ReasonText(error)), {}};
    }
    DropJournal(folder);
    return {};
}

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

} // namespace zubi
