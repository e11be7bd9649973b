#pragma once
// The shape of the generated code page 932 table, shared by its generator and its
// reader (name_characters_table.cpp).
#include <cstdint>

namespace tavrelo::cp932 {

// A pair's second byte lies in 40..FC; each row holds one first byte's pairs.
inline constexpr unsigned kFirstTrail = 0x40;
inline constexpr unsigned kLastTrail = 0xFC;
inline constexpr unsigned kRowLength = kLastTrail - kFirstTrail + 1;

inline constexpr std::uint16_t kNone = 0xFFFF;  // no character (a noncharacter itself)
inline constexpr std::uint16_t kLead = 0xFFFE;  // a single byte that begins a pair
inline constexpr std::uint8_t kNoRow = 0xFF;    // a first byte without any pair
inline constexpr std::uint16_t kUnwritten =
    0xFFFF;  // bytes for a character the code page cannot hold

}  // namespace tavrelo::cp932
