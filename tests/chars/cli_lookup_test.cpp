#include <gtest/gtest.h>

#include "test_util.h"

using langhe::test::run;

TEST(CliLookup, TextAndJson) {
    const std::string cli = LANGHE_CLI;
    int status = -1;
    EXPECT_EQ(run(cli + " lookup '张三'", &status),
              "char\tstrokes\tmodern\telement\tpinyin\ttraditional\n"
              "张\t11\t7\t火\tzhang\t張\n"
              "三\t3\t3\t金\tsan\t三\n"
              "whole text element: 空\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(run(cli + " lookup '阳a' --json", &status),
              "{\"text\":\"阳a\",\"wholeElement\":\"空\",\"chars\":["
              "{\"char\":\"阳\",\"strokes\":17,\"modernStrokes\":6,\"element\":\"土\","
              "\"pinyin\":\"yang\",\"traditional\":\"陽\"},"
              "{\"char\":\"a\",\"strokes\":0,\"modernStrokes\":0,\"element\":\"空\","
              "\"pinyin\":\"\",\"traditional\":\"a\"}]}\n");
    EXPECT_EQ(status, 0);
    // A run inside one element list has an element as a whole.
    EXPECT_NE(run(cli + " lookup '匕刀'").find("whole text element: 金\n"), std::string::npos);
    EXPECT_EQ(run(cli + " lookup '' --json"),
              "{\"text\":\"\",\"wholeElement\":\"空\",\"chars\":[]}\n");
}

TEST(CliLookup, NeedsExactlyOneText) {
    const std::string cli = LANGHE_CLI;
    int status = -1;
    run(cli + " lookup 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
    run(cli + " lookup a b 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
}
