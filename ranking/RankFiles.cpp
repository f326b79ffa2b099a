// RankFiles.cpp: the start-up load with its reset fallback, and the two-file save.
#include "ranking/RankFiles.h"

#include "ranking/CheckRanking.h"
#include "ranking/NameFile.h"
#include "ranking/PairCommit.h"
#include "ranking/ScoreFile.h"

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
    else if (read.Names.Verdict == ItemsVerdict::LineTooLong)
        read.Error = LineTooLong;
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

// Reads the names file and takes it with the score file's read, or says why not. A missing
// or short pair resets the table and, when `mayWrite`, both files.
void TakeFiles(RankFolder& folder, const FileRead& score, bool mayWrite, RankingTable& table, LoadResult& result)
{
    FileRead names = ReadNameFile(folder);
    for (const auto& [file, read] : {std::pair{ScoreFileName, &score}, std::pair{NameFileName, &std::as_const(names)}}) {
        if (read->Error != 0 && read->Error != ENOENT)
            result.Unread.push_back({folder.PathOf(file), ReasonText(read->Error), read->Error});
    }
    if (!result.Unread.empty()) {
        table = DefaultTable();
        return;
    }
    if (score.Error == ENOENT || score.Bytes.size() < ScoreFileSize || names.Error == ENOENT ||
        names.Names.Verdict != ItemsVerdict::Read) {
        if (!mayWrite)
            return AnotherCopyIsSaving(folder, table, result);
        table = DefaultTable();
        result.WasReset = true;
        result.Save = CommitPair(folder, PairOf(table));
        return;
    }
    DecodeScores(score.Bytes, table);
    TakeNames(names.Names.Items, table);
}

void TakePair(const RankPair& pair, RankingTable& table)
{
    auto names = ReadNames(pair.Names);
    DecodeScores(pair.Scores, table);
    TakeNames(*names, table);
}

// Holding the folder: no other copy writes anything while the files are read.
LoadResult LoadHoldingTheFolder(RankFolder& folder, RankingTable& table)
{
    LoadResult result;
    Recovery recovery = RecoverAtStart(folder);
    if (recovery.Unread) {
        table = DefaultTable();
        result.Unread.push_back(std::move(*recovery.Unread));
    } else if (recovery.Newest) {
        // The journal holds the newest table; the files may be half written.
        TakePair(*recovery.Newest, table);
        result.Save = std::move(recovery.Save);
    } else {
        TakeFiles(folder, ReadScoreFile(folder), true, table, result);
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
    case JournalState::Broken: break;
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
    TakeFiles(folder, score, false, table, result);
    return result;
}

} // namespace

LoadResult LoadRanking(const std::filesystem::path& directory, RankingTable& table)
{
    RankFolder folder;
    if (const int error = folder.Open(directory)) {
        // Nothing can be read or written there: the reset stays in memory.
        table = DefaultTable();
        LoadResult result;
        result.WasReset = true;
        result.Save = SaveResult::Failed(directory.string(), error);
        return result;
    }
    return folder.Exclusive() ? LoadHoldingTheFolder(folder, table) : LoadBesideAnotherCopy(folder, table);
}

SaveResult SaveRanking(const std::filesystem::path& directory, const RankingTable& table)
{
    RankFolder folder;
    if (const int error = folder.Open(directory))
        return SaveResult::Failed(directory.string(), error);
    return CommitPair(folder, PairOf(table));
}

SaveResult SaveRowAmongTheFiles(const std::filesystem::path& directory, RankingTable& table, int level, int rank)
{
    RankFolder folder;
    if (const int error = folder.Open(directory))
        return SaveResult::Failed(directory.string(), error);
    if (!folder.Exclusive())
        return SaveResult::Failed(folder.Path(), AnotherCopySaving);
    RankingTable files;
    const LoadResult read = LoadHoldingTheFolder(folder, files);
    if (!read.Unread.empty())
        return SaveResult::Failed(read.Unread.front().File, read.Unread.front().Error);
    const int levelIndex = level - 1;
    const int16_t score = table.RankScore[levelIndex][rank];
    const int16_t pos = RankFor(files.RankScore[levelIndex], score);
    SaveResult saved = read.Save;
    if (pos < RankCount) {
        InsertRow(files, levelIndex, pos, score, table.RankName[levelIndex][rank]);
        saved = CommitPair(folder, PairOf(files));
    }
    if (saved.Saved)
        table = std::move(files);
    return saved;
}

bool StandsInForTheFiles(const LoadResult& result)
{
    return std::any_of(result.Unread.begin(), result.Unread.end(),
                       [](const UnreadFile& file) { return file.Error == AnotherCopySaving; });
}

SaveResult ResetRanking(const std::filesystem::path& directory, RankingTable& table)
{
    table = DefaultTable();
    return SaveRanking(directory, table);
}

} // namespace zubi
