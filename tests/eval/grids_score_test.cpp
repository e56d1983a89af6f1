#include <gtest/gtest.h>

#include <random>

#include "chars/lookup.h"
#include "eval/evaluation_impl.h"
#include "eval/grids.h"
#include "eval/indexed_lookups.h"
#include "eval/number_tables.h"
#include "eval/relations.h"
#include "eval/score.h"
#include "test_util.h"

using namespace langhe;
using langhe::test::G;
using langhe::test::U;

TEST(FiveGrids, WorkedExamples) {
    struct Case {
        const char *surname, *given;
        int heaven, person, earth, total, outer;
    } cases[] = {
        {"张", "三", 12, 14, 4, 14, 2},       {"李", "明", 8, 15, 9, 15, 2},
        {"王", "浩然", 5, 15, 23, 27, 13},    {"欧阳", "浩", 32, 28, 12, 43, 16},
        {"欧阳", "浩然", 32, 28, 23, 55, 28}, {"王", "芳", 5, 14, 11, 14, 2},
    };
    for (const auto& c : cases) {
        const FiveGrids f = ComputeFiveGrids(G(c.surname), G(c.given));
        EXPECT_EQ(f.heaven, c.heaven) << c.surname << c.given;
        EXPECT_EQ(f.person, c.person) << c.surname << c.given;
        EXPECT_EQ(f.earth, c.earth) << c.surname << c.given;
        EXPECT_EQ(f.total, c.total) << c.surname << c.given;
        EXPECT_EQ(f.outer, c.outer) << c.surname << c.given;
        EXPECT_EQ(HeavenGrid(G(c.surname), G(c.given)), c.heaven);
        EXPECT_EQ(OuterGrid(G(c.surname), G(c.given)), c.outer);
    }
}

TEST(FiveGrids, PartsThatAreTooLongOrEmpty) {
    // 浩 11, 然 12, 张 11, 欧 15, 阳 17.
    struct Case {
        std::string surname, given;
        int heaven, person, earth, total, outer;
    } cases[] = {
        {G("欧阳王"), G("浩"), 0, 11, 12, 11, 1},  // surname too long counts 0
        {G("张"), G("浩然王"), 12, 11, 0, 11, 1},  // given name too long counts 0
        {G("欧阳王"), G("浩然王"), 0, 0, 0, 0, 1},
        {"", "", 1, 0, 1, 0, 1},            // 0 bytes: not the one-and-one case
        {G("张"), "", 12, 11, 1, 11, 1},    // 2 bytes in all
        {G("欧阳"), "", 32, 17, 1, 32, 2},  // four bytes in all count as 1 and 1
        {"ab", "cd", 1, 0, 1, 0, 2},        // so do four ASCII bytes
    };
    for (const auto& c : cases) {
        const FiveGrids f = ComputeFiveGrids(c.surname, c.given);
        const std::string shown = U(c.surname) + "/" + U(c.given);
        EXPECT_EQ(f.heaven, c.heaven) << shown;
        EXPECT_EQ(f.person, c.person) << shown;
        EXPECT_EQ(f.earth, c.earth) << shown;
        EXPECT_EQ(f.total, c.total) << shown;
        EXPECT_EQ(f.outer, c.outer) << shown;
    }
}

