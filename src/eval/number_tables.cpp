#include "eval/number_tables.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "chars/embedded.h"
#include "chars/gbk.h"

LANGHE_DECLARE_EMBEDDED(number_fortunes_gbk)
LANGHE_DECLARE_EMBEDDED(number_meanings_gbk)
LANGHE_DECLARE_EMBEDDED(three_talents_gbk)
LANGHE_DECLARE_EMBEDDED(digit_elements_gbk)

namespace langhe {
namespace {

struct MeaningTable {
    std::array<std::array<std::string_view, 6>, 82> rows{};  // index = number
    MeaningTable() {
        int n = 1;
        for (std::string_view row : gbk::split(LANGHE_EMBEDDED(number_meanings_gbk), "\n", false)) {
            if (n > 81) break;
            const auto cols = gbk::split(row, "\t", true);
            for (std::size_t k = 0; k < 6 && k < cols.size(); ++k) rows[n][k] = cols[k];
            ++n;
        }
    }
};

const MeaningTable& meanings() {
    static const MeaningTable table;
    return table;
}

struct TalentRow {
    std::string_view explanation, fortune;
};

// First row per key wins, as in a scan of the table in stored order.
const std::unordered_map<std::string_view, TalentRow>& talents() {
    static const auto map = [] {
        std::unordered_map<std::string_view, TalentRow> m;
        for (std::string_view row : gbk::split(LANGHE_EMBEDDED(three_talents_gbk), "\r\n", false)) {
            const auto f = gbk::split(row, "|", true);
            TalentRow r{f.size() > 1 ? f[1] : std::string_view{},
                        f.size() > 2 ? f[2] : std::string_view{}};
            m.emplace(f.empty() ? std::string_view{} : f[0], r);
        }
        return m;
    }();
    return map;
}

}  // namespace

std::string_view NumberMeaning(int n, int column) {
    if (n < 1 || n > 81 || column < 0 || column > 5) return {};
    return meanings().rows[n][column];
}

std::string_view ThreeTalentsLookup(std::string_view key, int which) {
    const auto& m = talents();
    const auto it = m.find(key);
    if (it == m.end()) return {};
    return which == 1 ? it->second.explanation : it->second.fortune;
}

std::string_view numberFortuneListText() {
    return LANGHE_EMBEDDED(number_fortunes_gbk);
}
std::string_view threeTalentsTableText() {
    return LANGHE_EMBEDDED(three_talents_gbk);
}
std::string_view digitElementArrayText() {
    return LANGHE_EMBEDDED(digit_elements_gbk);
}

}  // namespace langhe
