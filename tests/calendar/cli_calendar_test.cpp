#include <gtest/gtest.h>

#include <string>

#include "test_util.h"

namespace {

using langhe::test::run;

const std::string cli = LANGHE_CLI;

// The analysis of 2014-07-08 9 o'clock (worked out in chart_analysis_test.cpp).
const std::string kExplanation =
    "日主庚金生于未月土旺之时，月令生扶日主，得令；扶身者金33分、土28分，共61分；"
    "克身之火22分、泄身之水1分、耗身之木16分，共39分，故日主偏强。"
    "身旺多由同类之金而来，宜以水泄金、以火克金，是为喜用神；金、土再添其势，是为忌神。";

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
              "五行缺：水\n日主：庚金\n强弱：偏强\n喜用神：水 火\n忌神：金 土\n分析：" +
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
                        "\"points\":{\"金\":33,\"木\":16,\"水\":1,\"火\":22,\"土\":28},"
                        "\"support\":61,\"strength\":\"偏强\",\"favourable\":[\"水\",\"火\"],"
                        "\"unfavourable\":[\"金\",\"土\"],\"explanation\":\"" +
                        kExplanation + "\"}"),
              std::string::npos)
        << json;

    // A date that does not exist, or an hour outside 0-23, is refused with a
    // message; a real date outside the pillar range has a chart, with no analysis.
    for (const char* date : {"2014 2 30 9", "2014 7 8 24", "2014 13 1 0", "2023 2 29 1"}) {
        const std::string err = run(cli + " chart " + date + " 2>&1 >/dev/null", &status);
        EXPECT_EQ(status, 2) << date;
        EXPECT_NE(err.find("no such date and hour"), std::string::npos) << err;
        EXPECT_EQ(run(cli + " chart " + date + " --json 2>/dev/null", &status), "");
        EXPECT_EQ(status, 2) << date;
    }
    const std::string outside = run(cli + " chart 2049 6 1 12 --json", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(outside.find("\"pillars\":[\"\",\"\",\"\",\"\"]"), std::string::npos) << outside;
    EXPECT_NE(outside.find(
                  "\"analysis\":{\"counts\":{\"金\":0,\"木\":0,\"水\":0,\"火\":0,\"土\":0},"
                  "\"weighted\":{\"金\":0.0,\"木\":0.0,\"水\":0.0,\"火\":0.0,\"土\":0.0},"
                  "\"missing\":[],\"dayMaster\":\"\",\"dayMasterElement\":\"\","
                  "\"points\":{\"金\":0,\"木\":0,\"水\":0,\"火\":0,\"土\":0},\"support\":0,"
                  "\"strength\":\"\",\"favourable\":[],\"unfavourable\":[],\"explanation\":\"\"}"),
              std::string::npos)
        << outside;
    // 0100-01-01 0 o'clock is a real date, though the failure instant's.
    run(cli + " chart 100 1 1 0 >/dev/null", &status);
    EXPECT_EQ(status, 0);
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
        "金3木1水0火2土2\t水\t庚金\t偏强\t水火\t金土\t" +
            kExplanation +
            "\n"
            "甲子年 正月初三\t癸亥\t乙丑\t己巳\t甲子\t猪\t大海水\t海中金\t大林木\t海中金\t水  瓶  "
            "座\t"
            "金0木2水3火1土2\t金\t己土\t偏弱\t火土\t水木\t"
            "日主己土生于丑月土旺之时，日主当令而旺，得令；扶身者土29分、火6分，共35分；"
            "克身之木23分、泄身之金6分、耗身之水36分，共65分。"
            "日主虽得令，然扶身之力不足，仍属偏弱。"
            "宜取生身之火、同类之土扶助日主，是为喜用神；耗身之水、克身之木为害最甚，是为忌神。\n" +
            std::string(17, '\t') + "\n");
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
