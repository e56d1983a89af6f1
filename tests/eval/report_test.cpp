#include "eval/report.h"

#include <gtest/gtest.h>

#include "eval/grids.h"
#include "eval/number_tables.h"
#include "interp/star_sign.h"
#include "test_util.h"

using namespace langhe;
using langhe::test::G;
using langhe::test::U;

TEST(CharacterTable, RowsForTwoCharacterGivenNameAndRedScore) {
    const CharacterTable t = FillCharacterTable(G("王"), G("浩然"));
    EXPECT_EQ(U(t.cells[0][1]), "繁体");
    EXPECT_EQ(U(t.cells[0][5]), "评分");
    EXPECT_EQ(U(t.cells[1][0]), "王");
    EXPECT_EQ(U(t.cells[2][0]), "浩");
    EXPECT_EQ(U(t.cells[3][0]), "然");
    EXPECT_EQ(t.cells[2][3], "11");
    EXPECT_EQ(U(t.cells[2][4]), "水");
    EXPECT_EQ(U(t.cells[1][5]), "84分");
    EXPECT_EQ(t.cells[2][5], "");

    const CharacterTable one = FillCharacterTable(G("张"), G("伟"));
    EXPECT_EQ(U(one.cells[1][1]), "張");
    EXPECT_EQ(one.cells[1][2], "zhang");
    EXPECT_EQ(one.cells[3][0], "");
    EXPECT_EQ(one.cells[3][3], "");  // row 3 stays empty for a one-character given name
}

TEST(NameReport, LiMingWithoutBirthDate) {
    const RichText r = WriteNameReport(G("李"), G("明"), 0, 0);
    ASSERT_EQ(r.size(), 1u + 5 * 6 + 1 + 3 + 1 + 1);
    EXPECT_EQ(U(r[0].text), "五格的解析(8,15,9,15,2)：");
    EXPECT_EQ(r[0].colour, kHeadingColour);
    EXPECT_EQ(U(r[1].text),
              "「李明」姓名天格剖象信息  (天格数是先祖遗传下来的，其数理对人的影响不大)");
    EXPECT_EQ(r[1].colour, kGridHeadingColour);
    EXPECT_EQ(U(r[7].text),
              "「李明」姓名人格剖象信息  (人格数又称主运,是整个姓名的中心点，影响人一生的命运)");
    EXPECT_EQ(U(r[2].text), "凶吉：吉");  // heaven 8
    EXPECT_EQ(r[2].colour, kContentColour);
    EXPECT_EQ(r[3].text, G("基业：") + std::string(NumberMeaning(8, 2)));
    EXPECT_EQ(r[31].text, "");
    EXPECT_EQ(U(r[32].text), "三才的解析(金土水)");
    EXPECT_EQ(r[33].text, G("解释：") + std::string(ThreeTalentsLookup(G("金土水"), 1)));
    EXPECT_EQ(U(r[34].text), "凶吉：半吉");
    EXPECT_EQ(r[35].text, "");
    EXPECT_EQ(U(r[36].text), "(内容仅供参考,切勿影响正常生活!)");
    for (const auto& line : r) EXPECT_NE(U(line.text), "星座解析：");
}

TEST(NameReport, StarSignBlockWithABirthDate) {
    const RichText r = WriteNameReport(G("李"), G("明"), 8, 23);
    ASSERT_EQ(r.size(), 37u + 3);
    EXPECT_EQ(U(r[36].text), "星座解析：");
    EXPECT_EQ(r[36].colour, kHeadingColour);
    EXPECT_EQ(r[37].text, StarSignText(8, 23));
    EXPECT_FALSE(r[37].text.empty());
    EXPECT_EQ(r[38].text, "");
    EXPECT_EQ(U(r[39].text), "(内容仅供参考,切勿影响正常生活!)");
    // An impossible day still prints the block, with the date error as its text.
    EXPECT_EQ(U(WriteNameReport(G("李"), G("明"), 4, 31)[37].text), "日期有错误");
}

TEST(NameReport, GridsOutsideTheTableNeverReadOutOfBounds) {
    EXPECT_EQ(reportRowOf(0), 0);
    EXPECT_EQ(reportRowOf(81), 81);
    EXPECT_EQ(reportRowOf(82), 2);
    EXPECT_EQ(reportRowOf(161), 1);
    const RichText r = WriteNameReport(G("欧阳王"), G("浩然"), 0, 0);
    EXPECT_EQ(U(r[2].text), "凶吉：");  // heaven 0 has no row
    // 鑫 24, 麟 23, 灏 25, 露 20: total 92 reads the row of 12, the others
    // (47, 48, 45, 45) their own.
    const RichText big = WriteNameReport(G("鑫麟"), G("灏露"), 1, 1);
    ASSERT_EQ(big.size(), 40u);
    EXPECT_EQ(U(big[0].text), "五格的解析(47,48,45,92,45)：");
    const int rows[] = {47, 48, 45, 12, 45};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(big[1 + 6 * i + 1].text, G("凶吉：") + std::string(NumberFortune(rows[i]))) << i;
        EXPECT_EQ(big[1 + 6 * i + 2].text, G("基业：") + std::string(NumberMeaning(rows[i], 2)))
            << i;
    }
}
