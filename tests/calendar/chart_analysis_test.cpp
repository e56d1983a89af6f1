#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "calendar/chart.h"
#include "calendar/chart_analysis.h"
#include "calendar/date.h"
#include "test_util.h"

namespace langhe {
namespace {

using test::G;
using test::U;

// Charts worked by hand with the rules of docs/calendar.md: weights in tenths
// (stems 10, branches 10 shared 10 / 7+3 / 6+3+1 over their hidden stems), the
// strength tally with the month branch three times, out of 100.
struct Case {
    const char* date[4];
    const char* eight;
    std::array<int, 5> counts;  // 金 木 水 火 土
    std::array<int, 5> weighted;
    const char* missing;
    const char* dayMaster;
    int support;
    const char* strength;
    const char* favourable;
    const char* explanation;
};

const Case kCases[] = {
    // Missing 水; 庚 in the earth month 未, which feeds it.
    {{"2014", "7", "8", "9"},
     "甲午 辛未 庚辰 辛巳",
     {3, 1, 0, 2, 2},
     {33, 14, 1, 16, 16},
     "水",
     "庚金",
     61,
     "偏强",
     "水木",
     "日主庚金生于未月土旺之时，月令生扶日主，得令；金、土扶身共61分，水、木、火克泄耗共39分，"
     "故日主偏强，宜以局中较弱的水、木抑其过旺，是为喜用神。"},
    // All five present; the same day master an hour 子 later is only balanced.
    {{"2014", "7", "8", "0"},
     "甲午 辛未 庚辰 丙子",
     {2, 1, 1, 2, 2},
     {20, 14, 11, 20, 15},
     "",
     "庚金",
     47,
     "中和",
     "水",
     "日主庚金生于未月土旺之时，月令生扶日主，得令；金、土扶身共47分，水、木、火克泄耗共53分，"
     "故日主中和，宜以局中最弱的水补其不足，是为喜用神。"},
    // Out of season: 戊 earth in the water month spends itself on it.
    {{"2000", "1", "1", "0"},
     "己卯 丙子 戊午 壬子",
     {0, 1, 3, 2, 2},
     {0, 10, 30, 17, 23},
     "金",
     "戊土",
     40,
     "偏弱",
     "火土",
     "日主戊土生于子月水旺之时，日主克月令而耗力，失令；土、火扶身共40分，金、水、木克泄耗共60分，"
     "故日主偏弱，宜以火、土生扶日主，是为喜用神。"},
    // In its own season yet weak: three fires drain 甲, no water feeds it.
    {{"2014", "2", "12", "12"},
     "甲午 丙寅 甲寅 庚午",
     {1, 4, 0, 3, 0},
     {10, 32, 0, 30, 8},
     "水土",
     "甲木",
     44,
     "偏弱",
     "水木",
     "日主甲木生于寅月木旺之时，日主当令而旺，得令；木、水扶身共44分，火、土、金克泄耗共56分，"
     "故日主偏弱，宜以水、木生扶日主，是为喜用神。"},
    // In its own season, exactly at the strong bound.
    {{"2014", "8", "17", "10"},
     "甲午 壬申 庚申 辛巳",
     {4, 1, 1, 2, 0},
     {35, 10, 16, 13, 6},
     "土",
     "庚金",
     55,
     "偏强",
     "木火",
     "日主庚金生于申月金旺之时，日主当令而旺，得令；金、土扶身共55分，水、木、火克泄耗共45分，"
     "故日主偏强，宜以局中较弱的木、火抑其过旺，是为喜用神。"},
};

TEST(ChartAnalysis, HandWorkedCharts) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.eight);
        const BirthChart chart = ComputeBirthChart(c.date[0], c.date[1], c.date[2], c.date[3]);
        ASSERT_EQ(U(chart.pillars[0] + " " + chart.pillars[1] + " " + chart.pillars[2] + " " +
                    chart.pillars[3]),
                  c.eight);
        const ChartAnalysis a = AnalyseChart(chart);
        EXPECT_TRUE(a.valid);
        EXPECT_EQ(a.counts, c.counts);
        EXPECT_EQ(a.weighted, c.weighted);
        EXPECT_EQ(U(a.missing), c.missing);
        EXPECT_EQ(U(a.dayMaster + a.dayMasterElement), c.dayMaster);
        EXPECT_EQ(a.support, c.support);
        EXPECT_EQ(U(a.strengthText), c.strength);
        EXPECT_EQ(U(a.favourable), c.favourable);
        EXPECT_EQ(U(a.explanation), c.explanation);
    }
}

