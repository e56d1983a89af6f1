// Character lookups over the embedded tables. Every answer equals a linear scan
// of the tables; indexes are built once, on first use, thread-safely.
#pragma once

#include <string>
#include <string_view>

namespace langhe {

// Name-numerology stroke count (1-30); the modern count when the character is
// in no stroke list; 0 when it is in neither table.
int StrokeCount(std::string_view c);

// Modern simplified-form count of the first character of c, 0 when unknown.
int ModernStrokeCount(std::string_view c);

// "金" "木" "水" "火" "土" or "空" (GBK) for the whole text t.
std::string_view ElementOf(std::string_view t);

// Elements of the surname's characters then the given name's (one or two
// characters each by byte length; a longer part contributes nothing).
std::string NameElements(std::string_view surname, std::string_view given);

// Readings of each two-byte piece, lower case without tone, joined by spaces.
std::string PinyinOf(std::string_view t);

// t with every simplified character replaced by its traditional form (same byte length).
std::string TraditionalForm(std::string_view t);

}  // namespace langhe
