// InPlaceWrite.cpp: the files written in place, keeping a symlinked file's link, every
// file's owner and mode, and a longer score file's bytes beyond the 60, which are never read
// or copied.
#include "ranking/store/InPlaceWrite.h"

#include "ranking/store/JournalCommit.h"
#include "ranking/store/ScoreFile.h"

#include <array>
#include <cerrno>
#include <fcntl.h>

namespace zubi {
namespace {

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

} // namespace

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

} // namespace zubi
