// ScoreFileFuzz.cpp: libFuzzer on the score file as the game loads it from its folder, beside a
// whole names file: fewer than 60 bytes reset the table and both files, and any 60 bytes or more
// give their 30 scores, whatever follows them.
#include "ranking/store/NameFile.h"
#include "ranking/store/RankFiles.h"
#include "ranking/store/ScoreFile.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace zubi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFolder folder("score");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    folder.Clear();
    folder.Write(ScoreFileName, bytes);
    folder.Write(NameFileName, WriteNames(DefaultTable()));

    RankingTable table;
    const LoadResult result = LoadRanking(folder.Path(), table);
    if (!result.Unread.empty())
        std::abort();
    RankingTable expected = DefaultTable();
    if (size >= ScoreFileSize)
        DecodeScores(bytes, expected);
    if (table != expected || result.WasReset != (size < ScoreFileSize))
        std::abort();
    return 0;
}
