#include "naming/popular_names.h"

#include <charconv>
#include <string>

#include "chars/embedded.h"
#include "chars/gbk.h"

LANGHE_DECLARE_EMBEDDED(popular_names_gbk)

namespace langhe::naming {

std::vector<PopularRank> popularRanks(std::string_view given) {
    const std::string_view name = gbk::trim(given);
    std::vector<PopularRank> out;
    if (name.empty()) return out;
    // Lines: year|sex|name|name|... (names by rank).
    for (const std::string_view line :
         gbk::split(LANGHE_EMBEDDED(popular_names_gbk), "\r\n", false)) {
        const auto fields = gbk::split(line, "|", true);
        if (fields.size() < 3) continue;
        PopularRank r;
        std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), r.year);
        std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), r.sex);
        for (std::size_t i = 2; i < fields.size(); ++i) {
            if (fields[i] != name) continue;
            r.rank = static_cast<int>(i - 1);
            out.push_back(r);
            break;
        }
    }
    return out;
}

}  // namespace langhe::naming
