// Three talents and the element relations between neighbouring characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace langhe {

// Elements of the heaven, person and earth grids, e.g. "木火土" (GBK).
std::string ThreeTalents(std::string_view surname, std::string_view given);

// "相生", "相克" or "其他" (GBK): the relation of a's element to b's.
std::string_view ElementRelation(std::string_view a, std::string_view b);

// Relations of neighbouring characters in reading order; empty when a part
// has three or more characters.
std::vector<std::string_view> NameRelations(std::string_view surname, std::string_view given);

}  // namespace langhe
