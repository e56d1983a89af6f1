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

int elementIndex(const std::string& letter) {
    for (int e = 0; e < kElementCount; ++e)
        if (ElementLetter(e) == letter) return e;
    return -1;
}
int dayElement(const ChartAnalysis& a) {
    return elementIndex(a.dayMasterElement);
}
// 土生金, 水生木, 金生水, 木生火, 火生土.
int producer(const ChartAnalysis& a) {
    constexpr int kProducer[5] = {4, 2, 0, 1, 3};
    return kProducer[dayElement(a)];
}

// Charts worked by hand with the rules of docs/calendar.md. The points are the
// strength tally: stems 10, branches 10 shared 10 / 7+3 / 6+3+1 over their
// hidden stems, the month branch three times, 100 in all. Support is the day
// master's own element and its producer; 偏弱 up to 40, 中和 41-50 (middle
// 45.5), 偏强 from 51.
struct Case {
    const char* date[4];
    const char* eight;
    std::array<int, 5> points;  // 金 木 水 火 土
    int support;
    const char* strength;
    const char* favourable;
    const char* unfavourable;
    const char* explanation;
};

const Case kCases[] = {
    // Strong by its producer (水多木漂): 癸10 乙10 甲10 甲10; 亥 水7 木3; 丑 (month)
    // 土18 水9 金3; 子 水10; 子 水10. 木33 + 水46 = 79, 水 > 木: wealth 土 breaks
    // the producer, then the outlet 火; 水 木 and 金 (which feeds 水) harm.
    {{"1984", "1", "31", "0"},
     "癸亥 乙丑 甲子 甲子",
     {3, 33, 46, 0, 18},
     79,
     "偏强",
     "土火",
     "水木",
     "日主甲木生于丑月土旺之时，日主克月令而耗力，失令；扶身者木33分、水46分，共79分；"
     "克身之金3分、耗身之土18分，共21分。日主虽失令，然扶身者众，仍属偏强。"
     "身旺多由生身之水而来，水多木漂，宜以土制水、以火泄木，是为喜用神；"
     "水、木再添其势，是为忌神；金虽克木，却又生水，不作喜忌。"},
    // 土多金埋: 辛 壬 辛 戊; 未 土6 火3 木1; 辰 (month) 土18 木9 水3; 丑 土6 水3 金1;
    // 戌 土6 金3 火1. 金24 + 土46 = 70.
    {{"1931", "4", "16", "19"},
     "辛未 壬辰 辛丑 戊戌",
     {24, 10, 16, 4, 46},
     70,
     "偏强",
     "木水",
     "土金",
     "日主辛金生于辰月土旺之时，月令生扶日主，得令；扶身者金24分、土46分，共70分；"
     "克身之火4分、泄身之水16分、耗身之木10分，共30分，故日主偏强。"
     "身旺多由生身之土而来，土多金埋，宜以木制土、以水泄金，是为喜用神；"
     "土、金再添其势，是为忌神；火虽克金，却又生土，不作喜忌。"},
    // 木多火塞: 己 乙 丁 甲; 卯 木10; 亥 (month) 水21 木9; 卯 木10; 辰 土6 木3 水1.
    // 火10 + 木52 = 62.
    {{"1999", "11", "11", "8"},
     "己卯 乙亥 丁卯 甲辰",
     {0, 52, 22, 10, 16},
     62,
     "偏强",
     "金土",
     "木火",
     "日主丁火生于亥月水旺之时，月令克制日主，失令；扶身者火10分、木52分，共62分；"
     "克身之水22分、泄身之土16分，共38分。日主虽失令，然扶身者众，仍属偏强。"
     "身旺多由生身之木而来，木多火塞，宜以金制木、以土泄火，是为喜用神；"
     "木、火再添其势，是为忌神；水虽克火，却又生木，不作喜忌。"},
    // Strong by its own element: 甲 辛 庚 辛; 午 火7 土3; 未 (month) 土18 火9 木3;
    // 辰 土6 木3 水1; 巳 火6 金3 土1. 金33 >= 土28: restraint 火 and outlet 水,
    // the lighter first. The drains are named 克, 泄, 耗 in that order.
    {{"2014", "7", "8", "9"},
     "甲午 辛未 庚辰 辛巳",
     {33, 16, 1, 22, 28},
     61,
     "偏强",
     "水火",
     "金土",
     "日主庚金生于未月土旺之时，月令生扶日主，得令；扶身者金33分、土28分，共61分；"
     "克身之火22分、泄身之水1分、耗身之木16分，共39分，故日主偏强。"
     "身旺多由同类之金而来，宜以水泄金、以火克金，是为喜用神；金、土再添其势，是为忌神。"},
    // 54 was balanced in a band centred on 50; its 印 金 was chosen then. 丁 壬 癸 甲;
    // 未 土6 火3 木1; 子 (month) 水30; 丑 土6 水3 金1; 寅 木6 火3 土1.
    {{"1967", "12", "15", "3"},
     "丁未 壬子 癸丑 甲寅",
     {1, 17, 53, 16, 13},
     54,
     "偏强",
     "土木",
     "水金",
     "日主癸水生于子月水旺之时，日主当令而旺，得令；扶身者水53分、金1分，共54分；"
     "克身之土13分、泄身之木17分、耗身之火16分，共46分，故日主偏强。"
     "身旺多由同类之水而来，宜以土克水、以木泄水，是为喜用神；水、金再添其势，是为忌神。"},
    // Balanced above the middle: the lightest drain 金, the heavier supporter 火.
    // 丁 癸 丙 甲; 巳 火6 金3 土1; 丑 (month) 土18 水9 金3; 辰 土6 木3 水1; 午 火7 土3.
    {{"1918", "1", "9", "11"},
     "丁巳 癸丑 丙辰 甲午",
     {6, 13, 20, 33, 28},
     46,
     "中和",
     "金",
     "火",
     "日主丙火生于丑月土旺之时，日主生月令而泄气，失令；扶身者火33分、木13分，共46分；"
     "克身之水20分、泄身之土28分、耗身之金6分，共54分，故日主中和。"
     "扶身稍胜，宜取克泄耗者中最轻的金稍作调和，是为喜用神；扶身者中较重的火，是为忌神。"},
    // 丙 庚 戊 癸; 午 火7 土3; 寅 (month) 木18 火9 土3; 寅 木6 火3 土1; 亥 水7 木3.
    {{"2026", "3", "5", "21"},
     "丙午 庚寅 戊寅 癸亥",
     {10, 27, 17, 29, 17},
     46,
     "中和",
     "金",
     "火",
     "日主戊土生于寅月木旺之时，月令克制日主，失令；扶身者土17分、火29分，共46分；"
     "克身之木27分、泄身之金10分、耗身之水17分，共54分，故日主中和。"
     "扶身稍胜，宜取克泄耗者中最轻的金稍作调和，是为喜用神；扶身者中较重的火，是为忌神。"},
    // Balanced below the middle: the lighter supporter 金, the heaviest drain 火.
    // 乙 丁 壬 丁; 丑 土6 水3 金1; 亥 (month) 水21 木9; 申 金6 水3 土1; 未 土6 火3 木1.
    {{"1985", "11", "29", "14"},
     "乙丑 丁亥 壬申 丁未",
     {7, 20, 37, 23, 13},
     44,
     "中和",
     "金",
     "火",
     "日主壬水生于亥月水旺之时，日主当令而旺，得令；扶身者水37分、金7分，共44分；"
     "克身之土13分、泄身之木20分、耗身之火23分，共56分，故日主中和。"
     "扶身稍逊，宜取扶身者中较轻的金稍作调和，是为喜用神；克泄耗者中最重的火，是为忌神。"},
    // Balanced above the middle, the lightest drain 金 has no points: named
    // 全无, not 较轻. 丙 乙 乙 壬; 辰 土6 木3 水1; 未 (month) 土18 火9 木3; 卯 木10;
    // 午 火7 土3.
    {{"1916", "7", "17", "11"},
     "丙辰 乙未 乙卯 壬午",
     {0, 36, 11, 26, 27},
     47,
     "中和",
     "金",
     "木",
     "日主乙木生于未月土旺之时，日主克月令而耗力，失令；扶身者木36分、水11分，共47分；"
     "泄身之火26分、耗身之土27分，共53分，故日主中和。"
     "扶身稍胜，宜取局中全无的克身之金稍作调和，是为喜用神；扶身者中较重的木，是为忌神。"},
    // Weak by its wealth, on the bound: 己 丙 戊 壬; 卯 木10; 子 (month) 水30; 午 火7
    // 土3; 子 水10. 土23 + 火17 = 40. 金 has no points and is left out.
    {{"2000", "1", "1", "0"},
     "己卯 丙子 戊午 壬子",
     {0, 10, 50, 17, 23},
     40,
     "偏弱",
     "火土",
     "水木",
     "日主戊土生于子月水旺之时，日主克月令而耗力，失令；扶身者土23分、火17分，共40分；"
     "克身之木10分、耗身之水50分，共60分，故日主偏弱。"
     "宜取生身之火、同类之土扶助日主，是为喜用神；耗身之水、克身之木为害最甚，是为忌神。"},
    // Weak by its restraint alone: 戊 乙 戊 甲; 寅 木6 火3 土1; 卯 (month) 木30;
    // 午 火7 土3; 寅 木6 火3 土1. No 金 or 水, so one unfavourable element.
    {{"1938", "3", "27", "3"},
     "戊寅 乙卯 戊午 甲寅",
     {0, 62, 0, 13, 25},
     38,
     "偏弱",
     "火土",
     "木",
     "日主戊土生于卯月木旺之时，月令克制日主，失令；扶身者土25分、火13分，共38分；"
     "克身之木62分，故日主偏弱。"
     "宜取生身之火、同类之土扶助日主，是为喜用神；克身之木为害最甚，是为忌神。"},
    // In season yet weak: 癸 乙 戊 癸; 亥 水7 木3; 丑 (month) 土18 水9 金3; 辰 土6
    // 木3 水1; 亥 水7 木3. 火 has no points: not named as support.
    {{"1984", "2", "4", "22"},
     "癸亥 乙丑 戊辰 癸亥",
     {3, 19, 44, 0, 34},
     34,
     "偏弱",
     "火土",
     "水木",
     "日主戊土生于丑月土旺之时，日主当令而旺，得令；扶身者土34分；"
     "克身之木19分、泄身之金3分、耗身之水44分，共66分。日主虽得令，然扶身之力不足，仍属偏弱。"
     "宜取生身之火、同类之土扶助日主，是为喜用神；耗身之水、克身之木为害最甚，是为忌神。"},
    // Out of season yet strong by its producer (火多土焦); 52 was balanced in the
    // old band and 水 was to 补其不足. 丙 庚 己 丁; 午 火7 土3; 寅 (month) 木18 火9
    // 土3; 酉 金10; 卯 木10.
    {{"2026", "2", "4", "5"},
     "丙午 庚寅 己酉 丁卯",
     {20, 28, 0, 36, 16},
     52,
     "偏强",
     "水金",
     "火土",
     "日主己土生于寅月木旺之时，月令克制日主，失令；扶身者土16分、火36分，共52分；"
     "克身之木28分、泄身之金20分，共48分。日主虽失令，然扶身者众，仍属偏强。"
     "身旺多由生身之火而来，火多土焦，宜以水制火、以金泄土，是为喜用神；"
     "火、土再添其势，是为忌神；木虽克土，却又生火，不作喜忌。"},
    // Special structures. 10 points: only the day stem (戊 戊 甲 己; 戌 土6 金3 火1;
    // 午 (month) 火21 土9; 午 火7 土3; 巳 火6 金3 土1).
    {{"2018", "7", "1", "10"},
     "戊戌 戊午 甲午 己巳",
     {6, 10, 0, 35, 49},
     10,
     "偏弱",
     "水木",
     "土火",
     "日主甲木生于午月火旺之时，日主生月令而泄气，失令；扶身者木10分；"
     "克身之金6分、泄身之火35分、耗身之土49分，共90分，故日主偏弱。"
     "宜取生身之水、同类之木扶助日主，是为喜用神；耗身之土、泄身之火为害最甚，是为忌神。"
     "日主几无扶助，此局或可作从格看待；若依从格，喜忌与上述不同，取名前宜请命理师细看。"},
    // All water but 3 points of 木 hidden in 亥.
    {{"1912", "12", "13", "0"},
     "壬子 壬子 癸亥 壬子",
     {0, 3, 97, 0, 0},
     97,
     "偏强",
     "土木",
     "水金",
     "日主癸水生于子月水旺之时，日主当令而旺，得令；扶身者水97分；泄身之木3分，故日主偏强。"
     "身旺多由同类之水而来，宜以土克水、以木泄水，是为喜用神；水、金再添其势，是为忌神。"
     "扶身之力几乎占尽全局，此局或可作专旺格看待；若依此格，喜忌与上述不同，"
     "取名前宜请命理师细看。"},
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
        EXPECT_EQ(a.points, c.points);
        EXPECT_EQ(a.support, c.support);
        EXPECT_EQ(U(a.strengthText), c.strength);
        EXPECT_EQ(U(a.favourable), c.favourable);
        EXPECT_EQ(U(a.unfavourable), c.unfavourable);
        EXPECT_EQ(U(a.explanation), c.explanation);
    }
}

