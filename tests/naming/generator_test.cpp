#include "naming/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stop_token>

#include "fake_lookups.h"
#include "test_util.h"

using namespace langhe;
using namespace langhe::naming;
using langhe::test::FakeLookups;
using langhe::test::G;
using langhe::test::U;

namespace {

const std::map<std::string, test::FakeChar> kChars = {
    {"明", {8, "火", "ming"}}, {"华", {6, "水", "hua"}},  {"文", {4, "水", "wen"}},
    {"海", {10, "水", "hai"}}, {"玉", {5, "土", "yu"}},   {"潮", {15, "水", "chao"}},
    {"林", {8, "木", "lin"}},  {"鑫", {24, "金", "xin"}}, {"丁", {2, "火", "ding"}},
};

std::vector<std::string> utf8Names(const std::string& joined) {
    std::vector<std::string> out;
    for (const std::string& n : splitNames(joined)) out.push_back(U(n));
    return out;
}

std::multiset<std::string> bag(const std::vector<std::string>& v) {
    return {v.begin(), v.end()};
}

}  // namespace

TEST(Shuffle, EveryNonEmptyEntryOnceInSomeOrder) {
    const std::string list = G("明|华||文|明|海|");
    const std::string once = shuffleNames(list, 7);
    ASSERT_EQ(once.back(), '|');
    EXPECT_EQ(bag(utf8Names(once)), bag({"明", "华", "文", "明", "海"}));
    EXPECT_EQ(shuffleNames(list, 7), once);  // seeded: reproducible
    EXPECT_EQ(shuffleNames("", 7), "");

    // Clock-seeded shuffles of a long list differ from run to run.
    std::string many;
    for (int i = 0; i < 200; ++i) many += std::to_string(i) + "|";
    EXPECT_NE(shuffleNames(many), shuffleNames(many));
}

