// MakeSeeds.cpp: writes the fuzzers' seed files with the game's own writers: names files, score
// files and journals of the default table and of one with awkward names, and small waves beside
// a copy of the game's beat.wav. Usage: zubi_fuzz_seeds OUT_DIR BEAT_WAV
#include "ranking/RankingTable.h"
#include "ranking/store/NameFile.h"
#include "ranking/store/RankJournal.h"
#include "ranking/store/ScoreFile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace zubi;

void Put(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void PutLittle(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A RIFF wave of `frames` frames of a rising ramp, in PCM of the given shape.
std::string Wave(int channels, int rate, int bits, int frames)
{
    const int frameBytes = channels * bits / 8;
    std::string data;
    for (int i = 0; i < frames * frameBytes; ++i)
        data += static_cast<char>(i * 7);
    std::string wav = "RIFF";
    PutLittle(wav, static_cast<uint32_t>(36 + data.size()), 4);
    wav += "WAVEfmt ";
    PutLittle(wav, 16, 4);
    PutLittle(wav, 1, 2); // PCM
    PutLittle(wav, static_cast<uint32_t>(channels), 2);
    PutLittle(wav, static_cast<uint32_t>(rate), 4);
    PutLittle(wav, static_cast<uint32_t>(rate * frameBytes), 4);
    PutLittle(wav, static_cast<uint32_t>(frameBytes), 2);
    PutLittle(wav, static_cast<uint32_t>(bits), 2);
    wav += "data";
    PutLittle(wav, static_cast<uint32_t>(data.size()), 4);
    return wav + data;
}

// Names the reader must keep as they are: quotes, commas, blanks, a byte-order mark, Shift-JIS.
RankingTable AwkwardTable()
{
    RankingTable table = DefaultTable();
    const char* names[] = {"a,b", "ab\"cd", " a", "\xEF\xBB\xBF\"ab\"", "\x83\x59\x83\x72", "", "x y\"", "\"ab"};
    for (int i = 0; i < TableSize; ++i) {
        table.RankName[i / RankCount][i % RankCount] = names[i % std::size(names)];
        table.RankScore[i / RankCount][i % RankCount] = static_cast<int16_t>(i * 1111 - 16000);
    }
    return table;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR BEAT_WAV\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int n = 0;
    for (const RankingTable& table : {DefaultTable(), AwkwardTable()}) {
        const std::string tag = std::to_string(n++);
        std::string scores;
        EncodeScores(table, scores);
        const RankPair pair{scores, WriteNames(table)};
        Put(out / "names" / ("table" + tag), pair.Names);
        Put(out / "score" / ("table" + tag), scores);
        Put(out / "score" / ("table" + tag + "-longer"), scores + "beyond");
        Put(out / "score" / ("table" + tag + "-short"), scores.substr(0, 59));
        Put(out / "journal" / ("table" + tag), EncodeJournal(pair));
    }
    Put(out / "names" / "crlf-lf-cr", "\"a\"\r\nb\n\"c\"\r,d,,\r\n  e  \r\n");

    std::error_code error;
    std::filesystem::create_directories(out / "wave");
    std::filesystem::copy_file(argv[2], out / "wave" / "beat.wav", std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        std::fprintf(stderr, "cannot copy %s: %s\n", argv[2], error.message().c_str());
        return 1;
    }
    Put(out / "wave" / "mono-8bit-22050", Wave(1, 22050, 8, 64));
    Put(out / "wave" / "stereo-16bit-44100", Wave(2, 44100, 16, 64));
    Put(out / "wave" / "mono-16bit-48000", Wave(1, 48000, 16, 64));
    return 0;
}
