// The five-element reading of a birth chart: how many of each element the
// eight characters hold (plain and with the branches' hidden stems), which are
// missing, how strong the day master is, and the elements that balance it.
// One fixed rule set, described in docs/calendar.md.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calendar/chart.h"
#include "chars/rich_line.h"

namespace langhe {

// Elements are indexed 金 木 水 火 土 (0-4), the order of the naming filters.
inline constexpr int kElementCount = 5;

// The element letter (GBK) of an index 0-4.
std::string_view ElementLetter(int element);

enum class DayMasterStrength { None, Strong, Balanced, Weak };  // 偏强 中和 偏弱

struct ChartAnalysis {
    bool valid = false;                         // false: the chart has no pillars
    std::array<int, kElementCount> counts{};    // among the eight characters
    std::array<int, kElementCount> weighted{};  // tenths; stems 10, branches 10 split
    std::string missing;                        // letters with count 0, in order 金木水火土
    std::string dayMaster;                      // the day stem, e.g. 庚
    std::string dayMasterElement;               // e.g. 金
    // The strength tally, 100 points: the weights with the month branch three times.
    std::array<int, kElementCount> points{};
    int support = 0;  // points of the day master's own and producing element
    DayMasterStrength strength = DayMasterStrength::None;
    std::string strengthText;  // 偏强 / 中和 / 偏弱
    std::string favourable;    // one or two letters, the most needed first
    // 忌神: the letters that deepen the imbalance, the most harmful first; never
    // one of favourable, empty for a chart without pillars.
    std::string unfavourable;
    std::string explanation;
};

// Reads the chart's cycle numbers. Empty (valid false) for a chart without
// pillars: an impossible date or hour, or an instant outside the pillar range.
ChartAnalysis AnalyseChart(const BirthChart& chart);

// The favourable letters in the order 金木水火土, as the element filters take them.
std::string FavourableInFilterOrder(const ChartAnalysis& analysis);

// The unfavourable letters in the order 金木水火土.
std::string UnfavourableInFilterOrder(const ChartAnalysis& analysis);

// "3.3" for 33 tenths.
std::string TenthsText(int tenths);

// The analysis as chart lines (black): counts, weighted counts, 缺, 日主, 强弱,
// 喜用神 and the explanation. No lines for an empty analysis.
RichText ChartAnalysisLines(const ChartAnalysis& analysis);
// The same lines appended to `lines`, taking the analysis's texts.
void AppendChartAnalysisLines(ChartAnalysis&& analysis, RichText& lines);

}  // namespace langhe
