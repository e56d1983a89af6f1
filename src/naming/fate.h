// The fate draw: chance names for the saved surname, sex and length, with no
// restrictions, that score at least 90; eight cards show the first eight.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "naming/chart_filter.h"
#include "naming/generator.h"
#include "naming/params.h"
#include "naming/run_control.h"

namespace langhe::naming {

inline constexpr int kFateCards = 8;

struct FateCard {
    std::string fullName;  // empty when the draw kept fewer names
    int score = 0;
    std::string pinyin;
    std::string traditional;
    std::string elements;  // NameElements, no separators
};

struct FateDraw {
    std::vector<std::string> names;  // the kept given names, draw order
    std::array<FateCard, kFateCards> cards;
};

// The fate limit (a stored text, read at every draw).
int fateLimit();

// `chart`: naming by the chart, only names that suit it (suitsChart); no
// restriction by default.
FateDraw drawFateNames(const BirthInput& saved, const NameLists& lists, int limit,
                       const RunControl& control = {},
                       const std::optional<ChartRule>& chart = std::nullopt);

// What the window says when a draw leaves cards without a name: why so few
// names reach the score, and what gives more. All texts GBK.
struct FateShortfall {
    std::string title;  // empty when every card has a name
    std::string reason;
    std::string advice;
    bool offerTwoCharNames = false;  // one-character given names were drawn
};
// `found`: the names the draw kept; `byChart`: the draw followed the chart.
FateShortfall fateShortfall(const BirthInput& saved, std::size_t found, bool byChart);

}  // namespace langhe::naming
