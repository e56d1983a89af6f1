#include "naming/nicknames.h"

#include <gtest/gtest.h>

#include "chars/lookup.h"
#include "eval/number_tables.h"
#include "test_util.h"

using namespace langhe;
using namespace langhe::naming;
using langhe::test::G;
using langhe::test::U;

TEST(Nicknames, Shapes) {
    using S = NicknameShape;
    struct Case {
        const char* nick;
        bool all, aa, xiaoA, aEr;
    } cases[] = {
        {"宝宝", true, true, false, false},   {"宝贝", true, false, false, false},
        {"宝宝儿", true, false, false, true}, {"小米", true, false, true, false},
        {"小宝贝", true, false, true, false}, {"宝儿", true, false, false, true},
        {"小宝儿", true, false, true, true},  {" 乐乐 ", true, true, false, false},
        {"   ", false, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string n = G(c.nick);
        EXPECT_EQ(nicknameQualifies(n, S::All), c.all) << c.nick;
        EXPECT_EQ(nicknameQualifies(n, S::AA), c.aa) << c.nick;
        EXPECT_EQ(nicknameQualifies(n, S::XiaoA), c.xiaoA) << c.nick;
        EXPECT_EQ(nicknameQualifies(n, S::AEr), c.aEr) << c.nick;
    }
}

TEST(Nicknames, PickKeepsTrimmedShapesUpToTheLimit) {
    const std::string list = G("宝宝| 乐乐 |小米||宝贝|豆豆|小宝儿|");
    RunControl control;
    control.seed = 11;
    const std::string aa = pickNicknames(list, NicknameShape::AA, 10, control);
    EXPECT_EQ(aa.size(), 3 * 5u);  // three names of 4 bytes, each followed by "|"
    for (const char* n : {"宝宝|", "乐乐|", "豆豆|"})
        EXPECT_NE(aa.find(G(n)), std::string::npos) << n;
    EXPECT_EQ(pickNicknames(list, NicknameShape::All, 2, control).size(), 2 * 5u);

    // Reshuffled at every run.
    std::string many;
    for (int i = 0; i < 100; ++i) many += G("小") + std::to_string(i) + "|";
    EXPECT_NE(pickNicknames(many, NicknameShape::XiaoA, 100),
              pickNicknames(many, NicknameShape::XiaoA, 100));
}

TEST(Nicknames, StrokeTextShapes) {
    const std::string bao = G("宝"), bei = G("贝"), er = G("儿");
    const std::string b = std::to_string(StrokeCount(bao));
    EXPECT_EQ(strokeText(bao, ""), b + ",0");
    EXPECT_EQ(strokeText(bao, bei), b + "," + std::to_string(StrokeCount(bei)));
    EXPECT_EQ(strokeText(bao, bei + er),
              b + "," + std::to_string(StrokeCount(bei)) + "," + std::to_string(StrokeCount(er)));
    EXPECT_EQ(strokeText(bao, bei + er + er), "");
    EXPECT_EQ(strokeText("", bei), "");
}

TEST(Nicknames, RowsCarryStrokesAndTheMeaningOfTheirSum) {
    const auto rows = nicknameRows(G("小宝贝|宝|小宝贝儿|"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].position, 1);
    EXPECT_EQ(rows[0].pinyin, PinyinOf(G("小宝贝")));
    const int sum = StrokeCount(G("小")) + StrokeCount(G("宝")) + StrokeCount(G("贝"));
    ASSERT_GT(sum, 0);
    EXPECT_EQ(rows[0].meaning, std::string(NumberMeaning(sum, 5)));
    EXPECT_FALSE(rows[0].meaning.empty());
    EXPECT_EQ(rows[1].strokes, std::to_string(StrokeCount(G("宝"))) + ",0");
    EXPECT_EQ(rows[2].strokes, "");  // four characters
    EXPECT_EQ(rows[2].meaning, "");

    EXPECT_EQ(meaningOfStrokes("0,0"), "");
    EXPECT_EQ(meaningOfStrokes("80,2"), "");
    EXPECT_EQ(meaningOfStrokes("80,1"), std::string(NumberMeaning(81, 5)));
    EXPECT_EQ(meaningOfStrokes("-3,5"), std::string(NumberMeaning(5, 5)));
    EXPECT_EQ(U(balloonText(G("大吉。安康。"))), "大吉.<br>安康.<br>");
}
