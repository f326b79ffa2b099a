// RankJournal.h: the journal that holds a save of both ranking files until both are written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zubi {

inline constexpr const char* JournalFileName = "ztrank.jnl";

// What a save writes: the score file's first 60 bytes and the whole names file.
struct RankPair {
    std::string Scores;
    std::string Names;
    friend bool operator==(const RankPair&, const RankPair&) = default;
};

// No journal the game writes is larger; a bigger file under its name is not a journal.
inline constexpr std::size_t MaxJournalSize = 1 << 20;

// "ZTRJ", version 1, the two lengths (32-bit little-endian), the two contents, then the
// CRC-32 of everything before it.
std::string EncodeJournal(const RankPair& pair);

// The pair, or nothing when the bytes are not one whole journal (cut short, changed,
// padded, or of another version).
std::optional<RankPair> DecodeJournal(std::string_view bytes);

// CRC-32 as in zlib and PNG (polynomial 0xEDB88320).
uint32_t Crc32(std::string_view bytes);

} // namespace zubi
