// The two report writers shared by the scoring page, the high-score window
// and the favourites window: the character table and the coloured report.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chars/rich_line.h"

namespace langhe {

inline constexpr std::uint32_t kHeadingColour = rgb(255, 128, 0);
inline constexpr std::uint32_t kGridHeadingColour = rgb(0, 0, 255);
inline constexpr std::uint32_t kContentColour = rgb(96, 96, 96);
inline constexpr std::uint32_t kScoreColour = rgb(255, 0, 0);

// 4 x 6 cells (GBK). Row 0 holds the captions; rows 1-3 the surname and the
// given-name characters; cell (1, 5) the score, shown in kScoreColour. Rows
// that the name does not fill are empty.
struct CharacterTable {
    std::array<std::array<std::string, 6>, 4> cells;
};

CharacterTable FillCharacterTable(std::string_view surname, std::string_view given);

// The report lines. month 0 leaves out the star-sign block.
RichText WriteNameReport(std::string_view surname, std::string_view given, int month, int day);

// Meaning row used by the report for a grid number: a number above 81 reads
// the row of its place in the 80-number cycle (as the score does); 0 or less
// has no row (empty texts).
int reportRowOf(int n);

}  // namespace langhe
