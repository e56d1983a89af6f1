// The indexed lookups against the linear scans, for every double-byte code
// and for texts of other shapes, and the stated edge cases of the lookups.
#include "chars/lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/char_tables.h"
#include "chars/lookup_scan.h"
#include "test_util.h"

using namespace langhe;
using langhe::test::G;
using langhe::test::U;

namespace {

void expectSameAsScan(const std::string& t) {
    const std::string shown = U(t) + " (" + std::to_string(t.size()) + " bytes)";
    EXPECT_EQ(StrokeCount(t), scan::StrokeCount(t)) << shown;
    EXPECT_EQ(ModernStrokeCount(t), scan::ModernStrokeCount(t)) << shown;
    EXPECT_EQ(ElementOf(t), scan::ElementOf(t)) << shown;
    EXPECT_EQ(PinyinOf(t), scan::PinyinOf(t)) << shown;
    EXPECT_EQ(TraditionalForm(t), scan::TraditionalForm(t)) << shown;
}

}  // namespace

TEST(Lookup, EqualsTheScanForEveryDoubleByteCode) {
    for (int hi = 0x81; hi <= 0xFE; ++hi)
        for (int lo = 0x40; lo <= 0xFE; ++lo) {
            if (lo == 0x7F) continue;
            const std::string c{static_cast<char>(hi), static_cast<char>(lo)};
            ASSERT_NO_FATAL_FAILURE(expectSameAsScan(c));
            if (HasFailure()) return;  // one report is enough
        }
}

TEST(Lookup, EqualsTheScanForOtherTexts) {
    std::vector<std::string> texts = {
        "",
        "a",
        " ",
        ",",
        "1",
        "\x7F",
        "\x80",
        "\xB0",
        "\xFE",
        "\x7F\x41",
        "\xB0\x20",
        "\xB0\x7F",
        "ab",
        "a b",
        G("一　"),
        G("丁 二"),
        G("张三"),
        G("欧阳浩然"),
        "a" + G("张"),
        G("张") + "a",
        G("张") + "\xB0",
        G("匕刀"),
        G("刀匕"),
        G("王") + "\xA1\xA1",
        G("云雾万里"),
        G("林森炎焱"),
        "\xA1\xA1",
        G("氵"),
    };
    // Runs taken from the lists themselves, so that some multi-character
    // texts are found.
    for (const auto list : charTables().elementLists) {
        texts.emplace_back(list.substr(0, 4));
        texts.emplace_back(list.substr(list.size() / 2 & ~std::size_t{1}, 6));
        texts.emplace_back(list.substr(1, 4));  // starts on a trail byte
    }
    for (const auto list : charTables().strokeLists) texts.emplace_back(list.substr(0, 3));
    for (int b = 1; b < 256; ++b) texts.emplace_back(1, static_cast<char>(b));
    for (const auto& t : texts) expectSameAsScan(t);
}

TEST(Lookup, StatedEdgeCases) {
    EXPECT_EQ(StrokeCount(G("江")), 7);
    EXPECT_EQ(ModernStrokeCount(G("江")), 6);
    EXPECT_EQ(StrokeCount(G("张")), 11);
    EXPECT_EQ(ModernStrokeCount(G("张")), 7);
    EXPECT_EQ(StrokeCount(G("刘")), 15);
    EXPECT_EQ(StrokeCount(G("丨")), 1);
    EXPECT_EQ(StrokeCount(G("後")), 9);
    EXPECT_EQ(StrokeCount(G("氵")), 0);
    EXPECT_EQ(StrokeCount(G("扌")), 0);
    EXPECT_EQ(StrokeCount("a"), 0);
    EXPECT_EQ(ModernStrokeCount("a"), 0);
    EXPECT_EQ(ModernStrokeCount(""), 0);
    // Two characters: never in a stroke list, so the first one's modern count.
    EXPECT_EQ(StrokeCount(G("张三")), 7);
    EXPECT_EQ(ModernStrokeCount(G("张三")), 7);
    // A whole text is found only as a run inside one list.
    EXPECT_EQ(U(std::string(ElementOf(G("匕刀")))), "金");
    EXPECT_EQ(U(std::string(ElementOf(G("张三")))), "空");
    EXPECT_EQ(U(std::string(ElementOf(""))), "空");
    EXPECT_EQ(U(std::string(ElementOf("a"))), "空");

    EXPECT_EQ(U(NameElements(G("欧阳"), G("浩"))), "土土水");
    EXPECT_EQ(U(NameElements(G("张"), G("三"))), "火金");
    EXPECT_EQ(U(NameElements(G("张"), G("浩然"))), "火水金");
    EXPECT_EQ(U(NameElements(G("张"), G("一二三"))), "火");  // too long: nothing
    EXPECT_EQ(U(NameElements(G("张"), "")), "火空");

    EXPECT_EQ(PinyinOf(G("张三")), "zhang san");
    EXPECT_EQ(PinyinOf(G("张玥三")), "zhang  san");  // 玥 is outside GB2312
    // Cut by characters: an ASCII byte is one character without a reading and
    // never shifts the characters after it; a lead byte cut off at the end is
    // no character at all.
    const std::pair<std::string, std::string> mixed[] = {
        {"", ""},
        {"a", ""},
        {"a" + G("张三"), " zhang san"},
        {"1" + G("欧阳"), " ou yang"},
        {G("张") + "ab" + G("三"), "zhang   san"},
        {G("张三") + "x", "zhang san "},
        {G("张三") + "\xD5", "zhang san"},
        {"ab" + G("李"), "  li"},
    };
    for (const auto& [text, reading] : mixed) {
        EXPECT_EQ(PinyinOf(text), reading) << U(text);
        EXPECT_EQ(scan::PinyinOf(text), reading) << U(text);
    }

    const std::string odd = G("云") + "a\xB0";
    EXPECT_EQ(TraditionalForm(odd), G("雲") + "a\xB0");  // same length, lone byte kept
    EXPECT_EQ(TraditionalForm(""), "");
}