TEST(ChartAnalysis, CountsAndWeightsOfTheWorkedExample) {
    // 2014-07-08 9 o'clock (甲午 辛未 庚辰 辛巳) lacks 水 but has 0.1 of it in 辰.
    const ChartAnalysis a = AnalyseChart(ComputeBirthChart("2014", "7", "8", "9"));
    EXPECT_EQ(a.counts, (std::array<int, 5>{3, 1, 0, 2, 2}));
    EXPECT_EQ(a.weighted, (std::array<int, 5>{33, 14, 1, 16, 16}));
    EXPECT_EQ(U(a.missing), "水");
    EXPECT_EQ(U(a.dayMaster + a.dayMasterElement), "庚金");
}

// The verdict's bounds, the middle of the balanced band, the ties, and where
// the special-structure caution begins.
TEST(ChartAnalysis, BoundsOfTheBandAndOfTheCaution) {
    struct Bound {
        const char* date[4];
        int support;
        const char* strength;
        const char* favourable;
        const char* unfavourable;
        bool caution;
    };
    const Bound bounds[] = {
        // 戊: 土40 火1 against 木42 金3 水14: below the middle, the lighter supporter.
        {{"1982", "4", "15", "5"}, 41, "中和", "火", "木", false},
        // 丁: 火35 木10; 土 and 金 both 26 points, 金 weighs more (2.0 to 1.4).
        {{"1965", "10", "30", "1"}, 45, "中和", "木", "金", false},
        // 甲: 木32 水14 against 金23 火6 土25: above the middle, the lightest drain.
        {{"1965", "4", "20", "18"}, 46, "中和", "火", "木", false},
        {{"2011", "3", "31", "20"}, 50, "中和", "土", "木", false},
        // 辛: 土40 over 金11.
        {{"2012", "4", "20", "1"}, 51, "偏强", "木水", "土金", false},
        {{"1910", "12", "17", "19"}, 15, "偏弱", "木火", "土水", true},
        {{"1942", "1", "23", "2"}, 16, "偏弱", "木火", "土金", false},
        {{"2048", "6", "18", "14"}, 84, "偏强", "木金", "土火", false},
        {{"2048", "9", "18", "19"}, 85, "偏强", "火水", "金土", true},
    };
    const std::string caution = G("请命理师细看");
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.date[0] + std::string("-") + b.date[1] + "-" + b.date[2]);
        const ChartAnalysis a =
            AnalyseChart(ComputeBirthChart(b.date[0], b.date[1], b.date[2], b.date[3]));
        EXPECT_EQ(a.support, b.support);
        EXPECT_EQ(U(a.strengthText), b.strength);
        EXPECT_EQ(U(a.favourable), b.favourable);
        EXPECT_EQ(U(a.unfavourable), b.unfavourable);
        EXPECT_EQ(a.explanation.find(caution) != std::string::npos, b.caution);
    }
}

