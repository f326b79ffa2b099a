// RankFiles.cpp: the start-up load with its reset fallback, and the two-file save.
#include "ranking/RankFiles.h"

#include "ranking/FileBytes.h"
#include "ranking/NameFile.h"
#include "ranking/ScoreFile.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace zubi {

LoadResult LoadRanking(const std::filesystem::path& directory, RankingTable& table)
{
    const ReadOutcome scores = ReadFileBytes(directory / ScoreFileName, ScoreFileSize);
    if (scores.Error == 0 && scores.Bytes.size() == ScoreFileSize) {
        const ReadOutcome names = ReadFileBytes(directory / NameFileName);
        if (names.Error == 0) {
            if (auto read = ReadNames(names.Bytes)) {
                DecodeScores(scores.Bytes, table);
                for (int i = 0; i < TableSize; ++i)
                    table.RankName[i / RankCount][i % RankCount] = std::move((*read)[i]);
                return {};
            }
        }
    }
    return {true, ResetRanking(directory, table)};
}

SaveResult SaveRanking(const std::filesystem::path& directory, const RankingTable& table)
{
    const std::filesystem::path scorePath = directory / ScoreFileName;
    // Bytes beyond the 60 of the scores belong to whoever put them there; keep them.
    ReadOutcome old = ReadFileBytes(scorePath);
    if (old.Error != 0 && old.Error != ENOENT)
        return SaveResult::Failed(scorePath.string(), std::strerror(old.Error));
    EncodeScores(table, old.Bytes);
    const std::array<FileContent, 2> files = {
        FileContent{ScoreFileName, std::move(old.Bytes)},
        FileContent{NameFileName, WriteNames(table)},
    };
    return ReplaceFiles(directory, files);
}

SaveResult ResetRanking(const std::filesystem::path& directory, RankingTable& table)
{
    table = DefaultTable();
    return SaveRanking(directory, table);
}

} // namespace zubi
