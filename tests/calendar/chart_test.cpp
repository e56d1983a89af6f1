#include <gtest/gtest.h>

#include "calendar/chart.h"
#include "calendar/lunar.h"
#include "calendar/solar_terms.h"
#include "chars/messages.h"
#include "test_util.h"

namespace langhe {
namespace {

using test::G;
using test::U;

DateTime at(int y, int m, int d, int h, int mi = 0, int s = 0) {
    return {y, m, d, h, mi, s};
}

TEST(BirthInstant, ImpossibleDatesAndHoursGiveTheFailureValue) {
    EXPECT_EQ(BirthInstant("2014", "7", "8", "9"), at(2014, 7, 8, 9));
    EXPECT_EQ(BirthInstant("2014", "07", "08", "09"), at(2014, 7, 8, 9));
    EXPECT_EQ(BirthInstant("2000", "2", "29", "23"), at(2000, 2, 29, 23));
    const char* bad[][4] = {
        {"2014", "2", "29", "0"}, {"1900", "2", "29", "0"}, {"2014", "2", "30", "0"},
        {"2014", "4", "31", "0"}, {"2014", "13", "1", "0"}, {"2014", "0", "1", "0"},
        {"2014", "7", "0", "0"},  {"2014", "7", "8", "24"}, {"2014", "7", "8", "-1"},
        {"2014", "7", "8", ""},   {"abc", "7", "8", "9"},   {"2014", "7", "8x", "9"},
        {"99", "7", "8", "9"},    {"10000", "1", "1", "0"},
    };
    for (const auto& b : bad)
        EXPECT_EQ(BirthInstant(b[0], b[1], b[2], b[3]), kFailureInstant)
            << b[0] << "/" << b[1] << "/" << b[2] << "/" << b[3];
}

TEST(FourPillars, StatedCases) {
    // Pillars not stated for a case are left empty here and not compared.
    struct Case {
        DateTime t;
        const char* pillars[4];
        const char* animal;
    };
    const Case cases[] = {
        {at(2014, 2, 4, 6), {"癸巳", "乙丑", "", ""}, "蛇"},  // 立春 at 06:03 not yet reached
        {at(2014, 2, 4, 7), {"甲午", "丙寅", "", ""}, "马"},
        {at(2014, 1, 31, 12), {"癸巳", "", "", ""}, "蛇"},     // lunar new year, still 癸巳
        {at(2014, 1, 5, 18), {"癸巳", "甲子", "", ""}, "蛇"},  // before 小寒 at 18:24
        {at(2014, 1, 5, 19), {"癸巳", "乙丑", "", ""}, "蛇"},
        {at(2014, 7, 8, 0), {"", "", "庚辰", "丙子"}, ""},
        {at(2014, 7, 8, 9), {"甲午", "辛未", "庚辰", "辛巳"}, "马"},
        {at(2014, 7, 8, 23), {"", "", "辛巳", "戊子"}, ""},            // the day changes at 23:00
        {at(1984, 2, 4, 23), {"癸亥", "乙丑", "己巳", "甲子"}, "猪"},  // 立春 at 23:18
        {at(1960, 1, 1, 0), {"己亥", "丙子", "戊子", "壬子"}, "猪"},
        {at(2000, 1, 1, 0), {"己卯", "丙子", "戊午", "壬子"}, "兔"},
        {at(1949, 10, 1, 12), {"己丑", "癸酉", "甲子", "庚午"}, "牛"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.t.year << "-" << c.t.month << "-" << c.t.day << " " << c.t.hour);
        const auto p = FourPillars(c.t);
        for (int i = 0; i < 4; ++i)
            if (*c.pillars[i]) {
                EXPECT_EQ(U(p[i]), c.pillars[i]) << i;
            }
        if (*c.animal) {
            EXPECT_EQ(U(ZodiacAnimal(c.t)), c.animal);
        }
    }
    // The ends of the range are inside it.
    EXPECT_NE(FourPillars(at(1901, 2, 19, 0))[0], "");
    EXPECT_NE(FourPillars(at(2048, 12, 31, 23))[3], "");
}

TEST(FourPillars, EmptyOutsideTheRange) {
    for (const DateTime& t :
         {at(1901, 2, 18, 23), at(2049, 1, 1, 0), at(1850, 6, 1, 12), kFailureInstant,
          at(2014, 13, 1, 0), at(2014, 7, 8, 24), at(2014, 2, 30, 12)}) {
        EXPECT_EQ(FourPillars(t), (std::array<std::string, 4>{})) << t.year << "-" << t.month;
        EXPECT_EQ(ZodiacAnimal(t), "");
        EXPECT_EQ(CurrentSolarTerm(t), -1);
    }
}

TEST(FourPillars, TermTakesEffectAtItsSecond) {
    // Whatever the table says, the term is in force from its own second on.
    for (const int year : {1930, 1984, 2014, 2047}) {
        for (int term = 1; term <= 24; ++term) {
            const TermInstant s = *SolarTermInstant(year, term);
            const DateTime exact = at(year, s.month, s.day, s.hour, s.minute, s.second);
            DateTime before = exact;
            if (before.second > 0) {
                --before.second;
                EXPECT_EQ(CurrentSolarTerm(before), term - 1) << year << " " << term;
            }
            EXPECT_EQ(CurrentSolarTerm(exact), term) << year << " " << term;
            // The next day walks back to the term's date (terms fall on days 4-24).
            EXPECT_EQ(CurrentSolarTerm(at(year, s.month, s.day + 1, 12)), term);
        }
        EXPECT_EQ(CurrentSolarTerm(at(year, 1, 1, 0)), 0);  // after last year's 冬至
    }
}

TEST(FourPillars, MonthStemFollowsTheYearStem) {
    // The 寅 month of ten consecutive years (around 雨水, safely inside 寅).
    const char* tigerMonths[] = {"丙寅", "戊寅", "庚寅", "壬寅", "甲寅",
                                 "丙寅", "戊寅", "庚寅", "壬寅", "甲寅"};
    for (int i = 0; i < 10; ++i) {  // 1984 is a 甲 year
        const auto p = FourPillars(at(1984 + i, 2, 25, 12));
        EXPECT_EQ(U(p[1]), tigerMonths[i]) << 1984 + i;
    }
    // 子 and 丑 continue the row of the 亥 month: a 甲 year gives 丙子, 丁丑.
    EXPECT_EQ(U(FourPillars(at(1984, 12, 20, 12))[1]), "丙子");
    EXPECT_EQ(U(FourPillars(at(1985, 1, 20, 12))[1]), "丁丑");  // 1985 before 立春: still 甲子年
}

TEST(FourPillars, HourStemFollowsTheDayStem) {
    // Ten consecutive days from a 甲 day (2014-07-02 is 甲戌, as 07-08 is 庚辰).
    const char* ratHours[] = {"甲子", "丙子", "戊子", "庚子", "壬子",
                              "甲子", "丙子", "戊子", "庚子", "壬子"};
    for (int i = 0; i < 10; ++i) {
        const auto p = FourPillars(at(2014, 7, 2 + i, 0));
        EXPECT_EQ(U(p[3]), ratHours[i]) << 2 + i;
    }
    // Each later double hour takes the next stem and branch.
    const char* jiaDay[] = {"甲子", "乙丑", "乙丑", "丙寅", "丙寅", "丁卯", "丁卯", "戊辰",
                            "戊辰", "己巳", "己巳", "庚午", "庚午", "辛未", "辛未", "壬申",
                            "壬申", "癸酉", "癸酉", "甲戌", "甲戌", "乙亥", "乙亥"};
    for (int h = 0; h <= 22; ++h) EXPECT_EQ(U(FourPillars(at(2014, 7, 2, h))[3]), jiaDay[h]) << h;
}

TEST(StemBranchElement, Table) {
    const std::pair<const char*, const char*> table[] = {{"甲乙寅卯", "木"},
                                                         {"丙丁巳午", "火"},
                                                         {"戊己丑辰未戌", "土"},
                                                         {"庚辛申酉", "金"},
                                                         {"壬癸子亥", "水"}};
    int count = 0;
    for (const auto& [characters, element] : table)
        for (std::size_t i = 0; i < G(characters).size(); i += 2, ++count)
            EXPECT_EQ(U(StemBranchElement(G(characters).substr(i, 2))), element)
                << U(G(characters).substr(i, 2));
    EXPECT_EQ(count, 22);
    for (const char* other : {"", "金", "甲子", "a", "天"})
        EXPECT_EQ(StemBranchElement(G(other)), "") << other;
}

TEST(NayinOf, EveryPairOfTheCycle) {
    // Laid out as the stated table: the first pair of each two.
    const std::pair<const char*, const char*> table[] = {
        {"甲子", "海中金"}, {"丙寅", "炉中火"}, {"戊辰", "大林木"}, {"庚午", "路傍土"},
        {"壬申", "剑锋金"}, {"甲戌", "山头火"}, {"丙子", "涧下水"}, {"戊寅", "城头土"},
        {"庚辰", "白蜡金"}, {"壬午", "杨柳木"}, {"甲申", "泉中水"}, {"丙戌", "屋上土"},
        {"戊子", "霹雳火"}, {"庚寅", "松柏木"}, {"壬辰", "长流水"}, {"甲午", "砂中金"},
        {"丙申", "山下火"}, {"戊戌", "平地木"}, {"庚子", "壁上土"}, {"壬寅", "金箔金"},
        {"甲辰", "佛灯火"}, {"丙午", "天河水"}, {"戊申", "大驿土"}, {"庚戌", "钗钏金"},
        {"壬子", "桑柘木"}, {"甲寅", "大溪水"}, {"丙辰", "沙中土"}, {"戊午", "天上火"},
        {"庚申", "石榴木"}, {"壬戌", "大海水"}};
    const std::string stems = G("甲乙丙丁戊己庚辛壬癸"), branches = G("子丑寅卯辰巳午未申酉戌亥");
    for (const auto& [first, name] : table) {
        const std::string pair = G(first);
        EXPECT_EQ(U(NayinOf(pair)), name) << first;
        // The second pair of the two: next stem, next branch.
        const std::size_t s = stems.find(pair.substr(0, 2)), b = branches.find(pair.substr(2, 2));
        const std::string second = stems.substr(s + 2, 2) + branches.substr((b + 2) % 24, 2);
        EXPECT_EQ(U(NayinOf(second)), name) << U(second);
    }
    for (const char* other : {"", "甲", "甲丑", "子甲", "甲子 ", "海中金"})
        EXPECT_EQ(NayinOf(G(other)), "") << other;
}

TEST(ZodiacAnimal, TwelveYears) {
    const char* animals[] = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                             "马", "羊", "猴", "鸡", "狗", "猪"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(U(ZodiacAnimal(at(2008 + i, 6, 1, 12))), animals[i]);
}

std::vector<std::string> texts(const RichText& lines) {
    std::vector<std::string> out;
    for (const RichLine& line : lines) out.push_back(U(line.text));
    return out;
}

TEST(WriteBirthChart, FullChart) {
    const RichText lines = WriteBirthChart("2014", "7", "8", "9");
    const std::vector<std::string> expected = {
        "公历：2014年7月8日9时(星期二)",
        "农历：甲午年 六月十二",
        "属相：马",
        "星座：巨  蟹  座",
        "四柱：甲午年 - 辛未月 - 庚辰日 - 辛巳时",
        "八字：甲午 辛未 庚辰 辛巳",
        "五行：木火 - 金土 - 金土 - 金火",
        "纳音：砂中金 - 路傍土 - 白蜡金 - 白蜡金",
        // The five-element analysis (chart_analysis_test.cpp works it out).
        "五行个数：金3 木1 水0 火2 土2",
        "五行权重：金3.3 木1.4 水0.1 火1.6 土1.6",
        "五行缺：水",
        "日主：庚金",
        "强弱：偏强",
        "喜用神：水 火",
        "忌神：金 土",
        "分析：日主庚金生于未月土旺之时，月令生扶日主，得令；扶身者金33分、土28分，共61分；"
        "克身之火22分、泄身之水1分、耗身之木16分，共39分，故日主偏强。"
        "身旺多由同类之金而来，宜以水泄金、以火克金，是为喜用神；金、土再添其势，是为忌神。",
        "",
        "",
        U(message("chart.note")),
        U(message("chart.guide")),
    };
    EXPECT_EQ(texts(lines), expected);
    ASSERT_EQ(lines.size(), 20u);
    for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(lines[i].colour, 0x000000u) << i;
    EXPECT_EQ(lines[18].colour, 0x008000u);
    EXPECT_EQ(lines[19].colour, 0x808080u);
    // The closing paragraphs are real texts, the short one first.
    EXPECT_GT(lines[18].text.size(), 20u);
    EXPECT_GT(lines[19].text.size(), lines[18].text.size());
    EXPECT_EQ(texts(BirthChartClosing()), (std::vector<std::string>{expected[18], expected[19]}));
}

TEST(WriteBirthChart, LunarYearAndPillarYearChangeAtDifferentTimes) {
    // Lunar new year's day 2014 is still before 立春: 甲午 lunar year, 癸巳 pillar.
    const std::vector<std::string> got = texts(WriteBirthChart("2014", "1", "31", "12"));
    EXPECT_EQ(got[1], "农历：甲午年 正月初一");
    EXPECT_EQ(got[2], "属相：蛇");
    EXPECT_EQ(got[4].substr(0, got[4].find(" - ")), "四柱：癸巳年");
}

TEST(WriteBirthChart, ImpossibleDateKeepsOnlyTheFixedParts) {
    const std::vector<std::string> fixedParts = {
        "属相：",    "星座：",          "四柱：年 - 月 - 日 - 时",
        "八字：   ", "五行： -  -  - ", "纳音： -  -  - "};
    // 2014-02-30 becomes 0100-01-01 (a Friday), outside the lunar table.
    std::vector<std::string> got = texts(WriteBirthChart("2014", "2", "30", "9"));
    EXPECT_EQ(got[0], "公历：2014年2月30日9时(星期五)");
    EXPECT_EQ(got[1], "农历：");
    EXPECT_EQ(std::vector<std::string>(got.begin() + 2, got.begin() + 8), fixedParts);

    // An hour of 24 fails the same way; the star sign still follows the texts.
    got = texts(WriteBirthChart("2014", "7", "8", "24"));
    EXPECT_EQ(got[0], "公历：2014年7月8日24时(星期五)");
    EXPECT_EQ(got[3], "星座：巨  蟹  座");
    EXPECT_EQ(got[4], fixedParts[2]);

    // A real date past the pillar range still has its lunar date.
    got = texts(WriteBirthChart("2049", "6", "1", "12"));
    EXPECT_EQ(got[1], "农历：" + U(LunarDateText(2049, 6, 1)));
    EXPECT_NE(got[1], "农历：");
    EXPECT_EQ(got[2], "属相：");
    EXPECT_EQ(got[5], fixedParts[3]);
}

}  // namespace
}  // namespace langhe
