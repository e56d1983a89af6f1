#include "platform/gbk_convert.h"

#include <gtest/gtest.h>

using namespace langhe::platform;

TEST(GbkConvert, RoundTripsChineseAndAscii) {
    const std::string gbk = utf8ToGbk("张三 abc，宝宝");
    EXPECT_EQ(gbk.substr(0, 4), "\xD5\xC5\xC8\xFD");
    EXPECT_EQ(gbkToUtf8(gbk), "张三 abc，宝宝");
}

TEST(GbkConvert, UnencodableAndInvalidInputBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToGbk("a😀b"), "a?b");
    EXPECT_EQ(utf8ToGbk("a\xFF"
                        "b"),
              "a?b");
    EXPECT_EQ(utf8ToGbk("\xE5\xBC"), "?");  // truncated sequence
    EXPECT_EQ(gbkToUtf8("a\xB0"), "a?");    // lone lead byte at the end
    EXPECT_EQ(gbkToUtf8("\xFF\xFF"
                        "x")
                  .back(),
              'x');
    EXPECT_EQ(utf8ToGbk(""), "");
}