TEST(ChartAnalysis, ConsistentOverThePillarRange) {
    const std::string unfavourableEnd = G("，是为忌神"), fen = G("分");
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
                // The tally and the verdict.
                int points = 0;
                for (const int p : a.points) points += p;
                ASSERT_EQ(points, 100);
                ASSERT_EQ(a.support, a.points[dayElement(a)] + a.points[producer(a)]);
                ASSERT_EQ(a.strength, a.support <= 40   ? DayMasterStrength::Weak
                                      : a.support <= 50 ? DayMasterStrength::Balanced
                                                        : DayMasterStrength::Strong);
                // 忌神: one to three letters, none of them favourable.
                ASSERT_TRUE(a.unfavourable.size() >= 2 && a.unfavourable.size() <= 6);
                for (std::size_t i = 0; i < a.unfavourable.size(); i += 2)
                    for (std::size_t k = 0; k < a.favourable.size(); k += 2)
                        ASSERT_NE(a.unfavourable.substr(i, 2), a.favourable.substr(k, 2))
                            << U(a.favourable) << " " << U(a.unfavourable);
                // Every kind of chart has its closing sentence; no element is
                // named with 0 points.
                ASSERT_NE(a.explanation.find(unfavourableEnd), std::string::npos)
                    << U(a.explanation);
                for (int e = 0; e < kElementCount; ++e)
                    ASSERT_EQ(a.explanation.find(std::string(ElementLetter(e)) + "0" + fen),
                              std::string::npos)
                        << U(a.explanation);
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
                    a.favourable.empty() && a.unfavourable.empty() && a.explanation.empty());
        EXPECT_EQ(a.points, (std::array<int, 5>{}));
        EXPECT_TRUE(ChartAnalysisLines(a).empty());
        EXPECT_EQ(BirthChartLines(chart).size(), 12u);
    }
    EXPECT_EQ(ComputeBirthChart("2014", "2", "30", "9").instant, kFailureInstant);
}

TEST(ChartAnalysis, LettersInTheFiltersOrder) {
    ChartAnalysis a;
    a.favourable = G("火金");
    a.unfavourable = G("土水木");
    EXPECT_EQ(U(FavourableInFilterOrder(a)), "金火");
    EXPECT_EQ(U(UnfavourableInFilterOrder(a)), "木水土");
    a.favourable = G("水");
    a.unfavourable = G("金");
    EXPECT_EQ(U(FavourableInFilterOrder(a)), "水");
    EXPECT_EQ(U(UnfavourableInFilterOrder(a)), "金");
}

}  // namespace
}  // namespace langhe