TEST(ChartAnalysis, AgreesWithTheChartsEightElementsOverThePillarRange) {
    int charts = 0, hour = 0;
    for (int y = 1901; y <= 2048; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 2 + (y + m) % 5; d <= DaysInMonth(y, m); d += 5) {
                if (y == 1901 && m < 3) continue;
                hour = (hour + 7) % 24;
                const BirthChart chart = ComputeBirthChart(std::to_string(y), std::to_string(m),
                                                           std::to_string(d), std::to_string(hour));
                const ChartAnalysis a = AnalyseChart(chart);
                ASSERT_TRUE(a.valid) << y << "-" << m << "-" << d;
                std::string missing;
                int weightSum = 0;
                for (int e = 0; e < kElementCount; ++e) {
                    const int count = static_cast<int>(
                        std::count(chart.elements.begin(), chart.elements.end(), ElementLetter(e)));
                    ASSERT_EQ(a.counts[e], count) << y << "-" << m << "-" << d << " " << e;
                    if (count == 0) missing += ElementLetter(e);
                    // A branch's own element is its main hidden stem's; hidden stems may add
                    // weight to an element that is missing.
                    if (count > 0) {
                        ASSERT_GE(a.weighted[e], 6 * count);
                    }
                    weightSum += a.weighted[e];
                }
                ASSERT_EQ(a.missing, missing);
                ASSERT_EQ(weightSum, 80);
                ASSERT_EQ(a.dayMaster, chart.pillars[2].substr(0, 2));
                ASSERT_EQ(a.dayMasterElement, chart.elements[4]);
                ASSERT_TRUE(a.favourable.size() == 2 || a.favourable.size() == 4);
                ASSERT_EQ(a.favourable.size() == 2, a.strength == DayMasterStrength::Balanced);
                ASSERT_FALSE(a.explanation.empty());
                ++charts;
            }
    EXPECT_GT(charts, 10000);
}

TEST(ChartAnalysis, ChartWithoutPillarsHasAnEmptyAnalysis) {
    // An impossible date charts the failure instant 0100-01-01; a date after
    // 2048 has no pillars either.
    for (const auto& date : {std::array<const char*, 4>{"2014", "2", "30", "9"},
                             std::array<const char*, 4>{"2014", "7", "8", "24"},
                             std::array<const char*, 4>{"2049", "6", "1", "12"}}) {
        const BirthChart chart = ComputeBirthChart(date[0], date[1], date[2], date[3]);
        const ChartAnalysis a = AnalyseChart(chart);
        EXPECT_FALSE(a.valid);
        EXPECT_EQ(a.counts, (std::array<int, 5>{}));
        EXPECT_EQ(a.weighted, (std::array<int, 5>{}));
        EXPECT_TRUE(a.missing.empty() && a.dayMaster.empty() && a.strengthText.empty() &&
                    a.favourable.empty() && a.explanation.empty());
        EXPECT_TRUE(ChartAnalysisLines(a).empty());
        EXPECT_EQ(BirthChartLines(chart).size(), 12u);
    }
    EXPECT_EQ(ComputeBirthChart("2014", "2", "30", "9").instant, kFailureInstant);
}

TEST(ChartAnalysis, FavourableInTheFiltersOrder) {
    ChartAnalysis a;
    a.favourable = G("火金");
    EXPECT_EQ(U(FavourableInFilterOrder(a)), "金火");
    a.favourable = G("水");
    EXPECT_EQ(U(FavourableInFilterOrder(a)), "水");
}

}  // namespace
}  // namespace langhe
