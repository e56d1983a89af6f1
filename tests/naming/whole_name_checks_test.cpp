// Checks of a whole name: famous people's names, words the surname makes
// with the given name, and names on one tone.
#include <gtest/gtest.h>

#include "names/name_checks.h"
#include "platform/gbk_convert.h"

using namespace langhe;
using namespace langhe::names;

namespace {

std::string g(const char* utf8) {
    return platform::utf8ToGbk(utf8);
}

struct Case {
    const char* surname;
    const char* given;
    bool flagged;
};

TEST(WholeNameChecks, FamousFullNames) {
    const Case cases[] = {
        {"张", "悦然", true},   // a writer
        {"李", "嘉欣", true},   // an actress
        {"刘", "宇宁", true},   // a singer
        {"高", "启强", true},   // a TV villain
        {"周", "子舒", true},   // a TV character
        {"张", "悦宁", false},  // the same given name idea, nobody in particular
        {"王", "悦然", false},  // 悦然 is fine with another surname
        {"欧阳", "天祺", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFamousName(g(c.surname), g(c.given)), c.flagged) << c.surname << c.given;
        if (c.flagged) {
            EXPECT_FALSE(acceptableGivenName(g(c.surname), g(c.given))) << c.given;
        }
        const auto warnings = nameWarnings(g(c.surname), g(c.given));
        bool warned = false;
        for (const auto& w : warnings)
            warned = warned || platform::gbkToUtf8(w).find("同名提醒") != std::string::npos;
        EXPECT_EQ(warned, c.flagged) << c.surname << c.given;
    }
    EXPECT_EQ(platform::gbkToUtf8(famousNameWarning(g(" 张 "), g("悦然"))),
              "同名提醒：与知名人物“张悦然”同名");
    // Opening with a famous name is warned of, but such names are still offered:
    // 王明 would otherwise take every 王明X from a family whose generation
    // character is 明.
    EXPECT_EQ(platform::gbkToUtf8(famousNameWarning(g("赵"), g("云诗"))),
              "同名提醒：前两字与知名人物“赵云”同名");
    EXPECT_EQ(platform::gbkToUtf8(famousOpening(g("郭"), g("嘉霆"))), "郭嘉");
    EXPECT_TRUE(acceptableGivenName(g("王"), g("明轩")));
}

TEST(WholeNameChecks, WordsTheSurnameMakesWithTheName) {
    const Case cases[] = {
        {"何", "梓帆", true},                          // 盒子饭
        {"包", "子轩", true},                          // 包子
        {"包", "梓涵", true},                          // 包子
        {"陈", "年", true},                            // 陈年
        {"陈", "久", true},                            // 陈旧
        {"杜", "子腾", true},                          // 肚子疼
        {"陈", "思远", false}, {"李", "子轩", false},  // 李子: a plum, no tease
        {"王", "浩然", false}, {"包", "浩然", false},  // the surname alone is never flagged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasHomophone(g(c.surname), g(c.given)), c.flagged) << c.surname << c.given;
        if (c.flagged) {
            EXPECT_FALSE(acceptableGivenName(g(c.surname), g(c.given))) << c.given;
        }
    }
}

TEST(WholeNameChecks, FullNamesOnOneTone) {
    const Case cases[] = {
        {"王", "泽博", true},                        // wáng zé bó
        {"王", "铭涵", true},                        // wáng míng hán
        {"张", "欣妍", false},                       // zhāng xīn yán
        {"王", "子轩", false}, {"王", "明", false},  // two syllables are not a flat run
        {"欧阳", "天", false},                       // ōu yáng tiān
    };
    for (const Case& c : cases) {
        EXPECT_EQ(singleTone(g(c.surname), g(c.given)), c.flagged) << c.surname << c.given;
        if (c.flagged) {
            EXPECT_FALSE(acceptableGivenName(g(c.surname), g(c.given))) << c.given;
        }
    }
    // Without a surname there is no full name to read.
    EXPECT_TRUE(acceptableGivenName("", g("泽博")));
}

}  // namespace
