#include "interp/star_sign.h"

#include <gtest/gtest.h>

#include <set>

#include "interp/interpretation.h"
#include "interp/star_sign_picture.h"
#include "test_util.h"

using namespace langhe;
using langhe::test::U;

TEST(StarSign, RangeEdges) {
    const struct {
        int month, day;
        const char* name;
    } cases[] = {
        {1, 19, "摩  羯  座"},
        {1, 20, "水  瓶  座"},
        {2, 18, "水  瓶  座"},
        {2, 19, "双  鱼  座"},
        {6, 21, "双  子  座"},
        {6, 22, "巨  蟹  座"},
        {11, 21, "天  蝎  座"},
        {11, 22, "射  手  座"},
        {12, 21, "射  手  座"},
        {12, 22, "摩  羯  座"},
        {2, 29, "双  鱼  座"},
        {9, 25, "天  枰  座"},
        {8, 22, "狮  子  座"},
        {8, 23, "处  女  座"},
        {0, 0, ""},
        {2, 30, ""},
        {2, 31, ""},
        {4, 31, ""},
        {6, 31, ""},
        {9, 31, ""},
        {11, 31, ""},
        {13, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(StarSignName(c.month, c.day)), c.name) << c.month << "-" << c.day;
    EXPECT_EQ(StarSignName(1, 20).size(), 10u);
}

TEST(StarSign, TextsPerSignAndErrors) {
    EXPECT_EQ(U(StarSignText(4, 31)), "日期有错误");
    EXPECT_EQ(StarSignText(0, 0), "");
    std::set<std::string> texts;
    const int firstDays[12][2] = {{1, 20}, {2, 19}, {3, 21}, {4, 20},  {5, 21},  {6, 22},
                                  {7, 23}, {8, 23}, {9, 23}, {10, 23}, {11, 22}, {12, 22}};
    for (const auto& d : firstDays) {
        const std::string t = StarSignText(d[0], d[1]);
        EXPECT_GT(t.size(), 100u) << d[0];
        texts.insert(t);
    }
    EXPECT_EQ(texts.size(), 12u);
}

TEST(Interpretation, HeadingsAndTextsBySignAndTopic) {
    RichText r = InterpretationLines(Topic::Personality, 8, 23);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(U(r[0].text), "处  女  座个性的解析：");
    EXPECT_EQ(r[0].colour, rgb(255, 128, 0));
    EXPECT_EQ(r[1].colour, rgb(96, 96, 96));
    EXPECT_FALSE(r[1].text.empty());
    EXPECT_EQ(U(InterpretationLines(Topic::Personality, 8, 22)[0].text), "狮  子  座个性的解析：");
    EXPECT_EQ(U(InterpretationLines(Topic::Career, 7, 1)[0].text), "巨  蟹  座的解析：");
    EXPECT_EQ(InterpretationText(Topic::Love, 2, 29), InterpretationText(Topic::Love, 3, 1));

    r = InterpretationLines(Topic::Love, 4, 31);
    EXPECT_EQ(U(r[0].text), "爱情的解析：");
    EXPECT_EQ(U(r[1].text), "日期有错误");
    r = InterpretationLines(Topic::Traits, 0, 0);
    EXPECT_EQ(U(r[0].text), "优缺点的解析：");
    EXPECT_EQ(r[1].text, "");

    // 48 distinct texts.
    std::set<std::string> all;
    for (int t = 0; t < 4; ++t)
        for (int m = 1; m <= 12; ++m) all.insert(InterpretationText(static_cast<Topic>(t), m, 10));
    EXPECT_EQ(all.size(), 48u);
}

TEST(StarSignPicture, OneJpegPerSignAndNoneForBadDays) {
    std::set<std::string_view> pictures;
    for (int m = 1; m <= 12; ++m) {
        const std::string_view p = StarSignPicture(m, 10);
        ASSERT_GT(p.size(), 1000u);
        EXPECT_EQ(p.substr(0, 2), "\xFF\xD8");  // JPEG start-of-image
        pictures.insert(p);
    }
    EXPECT_EQ(pictures.size(), 12u);
    EXPECT_EQ(StarSignPicture(1, 19), StarSignPicture(12, 31));
    EXPECT_TRUE(StarSignPicture(4, 31).empty());
    EXPECT_TRUE(StarSignPicture(0, 0).empty());
}
