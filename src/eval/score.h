// The name score: grid fortunes + element relations + three talents.
#pragma once

#include <string_view>

namespace langhe {

int GridFortunePoints(std::string_view surname, std::string_view given);
int RelationPoints(std::string_view surname, std::string_view given);
int ThreeTalentsPoints(std::string_view surname, std::string_view given);

// 62-100 for names of one or two characters per part whose grids lie in 1-81.
int NameScore(std::string_view surname, std::string_view given);

}  // namespace langhe
