// The name score: grid fortunes + element relations + three talents.
#pragma once

#include <string_view>

namespace langhe {

int GridFortunePoints(std::string_view surname, std::string_view given);
int RelationPoints(std::string_view surname, std::string_view given);
int ThreeTalentsPoints(std::string_view surname, std::string_view given);

// 62-100 for names of one or two characters per part whose grids lie in 1-81.
int NameScore(std::string_view surname, std::string_view given);

// The number a grid is scored by: itself within 1-81, its place in the
// 80-number cycle above 81 (82 -> 2), and 0 for a grid below 1.
int ScoredNumber(int n);
// The fortune a grid is scored by: that of ScoredNumber, "凶" for 0.
std::string_view ScoringFortune(int n);

}  // namespace langhe
