// Copying a short text piece into a line buffer without a library call, for
// the writers that build chart lines and analyses by the million.
#pragma once

#include <cstddef>
#include <cstring>

namespace langhe {

// Two overlapping fixed-size moves for up to 16 bytes (most pieces are a few
// characters); longer pieces are copied whole.
inline void copyPiece(char* to, const char* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n >= 2 && n < 4) {
        std::memcpy(to, from, 2);
        std::memcpy(to + n - 2, from + n - 2, 2);
    } else if (n) {
        std::memcpy(to, from, n);
    }
}

}  // namespace langhe
