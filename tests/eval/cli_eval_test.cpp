// Smoke tests of the evaluation commands of langhe-cli: each runs, prints what
// the core computes, and rejects wrong arguments with the usage status.
#include <gtest/gtest.h>

#include "eval/report.h"
#include "interp/interpretation.h"
#include "interp/star_sign.h"
#include "test_util.h"

using langhe::test::G;
using langhe::test::run;
using langhe::test::U;

namespace {

std::string lines(const langhe::RichText& text) {
    std::string out;
    for (const auto& l : text) out += U(l.text) + "\n";
    return out;
}

}  // namespace

TEST(CliEval, ScoreShowsWhatIsScored) {
    const std::string cli = LANGHE_CLI;
    int status = -1;
    EXPECT_EQ(run(cli + " score 李 明", &status),
              "天格 8 吉\n人格 15 吉\n地格 9 凶\n总格 15 吉\n外格 2 凶\n"
              "三才 金土水 半吉\n关系 其他\n得分 19 + 45 + 22 = 86\n");
    EXPECT_EQ(status, 0);
    // 鑫 24, 麟 23, 灏 25, 露 20: total 92 is scored as 12 (凶, 3 points) and
    // says so; 47, 48, 45 and 45 are 吉: 2 + 7 + 7 + 3 + 2 = 21.
    const std::string big = run(cli + " score 鑫麟 灏露", &status);
    EXPECT_NE(big.find("总格 92 凶 (计为 12)\n"), std::string::npos) << big;
    EXPECT_NE(big.find("外格 45 吉\n"), std::string::npos) << big;
    EXPECT_NE(big.find("得分 21 + "), std::string::npos) << big;
    const std::string tooLong = run(cli + " score 欧阳王 浩然");
    EXPECT_NE(tooLong.find("天格 0 凶 (计为凶)\n"), std::string::npos) << tooLong;
    EXPECT_NE(run(cli + " score 鑫麟 灏露 --json")
                  .find("\"fortunes\":{\"heaven\":\"吉\",\"person\":\"吉\",\"earth\":\"吉\","
                        "\"total\":\"凶\",\"outer\":\"吉\"},\"scoredAs\":{\"heaven\":47,"
                        "\"person\":48,\"earth\":45,\"total\":12,\"outer\":45}"),
              std::string::npos);
    run(cli + " score 李 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
}

TEST(CliEval, ReportStarSignAndInterpretPrintTheCoreLines) {
    const std::string cli = LANGHE_CLI;
    int status = -1;
    EXPECT_EQ(run(cli + " report 王 浩然 --month 8 --day 23", &status),
              lines(langhe::WriteNameReport(G("王"), G("浩然"), 8, 23)));
    EXPECT_EQ(status, 0);
    const std::string json = run(cli + " report 李 明 --json");
    EXPECT_EQ(json.rfind("{\"lines\":[{\"text\":\"五格的解析(8,15,9,15,2)：\",\"colour\":\"#", 0),
              0u)
        << json;

    EXPECT_EQ(run(cli + " starsign 8 23", &status),
              U(langhe::StarSignName(8, 23)) + "\n" + U(langhe::StarSignText(8, 23)) + "\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run(cli + " starsign 2 30"), "\n日期有错误\n");
    EXPECT_NE(run(cli + " starsign 8 23 --json").find("\"sign\":"), std::string::npos);

    EXPECT_EQ(run(cli + " interpret love 8 23", &status),
              lines(langhe::InterpretationLines(langhe::Topic::Love, 8, 23)));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run(cli + " interpret traits 1 20"),
              lines(langhe::InterpretationLines(langhe::Topic::Traits, 1, 20)));

    for (const char* wrong : {" report 李", " starsign 8", " starsign x 1", " interpret foo 1 1",
                              " interpret love 8"}) {
        run(cli + wrong + " 2>/dev/null", &status);
        EXPECT_EQ(status, 2) << wrong;
    }
}
