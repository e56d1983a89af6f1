#include "naming/chart_filter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "chars/gbk.h"
#include "fake_lookups.h"
#include "names/name_checks.h"
#include "naming/generator.h"
#include "test_util.h"

using namespace langhe;
using namespace langhe::naming;
using langhe::test::FakeLookups;
using langhe::test::G;
using langhe::test::U;

namespace {

const FakeLookups& fake() {
    static const FakeLookups f({{"林", {8, "木", "lin"}},
                                {"海", {10, "水", "hai"}},
                                {"明", {8, "火", "ming"}},
                                {"玉", {5, "土", "yu"}},
                                {"鑫", {24, "金", "xin"}}});
    return f;
}

// Favours 木 and 水, avoids 金 and 火; 土 is neither, as is a character in no
// element list (乙 here).
ChartRule woodWater() {
    return {G("木水"), G("金火")};
}

}  // namespace

TEST(ChartRule, OneFavourableCharacterAndNoUnfavourableOne) {
    const struct {
        const char* given;
        bool suits;
    } cases[] = {
        {"林玉", true},                    // one favourable, one neither
        {"玉海", true},                    // the favourable one second
        {"林海", true},                    // both favourable
        {"林乙", true},                    // the other in no element list
        {"海", true},                      // a one-character name of a favourable element
        {"林明", false},                   // an unfavourable character spoils a favourable one
        {"明林", false}, {"玉玉", false},  // none favourable
        {"玉乙", false}, {"玉", false},     {"鑫", false},
        {"", false},     {"林海玉", false},  // not a given name
    };
    for (const auto& c : cases)
        EXPECT_EQ(suitsChart(G(c.given), woodWater(), fake().lookups().element), c.suits)
            << c.given;
}

TEST(ChartRule, AppliedByTheGeneratorWithTheParentsOwnRestrictions) {
    NameLists lists;
    lists.boyOneChar = G("林|明|海|玉");
    lists.boyTwoChar = G("林海|海明|明林|林玉|玉玉|玉海|鑫林");
    lists.girlOneChar = lists.boyOneChar;
    lists.girlTwoChar = lists.boyTwoChar;
    RunControl control;
    control.seed = 1;
    const auto kept = [&](int length, const NameFilter& filter, std::optional<ChartRule> chart) {
        PickRequest r;
        r.surname = G("张");  // first tone: none of these names reads on one tone
        r.nameLength = length;
        r.limit = 100;
        r.filter = filter;
        r.chart = std::move(chart);
        std::set<std::string> got;
        for (const std::string& g : splitNames(pickNames(r, lists, control, fake().lookups())))
            got.insert(U(g));
        return got;
    };
    EXPECT_EQ(kept(1, {}, woodWater()), (std::set<std::string>{"林", "海"}));
    EXPECT_EQ(kept(2, {}, woodWater()), (std::set<std::string>{"林海", "林玉", "玉海"}));
    // The element boxes still restrict on their own: the first character 土.
    NameFilter earth;
    earth.secondElements = G("土");
    EXPECT_EQ(kept(2, earth, woodWater()), (std::set<std::string>{"玉海"}));
    // No chart, no chart restriction.
    EXPECT_EQ(kept(2, earth, std::nullopt), (std::set<std::string>{"玉玉", "玉海"}));
}

TEST(ChartRule, OfTheBirthChart) {
    const ChartRule rule = chartRuleOf("2014", "7", "8", "9");
    ASSERT_FALSE(rule.empty());
    ASSERT_FALSE(rule.unfavourable.empty());
    // Never both favoured and avoided.
    for (std::size_t i = 0; i < rule.favourable.size(); i += 2)
        EXPECT_FALSE(gbk::contains(rule.unfavourable, rule.favourable.substr(i, 2)))
            << U(rule.favourable) << " / " << U(rule.unfavourable);
    // No pillars (an impossible date): no rule.
    EXPECT_TRUE(chartRuleOf("2014", "2", "30", "9").empty());
    EXPECT_TRUE(chartRuleOf(ChartDate{}).empty());
}

