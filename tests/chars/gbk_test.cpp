#include "chars/gbk.h"

#include <gtest/gtest.h>

#include "test_util.h"

using namespace langhe;
using langhe::test::G;

// A GBK character whose trail byte is '|' (0xD5 0x7C).
constexpr const char* kBarTrail = "\xD5\x7C";

TEST(GbkFind, NeverMatchesAcrossCharacterBoundaries) {
    const std::string text = std::string(kBarTrail) + "|x";
    ASSERT_EQ(static_cast<unsigned char>(text[1]), 0x7C);
    EXPECT_EQ(gbk::find(text, "|"), 2u);
    // A two-byte needle formed by the tail of one character and the head of the next.
    const std::string ab = G("张三");
    const std::string straddle = ab.substr(1, 2);
    EXPECT_EQ(gbk::find(ab, straddle), std::string_view::npos);
    EXPECT_EQ(gbk::find(ab, G("三")), 2u);
    EXPECT_EQ(gbk::find(ab, ""), 0u);
    EXPECT_EQ(gbk::find("", G("三")), std::string_view::npos);
}

TEST(GbkSplit, KeepsOrSkipsEmptyPieces) {
    const std::string text = "a||b|";
    const auto kept = gbk::split(text, "|", true);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[1], "");
    EXPECT_EQ(kept[3], "");
    const auto skipped = gbk::split(text, "|", false);
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0], "a");
    EXPECT_EQ(skipped[1], "b");
    // A '|' that is a trail byte is not a separator.
    const std::string withTrail = kBarTrail + G("明|浩");  // the pieces view into it
    const auto names = gbk::split(withTrail, "|", false);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], kBarTrail + G("明"));
}

TEST(GbkTrim, RemovesAsciiBlanksOnly) {
    EXPECT_EQ(gbk::trim("  \t" + G("明") + " \r\n"), G("明"));
    EXPECT_EQ(gbk::trim("   "), "");
    EXPECT_EQ(gbk::trim(G("　明")), G("　明"));  // full-width space is text
}

TEST(GbkCharacters, IteratesByCharacter) {
    const std::string text = G("张a三") + "\xB0";
    const auto cs = gbk::characters(text);
    ASSERT_EQ(cs.size(), 4u);
    EXPECT_EQ(cs[0], G("张"));
    EXPECT_EQ(cs[1], "a");
    EXPECT_EQ(cs[2], G("三"));
    EXPECT_EQ(cs[3], "\xB0");  // a lone lead byte at the end stays one piece
}

TEST(GbkNamePart, OneOrTwoCharactersByByteLength) {
    struct Case {
        std::string part;
        int count;
        std::string first, second;
    } cases[] = {
        {"", 1, "", ""},
        {G("王"), 1, G("王"), ""},
        {"ab", 1, "ab", ""},
        {G("欧阳"), 2, G("欧"), G("阳")},
        {std::string("a").append(G("明")), 2, std::string("a\xC3"),
         G("明")},  // 3 bytes: first two, last two
        {G("欧阳浩"), 0, "", ""},
    };
    for (const auto& c : cases) {
        const auto p = gbk::namePart(c.part);
        EXPECT_EQ(p.count, c.count) << c.part.size();
        EXPECT_EQ(p.first, c.first);
        EXPECT_EQ(p.second, c.second);
    }
}
