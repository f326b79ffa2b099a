// RankFiles.cpp: the start-up load with its reset fallback, and the two-file save.
#include "ranking/RankFiles.h"

#include "ranking/NameFile.h"
#include "ranking/PairCommit.h"
#include "ranking/ScoreFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>

namespace zubi {
namespace {

// What start-up found in one file: 0, ENOENT, or why it could not be read.
struct FileRead {
    int Error = 0;
    std::string Bytes;
    ItemsRead Names; // the names file only
};

FileRead ReadScoreFile(RankFolder& folder)
{
    FileRead read;
    Descriptor in;
    bool ended = false;
    if (!(read.Error = OpenRegularAt(folder.Fd(), ScoreFileName, O_RDONLY, 0, in)))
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

} // namespace

LoadResult LoadRanking(const std::filesystem::path& directory, RankingTable& table)
{
    LoadResult result;
    RankFolder folder;
    if (const int error = folder.Open(directory)) {
        // Nothing can be read or written there: the reset stays in memory.
        table = DefaultTable();
        result.WasReset = true;
        result.Save = SaveResult::Failed(directory.string(), ReasonText(error));
        return result;
    }
    Recovery recovery = RecoverAtStart(folder);
    if (recovery.Unread) {
        table = DefaultTable();
        result.Unread.push_back(std::move(*recovery.Unread));
        return result;
    }
    if (recovery.Unfinished) {
        // The journal holds the newest table; the files may be half written.
        auto names = ReadNames(recovery.Unfinished->Names);
        DecodeScores(recovery.Unfinished->Scores, table);
        TakeNames(*names, table);
        result.Save = std::move(recovery.Save);
        return result;
    }

    FileRead scores = ReadScoreFile(folder);
    FileRead names = ReadNameFile(folder);
    for (const auto& [file, read] : {std::pair{ScoreFileName, &scores}, std::pair{NameFileName, &names}}) {
        if (read->Error != 0 && read->Error != ENOENT)
            result.Unread.push_back({folder.PathOf(file), ReasonText(read->Error)});
    }
    if (!result.Unread.empty()) {
        table = DefaultTable();
        return result;
    }
    if (scores.Error == ENOENT || scores.Bytes.size() < ScoreFileSize || names.Error == ENOENT ||
        names.Names.Verdict != ItemsVerdict::Read) {
        table = DefaultTable();
        result.WasReset = true;
        result.Save = CommitPair(folder, PairOf(table));
        return result;
    }
    DecodeScores(scores.Bytes, table);
    TakeNames(names.Names.Items, table);
    return result;
}

SaveResult SaveRanking(const std::filesystem::path& directory, const RankingTable& table)
{
    RankFolder folder;
    if (const int error = folder.Open(directory))
        return SaveResult::Failed(directory.string(), ReasonText(error));
    return CommitPair(folder, PairOf(table));
}

SaveResult ResetRanking(const std::filesystem::path& directory, RankingTable& table)
{
    table = DefaultTable();
    return SaveRanking(directory, table);
}

} // namespace zubi
