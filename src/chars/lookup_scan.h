// The character lookups as plain linear scans of the tables, step by step as
// the lookup rules state them. They are the reference that the indexed
// lookups of lookup.h must equal, and serve inputs the indexes do not cover.
#pragma once

#include <string>
#include <string_view>

namespace langhe::scan {

int StrokeCount(std::string_view c);
int ModernStrokeCount(std::string_view c);
std::string_view ElementOf(std::string_view t);
// Reading of one two-byte piece ("" when the piece is not a known character).
std::string_view Reading(std::string_view piece);
std::string PinyinOf(std::string_view t);
std::string TraditionalForm(std::string_view t);

// Digits right after position `from` of the modern table, up to the next
// comma, as a decimal number (0 when no digit comes first).
int readCount(std::string_view table, std::size_t from);

}  // namespace langhe::scan