TEST(GivenNameChar, ByPositionOfTheTrimmedName) {
    struct Case {
        const char* given;
        int k;
        const char* want;
    } cases[] = {
        {"明华", 1, "明"}, {"明华", 2, "华"}, {" 明华 ", 2, "华"}, {"明", 1, "明"},
        {"明", 2, ""},     {"", 1, ""},       {"   ", 1, ""},      {"明华海", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(std::string(givenNameChar(G(c.given), c.k))), c.want)
            << c.given << " k=" << c.k;
}

TEST(Predicates, FollowTheRestrictionRules) {
    FakeLookups fake(kChars);
    const CharLookups& l = fake.lookups();
    // Pinyin: trimmed comparison; a set restriction needs a non-empty name.
    EXPECT_TRUE(matchesPinyin(G("明华"), "", "", l));
    EXPECT_TRUE(matchesPinyin(G("明华"), " ming ", "", l));
    EXPECT_TRUE(matchesPinyin(G("明华"), "", "hua", l));
    EXPECT_TRUE(matchesPinyin(G("明华"), "ming", "hua", l));
    EXPECT_FALSE(matchesPinyin(G("明华"), "ming", "wen", l));
    EXPECT_FALSE(matchesPinyin(G("明"), "", "hua", l));
    EXPECT_FALSE(matchesPinyin("", "ming", "", l));

    // Stroke range: modern counts, inclusive bounds, both characters.
    EXPECT_TRUE(matchesStrokeRange(G("玉潮"), 5, 15, l));
    EXPECT_FALSE(matchesStrokeRange(G("文海"), 5, 15, l));
    EXPECT_FALSE(matchesStrokeRange(G("海鑫"), 5, 15, l));
    EXPECT_TRUE(matchesStrokeRange(G("海"), 5, 15, l));
    EXPECT_TRUE(matchesStrokeRange(G("鑫"), 0, -3, l));
    EXPECT_TRUE(matchesStrokeRange(G("丁"), 0, 15, l));
    EXPECT_FALSE(matchesStrokeRange(G("丁"), 3, 0, l));
    EXPECT_TRUE(matchesStrokeRange("", 0, 0, l));
    EXPECT_FALSE(matchesStrokeRange("", 0, 15, l));
    EXPECT_FALSE(matchesStrokeRange(G("明口"), 1, 0, l));  // unknown character: 0 strokes

    // Elements: the allowed text must hold the character's element.
    EXPECT_TRUE(matchesElements(G("海鑫"), G("木水"), "", l));
    EXPECT_TRUE(matchesElements(G("林明"), G("木水"), "", l));
    EXPECT_FALSE(matchesElements(G("明海"), G("木水"), "", l));
    EXPECT_TRUE(matchesElements(G("明海"), "", G("水"), l));
    EXPECT_FALSE(matchesElements(G("明"), "", G("水火"), l));
    EXPECT_FALSE(matchesElements(G("明海"), G("火"), G("金"), l));

    // Fixed character: both sides trimmed; two characters match nothing.
    EXPECT_TRUE(matchesFixedChar(G("明华"), G(" 明 "), ""));
    EXPECT_TRUE(matchesFixedChar(G("明华"), "", G("华")));
    EXPECT_FALSE(matchesFixedChar(G("明华"), G("明华"), ""));
    EXPECT_FALSE(matchesFixedChar(G("明"), "", G("明")));
    EXPECT_FALSE(matchesFixedChar("", G("明"), ""));
}

class PickNamesTest : public ::testing::Test {
  protected:
    PickNamesTest() : fake_(kChars, {{"明华", 90}, {"明海", 89}, {"林", 95}, {"文海", 100}}) {
        lists_.boyOneChar = G("明|林|鑫");
        lists_.girlOneChar = G("华|文");
        lists_.boyTwoChar = G("明华|明海|文海|玉潮|明华");
        lists_.girlTwoChar = G("华文|海林");
    }
    std::vector<std::string> pick(PickRequest r, const RunControl& c = {}) {
        RunControl control = c;
        if (!control.seed) control.seed = 1;
        return utf8Names(pickNames(r, lists_, control, fake_.lookups()));
    }
    PickRequest request(int sex, int length, int limit = 100) {
        PickRequest r;
        r.surname = G("李");
        r.sex = sex;
        r.nameLength = length;
        r.limit = limit;
        return r;
    }

    FakeLookups fake_;
    NameLists lists_;
};

TEST_F(PickNamesTest, ListChosenBySexAndLength) {
    EXPECT_EQ(bag(pick(request(1, 1))), bag({"明", "林", "鑫"}));
    EXPECT_EQ(bag(pick(request(2, 1))), bag({"华", "文"}));
    EXPECT_EQ(bag(pick(request(3, 1))), bag({"华", "文"}));
    EXPECT_EQ(bag(pick(request(1, 5))), bag({"明华", "明海", "文海", "玉潮", "明华"}));
    EXPECT_EQ(bag(pick(request(9, 2))), bag({"华文", "海林"}));
    EXPECT_TRUE(pick(request(0, 1)).empty());
    EXPECT_TRUE(pick(request(1, -1)).empty());
}

TEST_F(PickNamesTest, ThirdPinyinWithOneCharacterNamesKeepsNothing) {
    PickRequest r = request(1, 1);
    r.filter.thirdPinyin = "ming";
    EXPECT_TRUE(pick(r).empty());
}

TEST_F(PickNamesTest, HighScoreKeepsNinetyAndScoresOnlyFilteredNames) {
    PickRequest r = request(1, 2);
    r.highScore = true;
    r.filter.secondFixed = G("明");
    EXPECT_EQ(pick(r), (std::vector<std::string>{"明华", "明华"}));  // 89 dropped
    EXPECT_EQ(bag(fake_.scored()), bag({"明华", "明海", "明华"}));
}

TEST_F(PickNamesTest, StopsAtTheLimitAndReportsProgress) {
    std::vector<std::tuple<ProgressStep, int, int>> steps;
    RunControl control;
    control.progress = [&](ProgressStep s, int pos, int max) { steps.emplace_back(s, pos, max); };
    EXPECT_EQ(pick(request(1, 2, 3), control).size(), 3u);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), std::make_tuple(ProgressStep::Start, 0, 3));
    EXPECT_EQ(steps.back(), std::make_tuple(ProgressStep::Finish, 3, 3));
    std::vector<int> positions;
    for (const auto& [s, pos, max] : steps)
        if (s == ProgressStep::Advance) positions.push_back(pos);
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));

    // A run that keeps fewer still finishes the bar at the limit.
    steps.clear();
    PickRequest none = request(1, 2, 50);
    none.filter.secondPinyin = "zzz";
    EXPECT_TRUE(pick(none, control).empty());
    EXPECT_EQ(steps.back(), std::make_tuple(ProgressStep::Finish, 50, 50));
}

TEST_F(PickNamesTest, AStoppedRunEndsEarly) {
    std::stop_source source;
    RunControl control;
    control.stop = source.get_token();
    control.progress = [&](ProgressStep s, int pos, int) {
        if (s == ProgressStep::Advance && pos == 2) source.request_stop();
    };
    EXPECT_EQ(pick(request(1, 2), control).size(), 2u);
}

TEST(ResultGrid, SixColumnsRowMajor) {
    std::vector<std::string> names;
    for (int i = 0; i < 13; ++i) names.push_back(std::to_string(i));
    const auto grid = resultGrid("S", names);
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[0][0], "S0");
    EXPECT_EQ(grid[1][5], "S11");
    EXPECT_EQ(grid[2][0], "S12");
    EXPECT_EQ(grid[2][1], "");
    EXPECT_TRUE(resultGrid("S", {}).empty());
    EXPECT_EQ(resultGrid("S", {"a", "b"}).size(), 1u);
}