TEST(GridFortunePoints, HalfLuckyAndOutOfTableGrids) {
    // {heaven, person, earth, outer, total}: heaven and outer give 2/1/0,
    // the other three 7/6/3 for 吉/半吉/凶.
    struct Case {
        FiveGrids f;
        int points;
    } cases[] = {
        {{17, 18, 25, 30, 29}, 1 + 6 + 6 + 6 + 1},  // all 半吉
        {{51, 58, 71, 75, 73}, 1 + 6 + 6 + 6 + 1},  // all 半吉
        {{77, 78, 38, 39, 18}, 1 + 6 + 6 + 6 + 1},  // all 半吉
        {{1, 17, 2, 39, 38}, 2 + 6 + 3 + 1 + 6},
        {{18, 1, 17, 3, 4}, 1 + 7 + 6 + 2 + 3},
        {{2, 3, 4, 6, 5}, 0 + 7 + 3 + 2 + 7},
        {{81, 80, 29, 2, 25}, 2 + 3 + 6 + 0 + 6},
        // Beyond the table: 97 as 17, 98 as 18, 82 as 2, 161 as 1; 0 as 凶.
        {{97, 0, 82, 98, 161}, 1 + 3 + 3 + 1 + 7},
        {{-3, 178, 0, 0, 162}, 0 + 6 + 3 + 0 + 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::gridFortunePoints<detail::IndexedLookups>(c.f), c.points)
            << c.f.heaven << "," << c.f.person << "," << c.f.earth << "," << c.f.outer << ","
            << c.f.total;
    const std::pair<int, int> scored[] = {{1, 1},   {81, 81}, {82, 2}, {97, 17},
                                          {161, 1}, {162, 2}, {0, 0},  {-5, 0}};
    for (const auto& [n, as] : scored) EXPECT_EQ(ScoredNumber(n), as) << n;
    EXPECT_EQ(U(std::string(ScoringFortune(0))), "凶");
    EXPECT_EQ(U(std::string(ScoringFortune(97))), "半吉");
}

TEST(RelationPoints, OneRelationAndLongerNames) {
    // Stated elements: 鑫 金, 森 木, 浩 水, 焱 火, 垚 土; 杀 is in no list.
    struct Case {
        const char *surname, *given;
        int points;
    } cases[] = {
        {"鑫", "浩", 50},      // 金水 相生
        {"鑫", "鑫", 45},      // one 其他
        {"浩", "鑫", 45},      // 水金: the generating pair the wrong way is 其他
        {"鑫", "森", 38},      // 金木 相克
        {"鑫", "浩森", 50},    // 相生, 相生
        {"鑫", "浩浩", 45},    // 相生, 其他
        {"浩", "鑫浩", 45},    // 其他, 相生
        {"鑫", "鑫鑫", 40},    // 其他, 其他: a longer name of only 其他
        {"杀", "鑫鑫", 40},    // 空 is 其他 too
        {"鑫", "浩焱", 38},    // 相生, 相克: one 相克 costs all but 38
        {"森垚", "浩", 38},    // 相克 first
        {"浩森", "焱垚", 50},  // three 相生
        {"浩浩", "浩浩", 40},  // three 其他
        {"浩浩", "森浩", 45},  // 其他, 相生, 其他
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelationPoints(G(c.surname), G(c.given)), c.points) << c.surname << c.given;
}

TEST(NumberTables, FortunesAndElements) {
    EXPECT_EQ(U(std::string(NumberFortune(1))), "吉");
    EXPECT_EQ(U(std::string(NumberFortune(2))), "凶");
    EXPECT_EQ(U(std::string(NumberFortune(17))), "半吉");
    EXPECT_EQ(U(std::string(NumberFortune(81))), "吉");
    EXPECT_EQ(NumberFortune(0), "");
    EXPECT_EQ(NumberFortune(82), "");
    const std::pair<int, const char*> elements[] = {
        {5, "土"}, {10, "水"}, {12, "木"}, {28, "金"}, {43, "火"}, {9, "水"},  {1, "木"},
        {3, "火"}, {6, "土"},  {7, "金"},  {20, "水"}, {81, "木"}, {99, "水"}, {0, "水"}};
    for (const auto& [n, e] : elements) EXPECT_EQ(U(std::string(NumberElement(n))), e) << n;
    // The fortune list splits into exactly 81 items and agrees with the meaning table.
    int items = 0;
    for (std::string_view s = numberFortuneListText(); !s.empty();) {
        const auto bar = s.find('|');
        ASSERT_NE(bar, std::string_view::npos);
        s.remove_prefix(bar + 1);
        ++items;
    }
    EXPECT_EQ(items, 81);
    for (int n = 1; n <= 81; ++n) {
        EXPECT_EQ(NumberMeaning(n, 1), NumberFortune(n)) << n;
        EXPECT_EQ(U(std::string(NumberMeaning(n, 0))), "第" + std::to_string(n) + "数理");
        for (int k = 2; k <= 5; ++k) EXPECT_FALSE(NumberMeaning(n, k).empty()) << n << "/" << k;
    }
    EXPECT_EQ(U(std::string(NumberMeaning(1, 2))),
              "聪明、多学、成功、富贵、名誉、幸福、财帛、进田。");
}

TEST(ThreeTalentsTable, EveryKeyOnceAndMetalMetalFireMissing) {
    const char* order[] = {"木", "火", "土", "金", "水"};
    int rows = 0;
    for (auto a : order)
        for (auto b : order)
            for (auto c : order) {
                const std::string key = G(std::string(a) + b + c);
                const bool missing = std::string(a) + b + c == "金金火";
                EXPECT_EQ(ThreeTalentsLookup(key, 2).empty(), missing) << a << b << c;
                EXPECT_EQ(ThreeTalentsLookup(key, 1).empty(), missing) << a << b << c;
                rows += !missing;
            }
    EXPECT_EQ(rows, 124);
    EXPECT_EQ(U(std::string(ThreeTalentsLookup(G("木木木"), 1))),
              "成功顺调，希望达成，基础安定，能向上发展，家门昌隆，心身健全，保得长寿大吉的配置。数"
              "凶者则有仇害之虑");
    EXPECT_EQ(U(std::string(ThreeTalentsLookup(G("木木木"), 2))), "吉");
    EXPECT_EQ(ThreeTalentsLookup("", 1), "");
}

TEST(Relations, DirectedCyclesAndNameRelations) {
    EXPECT_EQ(U(std::string(ElementRelation(G("张"), G("伟")))), "相生");
    EXPECT_EQ(U(std::string(ElementRelation(G("张"), G("三")))), "相克");
    EXPECT_EQ(U(std::string(ElementRelation(G("李"), G("明")))), "其他");
    EXPECT_EQ(U(std::string(ElementRelation(G("杀"), G("明")))), "其他");
    EXPECT_EQ(U(ThreeTalents(G("王"), G("芳"))), "土火木");
    EXPECT_EQ(U(ThreeTalents(G("张"), G("伟"))), "木木木");
    EXPECT_EQ(NameRelations(G("王"), G("浩然")).size(), 2u);
    EXPECT_EQ(NameRelations(G("欧阳"), G("浩然")).size(), 3u);
    EXPECT_TRUE(NameRelations(G("欧阳王"), G("浩")).empty());
}

TEST(NameScore, WorkedExamples) {
    struct Case {
        const char *surname, *given;
        int grid, relation, talents, score;
    } cases[] = {
        {"张", "三", 9, 38, 22, 69},    {"张", "伟", 9, 50, 25, 84},
        {"李", "明", 19, 45, 22, 86},   {"王", "芳", 15, 45, 25, 85},
        {"王", "浩然", 21, 38, 25, 84}, {"欧阳", "浩", 13, 38, 15, 66},
    };
    for (const auto& c : cases) {
        const std::string s = G(c.surname), g = G(c.given);
        EXPECT_EQ(GridFortunePoints(s, g), c.grid) << c.surname << c.given;
        EXPECT_EQ(RelationPoints(s, g), c.relation) << c.surname << c.given;
        EXPECT_EQ(ThreeTalentsPoints(s, g), c.talents) << c.surname << c.given;
        EXPECT_EQ(NameScore(s, g), c.score) << c.surname << c.given;
    }
    EXPECT_EQ(RelationPoints(G("欧阳王"), G("浩")), 40);
}

// Finds a name whose three talents are 金金火 (heaven, person, earth ending in
// 7/8, 7/8, 3/4) and checks its 18 points.
TEST(NameScore, MissingThreeTalentsRowGivesEighteen) {
    std::string surname, given;
    for (int a = 0xB0; a < 0xD8 && surname.empty(); ++a)
        for (int b = 0xA1; b < 0xFF && surname.empty(); ++b) {
            const std::string s{static_cast<char>(a), static_cast<char>(b)};
            if ((StrokeCount(s) + 1) % 10 != 7) continue;
            for (int c = 0xB0; c < 0xD8 && surname.empty(); ++c)
                for (int d = 0xA1; d < 0xFF; ++d) {
                    const std::string g{static_cast<char>(c), static_cast<char>(d)};
                    if (StrokeCount(g) == 0 || (StrokeCount(s) + StrokeCount(g)) % 10 != 8 ||
                        (StrokeCount(g) + 1) % 10 != 3)
                        continue;
                    surname = s;
                    given = g;
                    break;
                }
        }
    ASSERT_FALSE(surname.empty());
    EXPECT_EQ(U(ThreeTalents(surname, given)), "金金火");
    EXPECT_EQ(ThreeTalentsPoints(surname, given), 18);
}

// For random names of one or two characters per part with grids in 1-81, the
// score lies in 62-100.
TEST(NameScore, RandomNamesStayInRange) {
    std::mt19937 rng(11);
    auto randomChar = [&rng] {
        return std::string{static_cast<char>(0xB0 + rng() % 0x28),
                           static_cast<char>(0xA1 + rng() % 0x5E)};
    };
    int checked = 0;
    while (checked < 5000) {
        const std::string s = rng() % 4 ? randomChar() : randomChar() + randomChar();
        const std::string g = rng() % 3 ? randomChar() + randomChar() : randomChar();
        const FiveGrids f = ComputeFiveGrids(s, g);
        const int grids[] = {f.heaven, f.person, f.earth, f.total, f.outer};
        bool inRange = true;
        for (int n : grids) inRange = inRange && n >= 1 && n <= 81;
        if (!inRange) continue;
        const int score = NameScore(s, g);
        EXPECT_GE(score, 62);
        EXPECT_LE(score, 100);
        ++checked;
    }
}

TEST(NameScore, AnyInputIsSafe) {
    const std::string inputs[] = {
        "", "a", "\xB0", G("欧阳浩然王"), std::string(100, '\xFE'), G("齉齉") + G("齉齉")};
    for (const auto& s : inputs)
        for (const auto& g : inputs) {
            const int score = NameScore(s, g);
            EXPECT_GE(score, 62) << s.size() << "/" << g.size();
            EXPECT_LE(score, 100);
        }
}
