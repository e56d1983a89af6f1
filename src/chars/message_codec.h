// Stored message texts: every byte of a display text is written as two symbols
// of a 62-symbol alphabet, each byte carrying its own small key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace langhe {

// Stored text -> display text (GBK bytes). A stored text that is not well
// formed (odd length, a symbol outside the alphabet, a pair that names no byte)
// decodes to the empty text rather than to a partial or garbled one.
std::string MessageCodec(std::string_view stored);

// Display text -> stored text. nextKey is asked once per byte; only its value
// modulo the codec's divisor is used.
std::string encodeMessage(std::string_view display, const std::function<std::uint32_t()>& nextKey);

// Same, with keys from a generator seeded by `seed` (reproducible output).
std::string encodeMessage(std::string_view display, std::uint64_t seed);

}  // namespace langhe
