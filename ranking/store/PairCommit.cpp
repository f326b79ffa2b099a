// PairCommit.cpp: the save of both files as one step, and why it holds: the journal and the
// in-place write (JournalCommit, InPlaceWrite), the roll-forward at start-up
// (StartUpRecovery) and the two locks (RankFolder).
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
#include "ranking/store/PairCommit.h"

#include "ranking/store/InPlaceWrite.h"
#include "ranking/store/JournalCommit.h"
#include "ranking/store/NameFile.h"
#include "ranking/store/PairTargets.h"

#include <cerrno>
#include <fcntl.h>

namespace zubi {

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

} // namespace zubi
