#include <gtest/gtest.h>

#include <string>

#include "test_util.h"

namespace {

using langhe::test::run;

const std::string cli = LANGHE_CLI;

// The analysis of 2014-07-08 9 o'clock (worked out in chart_analysis_test.cpp).
const std::string kExplanation =
    "日主庚金生于未月土旺之时，月令生扶日主，得令；金、土扶身共61分，水、木、火克泄耗共39分，"
    "故日主偏强，宜以局中较弱的水、木抑其过旺，是为喜用神。";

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
              "五行：木火 - 金土 - 金土 - 金火\n纳音：砂中金 - 路傍土 - 白蜡金 - 白蜡金\n"
              "五行个数：金3 木1 水0 火2 土2\n五行权重：金3.3 木1.4 水0.1 火1.6 土1.6\n"
              "五行缺：水\n日主：庚金\n强弱：偏强\n喜用神：水 木\n分析：" +
                  kExplanation);

    const std::string json = run(cli + " chart 2014 7 8 9 --json");
    for (const char* field :
         {"\"weekday\":\"星期二\"", "\"lunar\":\"甲午年 六月十二\"", "\"animal\":\"马\"",
          "\"starSign\":\"巨  蟹  座\"", "\"pillars\":[\"甲午\",\"辛未\",\"庚辰\",\"辛巳\"]",
          "\"elements\":[\"木\",\"火\",\"金\",\"土\",\"金\",\"土\",\"金\",\"火\"]",
          "\"nayin\":[\"砂中金\",\"路傍土\",\"白蜡金\",\"白蜡金\"]", "\"colour\":\"#008000\"",
          "\"colour\":\"#808080\""})
        EXPECT_NE(json.find(field), std::string::npos) << field;
    EXPECT_NE(json.find("\"analysis\":{\"counts\":{\"金\":3,\"木\":1,\"水\":0,\"火\":2,\"土\":2},"
                        "\"weighted\":{\"金\":3.3,\"木\":1.4,\"水\":0.1,\"火\":1.6,\"土\":1.6},"
                        "\"missing\":[\"水\"],\"dayMaster\":\"庚\",\"dayMasterElement\":\"金\","
                        "\"strength\":\"偏强\",\"favourable\":[\"水\",\"木\"],\"explanation\":\"" +
                        kExplanation + "\"}"),
              std::string::npos)
        << json;

    // An impossible date: the failure instant's chart and an empty analysis.
    const std::string bad = run(cli + " chart 2014 2 30 9 --json");
    EXPECT_NE(bad.find("\"instant\":\"0100-01-01 00:00:00\""), std::string::npos);
    EXPECT_NE(
        bad.find("\"analysis\":{\"counts\":{\"金\":0,\"木\":0,\"水\":0,\"火\":0,\"土\":0},"
                 "\"weighted\":{\"金\":0.0,\"木\":0.0,\"水\":0.0,\"火\":0.0,\"土\":0.0},"
                 "\"missing\":[],\"dayMaster\":\"\",\"dayMasterElement\":\"\",\"strength\":\"\","
                 "\"favourable\":[],\"explanation\":\"\"}"),
        std::string::npos)
        << bad;
    EXPECT_EQ(run(cli + " chart 2014 2 30 9").find("五行个数"), std::string::npos);
}

TEST(CliCalendar, BatchWritesOneLinePerDate) {
    int status = -1;
    const std::string out =
        run("printf '2014 7 8 9\\n\\n1984 2 4 23\\n2014 2 30 9\\n' | " + cli + " chart --batch",
            &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(
        out,
        "甲午年 六月十二\t甲午\t辛未\t庚辰\t辛巳\t马\t砂中金\t路傍土\t白蜡金\t白蜡金\t巨  蟹  座\t"
        "金3木1水0火2土2\t水\t庚金\t偏强\t水木\t" +
            kExplanation +
            "\n"
            "甲子年 正月初三\t癸亥\t乙丑\t己巳\t甲子\t猪\t大海水\t海中金\t大林木\t海中金\t水  瓶  "
            "座\t"
            "金0木2水3火1土2\t金\t己土\t偏弱\t火土\t"
            "日主己土生于丑月土旺之时，日主当令而旺，得令；土、火扶身共35分，金、水、木克泄耗共65分"
            "，"
            "故日主偏弱，宜以火、土生扶日主，是为喜用神。\n" +
            std::string(16, '\t') + "\n");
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