TEST(ChartDate, TheBirthdayByItsKind) {
    const BirthdayKind lunar = birthdayKindOf(G("农历"));
    EXPECT_EQ(lunar, BirthdayKind::Lunar);
    EXPECT_EQ(birthdayKindOf(G("预产期")), BirthdayKind::Solar);
    EXPECT_EQ(birthdayKindOf(G("公历")), BirthdayKind::Solar);
    EXPECT_EQ(birthdayKindOf(G("未知")), BirthdayKind::Unknown);

    const struct {
        BirthdayKind kind;
        const char *year, *month, *day, *hour;
        bool leap;
        ChartDate want;  // year 0: no chart date
    } cases[] = {
        // 农历 2023 三月初三 is 2023-04-22; the hour stays.
        {BirthdayKind::Lunar, "2023", "3", "3", "3", false, {2023, 4, 22, 3}},
        // 2023 has a leap second month: 闰二月初一 is 2023-03-22, a month
        // after 二月初一 (2023-02-20).
        {BirthdayKind::Lunar, "2023", "2", "1", "0", true, {2023, 3, 22, 0}},
        {BirthdayKind::Lunar, "2023", "2", "1", "0", false, {2023, 2, 20, 0}},
        // 腊月三十 of lunar 2023 falls in the next Gregorian year.
        {BirthdayKind::Lunar, "2023", "12", "30", "23", false, {2024, 2, 9, 23}},
        {BirthdayKind::Lunar, "2023", "3", "1", "0", true, {}},    // no leap third month
        {BirthdayKind::Lunar, "2023", "3", "30", "0", false, {}},  // 三月 has 29 days
        {BirthdayKind::Solar, "2023", "3", "3", "3", false, {2023, 3, 3, 3}},
        {BirthdayKind::Solar, "2024", "2", "29", "1", false, {2024, 2, 29, 1}},
        {BirthdayKind::Solar, "2023", "2", "29", "1", false, {}},
        {BirthdayKind::Solar, "2023", "3", "3", "24", false, {}},
        {BirthdayKind::Solar, "", "3", "3", "3", false, {}},
        {BirthdayKind::Unknown, "2023", "3", "3", "3", false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chartDateOf(c.kind, c.year, c.month, c.day, c.hour, c.leap), c.want)
            << c.year << "-" << c.month << "-" << c.day << (c.leap ? " leap" : "");
    EXPECT_EQ(ChartDate({2023, 4, 22, 3}).texts(),
              (std::array<std::string, 4>{"2023", "4", "22", "3"}));
    EXPECT_EQ(ChartDate{}.texts(), (std::array<std::string, 4>{}));
}

// langhe-cli generate --chart keeps exactly the names that suit the chart.
TEST(ChartRule, GenerateByTheChart) {
    // Every pair of one character of each element (金 鑫, 木 林, 水 江, 火 炎,
    // 土 坤), so that whatever the chart, some names suit it and some do not.
    // None is of the third tone, the tone of 李: no name reads on one tone.
    const std::vector<std::string> chars = {"鑫", "林", "江", "炎", "坤"};
    std::string list;
    for (const std::string& a : chars)
        for (const std::string& b : chars) list += a + b + "|";
    const std::string names = (std::filesystem::temp_directory_path() /
                               ("langhe-chart-rule-" + std::to_string(::getpid()) + ".txt"))
                                  .string();
    std::ofstream(names) << list;
    const ChartRule rule = chartRuleOf("2014", "7", "8", "9");
    std::multiset<std::string> expected;
    for (const std::string& a : chars)
        for (const std::string& b : chars)
            if (suitsChart(G(a + b), rule) && names::acceptableGivenName(G("李"), G(a + b)))
                expected.insert("李" + a + b);
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), chars.size() * chars.size());

    int status = -1;
    const std::string out =
        test::run(std::string(LANGHE_CLI) + " generate --surname 李 --sex 1 --length 2 --names " +
                      names + " --limit 100 --chart 2014 7 8 9",
                  &status);
    EXPECT_EQ(status, 0);
    std::multiset<std::string> kept;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        kept.insert(out.substr(at, end - at));
    EXPECT_EQ(kept, expected);
    // A chart without pillars cannot be followed: a usage error.
    test::run(std::string(LANGHE_CLI) + " generate --surname 李 --sex 1 --length 2 --names " +
                  names + " --chart 2014 2 30 9 2>/dev/null",
              &status);
    EXPECT_EQ(status, 2);
    std::filesystem::remove(names);
}
