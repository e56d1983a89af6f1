#include <gtest/gtest.h>

#include "test_util.h"

namespace {

using langhe::test::run;

const std::string cli = LANGHE_CLI;

TEST(CliCalendar, LunarAndTerms) {
    int status = -1;
    EXPECT_EQ(run(cli + " lunar 2014 10 24", &status), "甲午年 九月初一\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run(cli + " lunar 2014 10 24 --json"),
              "{\"year\":2014,\"month\":10,\"day\":24,\"lunarYear\":2014,\"lunarMonth\":9,"
              "\"lunarDay\":1,\"leapMonth\":true,\"text\":\"甲午年 九月初一\"}\n");
    EXPECT_EQ(run(cli + " lunar 1900 1 30", &status), "\n");  // before the table
    EXPECT_EQ(status, 0);

    const std::string terms = run(cli + " terms 2014", &status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(terms.size(), 24u * 15);
    EXPECT_EQ(terms.substr(2 * 15, 9), "02-04 06:");  // 立春 at 06:03
    EXPECT_NE(run(cli + " terms 2014 --json")
                  .find("{\"term\":24,\"name\":\"冬至\",\"instant\":\"12-22 07:"),
              std::string::npos);
}

TEST(CliCalendar, ChartLinesAndJson) {
    int status = -1;
    const std::string text = run(cli + " chart 2014 7 8 9", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text.substr(0, text.find("\n\n\n")),
              "公历：2014年7月8日9时(星期二)\n农历：甲午年 六月十二\n属相：马\n星座：巨  蟹  座\n"
              "四柱：甲午年 - 辛未月 - 庚辰日 - 辛巳时\n八字：甲午 辛未 庚辰 辛巳\n"
              "五行：木火 - 金土 - 金土 - 金火\n纳音：砂中金 - 路傍土 - 白蜡金 - 白蜡金");

    const std::string json = run(cli + " chart 2014 7 8 9 --json");
    for (const char* field :
         {"\"weekday\":\"星期二\"", "\"lunar\":\"甲午年 六月十二\"", "\"animal\":\"马\"",
          "\"starSign\":\"巨  蟹  座\"", "\"pillars\":[\"甲午\",\"辛未\",\"庚辰\",\"辛巳\"]",
          "\"elements\":[\"木\",\"火\",\"金\",\"土\",\"金\",\"土\",\"金\",\"火\"]",
          "\"nayin\":[\"砂中金\",\"路傍土\",\"白蜡金\",\"白蜡金\"]", "\"colour\":\"#008000\"",
          "\"colour\":\"#808080\""})
        EXPECT_NE(json.find(field), std::string::npos) << field;
}

TEST(CliCalendar, BatchWritesOneLinePerDate) {
    int status = -1;
    const std::string out =
        run("printf '2014 7 8 9\\n\\n1984 2 4 23\\n2014 2 30 9\\n' | " + cli + " chart --batch",
            &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(
        out,
        "甲午年 六月十二\t甲午\t辛未\t庚辰\t辛巳\t马\t砂中金\t路傍土\t白蜡金\t白蜡金\t巨  蟹  座\n"
        "甲子年 正月初三\t癸亥\t乙丑\t己巳\t甲子\t猪\t大海水\t海中金\t大林木\t海中金\t水  瓶  座\n"
        "\t\t\t\t\t\t\t\t\t\t\n");
}

TEST(CliCalendar, BadArgumentsExitWithTwo) {
    for (const char* args : {"lunar 2014 7", "lunar 2014 2 30", "lunar x 1 1", "terms 1879",
                             "terms 2080", "chart 2014 7 8", "chart 2014 7 8 9 --batch"}) {
        int status = -1;
        run(cli + " " + args + " 2>/dev/null </dev/null", &status);
        EXPECT_EQ(status, 2) << args;
    }
    int status = -1;
    run("echo '2014 7 8' | " + cli + " chart --batch 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
}

}  // namespace
