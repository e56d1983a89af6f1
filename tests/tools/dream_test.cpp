#include "tools/dream.h"

#include <gtest/gtest.h>

#include "test_util.h"

using namespace langhe;
using langhe::test::G;

TEST(Dream, EncodeKeywordKeepsOnlyAsciiLettersAndDigits) {
    struct Case {
        const char* keyword;
        const char* encoded;
    } cases[] = {
        {"牙齿", "%D1%C0%B3%DD"},
        {"牙齿、拔牙", "%D1%C0%B3%DD%A1%A2%B0%CE%D1%C0"},
        {"a b", "a%20b"},
        {"Az09", "Az09"},
        {"-_.~/?&=%", "%2D%5F%2E%7E%2F%3F%26%3D%25"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeKeyword(G(c.keyword)), c.encoded) << c.keyword;
}

TEST(Dream, SearchAddressReplacesEveryPlaceholder) {
    EXPECT_EQ(dreamSearchAddress(G("http://s/d?kw={关键词}&again={关键词}"), G("猫")),
              "http://s/d?kw=%C3%A8&again=%C3%A8");
    EXPECT_EQ(dreamSearchAddress("http://s/none", G("猫")), "http://s/none");
    EXPECT_EQ(dreamSearchAddress("", G("猫")), "");
}

TEST(Dream, NotFoundWinsOverTheInterpretationMarker) {
    struct Case {
        const char* page;
        DreamOutcome outcome;
    } cases[] = {
        {"<h1>周公解梦：梦见猫</h1>", DreamOutcome::Found},
        {"没有找到相关解梦内容", DreamOutcome::NotFound},
        {"周公解梦 没有找到相关解梦内容", DreamOutcome::NotFound},
        {"", DreamOutcome::NoAnswer},
        {"<html>502 Bad Gateway</html>", DreamOutcome::NoAnswer},
    };
    for (const Case& c : cases) EXPECT_EQ(decideDreamPage(G(c.page)), c.outcome) << c.page;
}

TEST(Dream, KeywordTreeHasNineCategoriesWithTheirItemCounts) {
    const auto& categories = dreamCategories();
    const std::pair<const char*, std::size_t> expected[] = {
        {"人物", 35},   {"情爱", 14}, {"生活", 94}, {"物品", 36}, {"身体", 25},
        {"动植物", 39}, {"鬼神", 19}, {"建筑", 18}, {"自然", 28}};
    ASSERT_EQ(categories.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(categories[i].name, G(expected[i].first));
        EXPECT_EQ(categories[i].items.size(), expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(categories[4].items[2], G("牙齿、拔牙"));
    int schools = 0;
    for (const auto& c : categories)
        for (const auto& item : c.items) schools += item == G("学校");
    EXPECT_EQ(schools, 3) << "repeated keywords stay repeated";
}
