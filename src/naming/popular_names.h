// The popular names (常见名) of the national name reports: the ten given names
// most often given to newborn boys and girls, per year (the embedded table
// popular_names.gbk, made from site/names/popular.txt). GBK.
#pragma once

#include <string_view>
#include <vector>

namespace langhe::naming {

struct PopularRank {
    int year = 0;
    int sex = 0;   // 1 boys, 2 girls
    int rank = 0;  // 1-10
    bool operator==(const PopularRank&) const = default;
};

// Every year and sex whose list holds the given name, oldest year first;
// empty for a name in no list.
std::vector<PopularRank> popularRanks(std::string_view given);

}  // namespace langhe::naming
