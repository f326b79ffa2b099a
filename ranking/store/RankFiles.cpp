// RankFiles.cpp: the start-up load with its reset fallback, the save of new rows among what
// the files hold, and the two-file write.
#include "ranking/store/RankFiles.h"

#include "ranking/store/JournalCommit.h"
#include "ranking/store/KeepAside.h"
#include "ranking/store/NameFile.h"
#include "ranking/store/PairCommit.h"
#include "ranking/store/RankFolder.h"
#include "ranking/store/ScoreFile.h"
#include "ranking/store/StartUpRecovery.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <utility>

namespace zubi {
namespace {

// What start-up found in one file: 0, ENOENT, or why it could not be read.
struct FileRead {
    int Error = 0;
    std::string Bytes;
    ItemsRead Names; // the names file only
};

// Reads from `in`, or opens the file itself when `in` is not valid.
FileRead ReadScoreFile(RankFolder& folder, Descriptor in = {})
{
    FileRead read;
    bool ended = false;
    if (!in.Valid() && (read.Error = OpenRegularAt(folder.Fd(), ScoreFileName, O_RDONLY, 0, in)))
        return read;
    read.Error = ReadUpTo(in.Get(), ScoreFileSize, read.Bytes, ended);
    return read;
}

// Reads no more of the file than the reader needs to find its 30th item.
FileRead ReadNameFile(RankFolder& folder)
{
    FileRead read;
    Descriptor in;
    if ((read.Error = OpenRegularAt(folder.Fd(), NameFileName, O_RDONLY, 0, in)))
        return read;
    constexpr std::size_t Step = 16 * 1024;
    bool ended = false;
    do {
        if ((read.Error = ReadUpTo(in.Get(), std::min(read.Bytes.size() + Step, MaxNameFileRead), read.Bytes, ended)))
            return read;
        read.Names = ParseItems(read.Bytes, TableSize, ended);
    } while (read.Names.Verdict == ItemsVerdict::NeedMore && read.Bytes.size() < MaxNameFileRead);
    // A file whose names would not fit when written back is refused now, not after the save.
    if (read.Names.Verdict == ItemsVerdict::NeedMore ||
        (read.Names.Verdict == ItemsVerdict::Read && NamesFileSize(read.Names.Items) > MaxNameFileRead))
        read.Error = TooLarge;
    return read;
}

void TakeNames(std::vector<std::string>& names, RankingTable& table)
{
    for (int i = 0; i < TableSize; ++i)
        table.RankName[i / RankCount][i % RankCount] = std::move(names[i]);
}

RankPair PairOf(const RankingTable& table)
{
    RankPair pair;
    EncodeScores(table, pair.Scores);
    pair.Names = WriteNames(table);
    return pair;
}

// Another copy holds the folder: nothing may be written, and a default table stays in
// memory only. Tells that another copy was saving.
void AnotherCopyIsSaving(RankFolder& folder, RankingTable& table, LoadResult& result)
{
    table = DefaultTable();
    result.Unread.push_back({folder.Path(), ReasonText(AnotherCopySaving), AnotherCopySaving});
}

// What the two files hold, read while no copy can be writing them.
struct FilesRead {
    RankingTable Table = DefaultTable(); // the files' table when Whole
    bool Whole = false;
    std::vector<UnreadFile> Refused; // there, but not to be read
    // Missing or short: the default table stands for them.
    bool Missing() const { return !Whole && Refused.empty(); }
};

// Reads the names file and takes it with the score file's read.
FilesRead ReadFiles(RankFolder& folder, const FileRead& score)
{
    FilesRead read;
    FileRead names = ReadNameFile(folder);
    for (const auto& [file, got] : {std::pair{ScoreFileName, &score}, std::pair{NameFileName, &std::as_const(names)}}) {
        if (got->Error != 0 && got->Error != ENOENT)
            read.Refused.push_back({folder.PathOf(file), ReasonText(got->Error), got->Error});
    }
    if (!read.Refused.empty() || score.Error == ENOENT || score.Bytes.size() < ScoreFileSize ||
        names.Error == ENOENT || names.Names.Verdict != ItemsVerdict::Read)
        return read;
    DecodeScores(score.Bytes, read.Table);
    TakeNames(names.Names.Items, read.Table);
    read.Whole = true;
    return read;
}

void TakePair(const RankPair& pair, RankingTable& table)
{
    auto names = ReadNames(pair.Names);
    DecodeScores(pair.Scores, table);
    TakeNames(*names, table);
}

// The pair as it stands in a folder this copy holds, once a save a crash interrupted is
// finished: no other copy writes anything while it is read.
struct HeldPair {
    FilesRead Files;
    Recovery Finished; // the interrupted save's write-out, if there was one
};

HeldPair ReadHeldPair(RankFolder& folder)
{
    HeldPair held;
    held.Finished = RecoverAtStart(folder);
    if (held.Finished.Unread) {
        held.Files.Refused.push_back(*held.Finished.Unread);
    } else if (held.Finished.Newest) {
        // The journal holds the newest table; the files may be half written.
        TakePair(*held.Finished.Newest, held.Files.Table);
        held.Files.Whole = true;
    } else {
        held.Files = ReadFiles(folder, ReadScoreFile(folder));
    }
    return held;
}

LoadResult LoadHoldingTheFolder(RankFolder& folder, RankingTable& table)
{
    HeldPair held = ReadHeldPair(folder);
    LoadResult result;
    const bool missing = held.Files.Missing();
    result.Save = std::move(held.Finished.Save);
    result.StuckJournal = std::move(held.Finished.StuckJournal);
    result.Unread = std::move(held.Files.Refused);
    table = std::move(held.Files.Table);
    if (missing) {
        result.WasReset = true;
        result.Save = CommitPair(folder, PairOf(table));
    }
    return result;
}

// Another copy holds the folder and may be writing the files: a whole journal is its newest
// pair; without one the files are a pair only while the write lock keeps them still.
LoadResult LoadBesideAnotherCopy(RankFolder& folder, RankingTable& table)
{
    LoadResult result;
    SteadyFiles files = HoldFilesSteady(folder);
    RankPair pair;
    int error = 0;
    switch (ReadJournal(folder, pair, error)) {
    case JournalState::Whole: TakePair(pair, table); return result;
    case JournalState::Unreadable:
        table = DefaultTable();
        result.Unread.push_back({folder.PathOf(JournalFileName), ReasonText(error), error});
        return result;
    case JournalState::None:
    case JournalState::Broken:
    case JournalState::Stale: break;
    }
    if (files.Error == 0 && !files.Steady) {
        AnotherCopyIsSaving(folder, table, result);
        return result;
    }
    // Not opened again: a file that was not there may be half written by now.
    FileRead score;
    score.Error = files.Error;
    if (!score.Error)
        score = ReadScoreFile(folder, std::move(files.Scores));
    FilesRead read = ReadFiles(folder, score);
    // Missing files are reset only by a copy that holds the folder.
    if (read.Missing())
        AnotherCopyIsSaving(folder, table, result);
    else {
        table = std::move(read.Table);
        result.Unread = std::move(read.Refused);
    }
    return result;
}

} // namespace

LoadResult LoadRanking(const std::filesystem::path& directory, RankingTable& table, const LockDeadline& deadline)
{
    RankFolder folder;
    if (const int error = folder.Open(directory, deadline)) {
        // Nothing can be read or written there: the reset stays in memory.
        table = DefaultTable();
        LoadResult result;
        result.WasReset = true;
        result.Save = SaveResult::Failed(folder.Path(), error);
        return result;
    }
    LoadResult result = folder.Exclusive() ? LoadHoldingTheFolder(folder, table) : LoadBesideAnotherCopy(folder, table);
    result.MayKeepAside = std::all_of(result.Unread.begin(), result.Unread.end(), [&](const UnreadFile& file) {
        return MayRemoveAt(folder.Fd(), std::filesystem::path(file.File).filename().c_str());
    });
    return result;
}

SaveResult SaveRanking(const std::filesystem::path& directory, const std::vector<NewRow>& rows, RankingTable& written,
                       const LockDeadline& deadline)
{
    RankFolder folder;
    if (const int error = folder.Open(directory, deadline))
        return SaveResult::Failed(folder.Path(), error);
    if (!folder.Exclusive())
        return SaveResult::Failed(folder.Path(), AnotherCopySaving);
    HeldPair held = ReadHeldPair(folder);
    RankingTable table = std::move(held.Files.Table);
    std::vector<NewRow> notRanked = PlaceRows(table, rows);
    SaveResult saved;
    if (notRanked.size() == rows.size()) {
        // Nothing changes: what the files hold is the table.
        saved = std::move(held.Finished.Save);
    } else {
        const auto readLater = std::find_if(held.Files.Refused.begin(), held.Files.Refused.end(),
                                            [](const UnreadFile& file) { return !KeptAsideBySave(file.Error); });
        if (readLater != held.Files.Refused.end()) {
            SaveResult failed = SaveResult::Failed(readLater->File, readLater->Error);
            failed.Reading = true;
            failed.NotRanked = std::move(notRanked);
            return failed;
        }
        std::vector<std::string> kept;
        const char* failed = nullptr;
        const int error = held.Files.Refused.empty()
                              ? 0
                              : KeepAside(folder, {ScoreFileName, NameFileName, JournalFileName}, kept, failed);
        if (error) {
            saved = SaveResult::Failed(failed ? folder.PathOf(failed) : folder.Path(), error);
            saved.KeepingAside = true;
        } else {
            saved = CommitPair(folder, PairOf(table));
            saved.Kept = std::move(kept);
        }
        for (const UnreadFile& file : held.Files.Refused)
            saved.Refused.push_back(file.File);
    }
    saved.NotRanked = std::move(notRanked);
    if (saved.Saved)
        written = std::move(table);
    return saved;
}

SaveResult WriteTable(const std::filesystem::path& directory, const RankingTable& table, const LockDeadline& deadline)
{
    RankFolder folder;
    if (const int error = folder.Open(directory, deadline))
        return SaveResult::Failed(folder.Path(), error);
    return CommitPair(folder, PairOf(table));
}

bool StandsInForTheFiles(const LoadResult& result)
{
    return std::any_of(result.Unread.begin(), result.Unread.end(),
                       [](const UnreadFile& file) { return file.Error == AnotherCopySaving; });
}

SaveResult ResetRanking(const std::filesystem::path& directory, RankingTable& table, const LockDeadline& deadline)
{
    table = DefaultTable();
    return WriteTable(directory, table, deadline);
}

} // namespace zubi
