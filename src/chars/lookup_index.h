// The index behind the character lookups: per two-byte code, the answer the
// linear scan gives for that one character. The build computes it once and
// embeds it (tools/index), so a lookup costs no start-up work.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace langhe {

// A code is lead byte * 256 + trail byte.
struct LookupIndex {
    std::array<std::uint8_t, 65536> stroke{};        // first stroke list holding it, 0 if none
    std::array<std::uint8_t, 65536> modern{};        // count after its first entry, 0 if none
    std::array<std::uint8_t, 65536> element{};       // 1-5: last element list holding it, 0: none
    std::array<std::uint32_t, 65536> reading{};      // offset << 8 | length in the reading table
    std::array<std::uint16_t, 65536> traditional{};  // traditional code, 0 if unchanged
};

// Computes the index from the embedded tables.
std::unique_ptr<LookupIndex> buildLookupIndex();

}  // namespace langhe
