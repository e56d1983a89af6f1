// GBK text primitives over std::string bytes. A byte with the high bit set
// starts a two-byte character; every search here is character-aligned, so a
// match never starts on the trail byte of a character (GBK trail bytes include
// ASCII values such as '|' and '\\').
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace langhe::gbk {

inline bool isLeadByte(char c) {
    return (static_cast<unsigned char>(c) & 0x80) != 0;
}

// Length in bytes of the character starting at pos (1 or 2; 1 for a lone
// lead byte at the end of the text).
inline std::size_t charLength(std::string_view text, std::size_t pos) {
    return (isLeadByte(text[pos]) && pos + 1 < text.size()) ? 2 : 1;
}

// Position of the first character-aligned occurrence of needle at or after
// `from` (which must itself be a character boundary), or npos. An empty needle
// is found at `from`.
std::size_t find(std::string_view text, std::string_view needle, std::size_t from = 0);

inline bool contains(std::string_view text, std::string_view needle) {
    return find(text, needle) != std::string_view::npos;
}

// Splits at every aligned occurrence of sep. keepEmpty decides whether empty
// pieces (between two separators, or at either end) are returned.
std::vector<std::string_view> split(std::string_view text, std::string_view sep, bool keepEmpty);

// Removes leading and trailing ASCII blanks (space, tab, CR, LF, other controls).
std::string_view trim(std::string_view text);

// The characters of text in order, each one or two bytes.
std::vector<std::string_view> characters(std::string_view text);

// A name part (surname or given name) read by byte length: at most two bytes
// is one character; three or four bytes are two characters, the first two and
// the last two bytes; anything longer is too long.
struct NamePart {
    int count = 0;  // 1, 2, or 0 when the part is too long
    std::string_view first;
    std::string_view second;
};
NamePart namePart(std::string_view part);

}  // namespace langhe::gbk
