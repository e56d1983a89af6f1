// Homophone warnings and the standard character table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chars/standard_chars.h"
#include "names/name_checks.h"
#include "naming/generator.h"
#include "naming/poems.h"
#include "online/name_database.h"
#include "platform/files.h"
#include "platform/gbk_convert.h"

using namespace langhe;
using namespace langhe::naming;
using namespace langhe::names;

namespace {

std::string g(const std::string& utf8) {
    return platform::utf8ToGbk(utf8);
}

std::vector<std::string> sounds(const std::string& surname, const std::string& given) {
    std::vector<std::string> out;
    for (const std::string& w : homophonesOf(g(surname), g(given)))
        out.push_back(platform::gbkToUtf8(w));
    return out;
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(Homophones, WellKnownUnfortunateNamesAreFlagged) {
    struct Case {
        const char *surname, *given, *word;
    };
    const Case cases[] = {
        {"杜", "子腾", "肚子疼"},
        {"范", "统", "饭桶"},
        {"史", "珍香", "屎真香"},
        {"吴", "仁耀", "无人要"},
        {"庞", "光", "膀胱"},
        {"朱", "逸群", "猪一群"},
        {"杨", "伟", "阳痿"},
        {"秦", "寿生", "禽兽"},
        {"沈", "京兵", "神经病"},
        {"魏", "生金", "卫生巾"},
        {"夏", "建仁", "下贱人"},
        {"胡", "丽晶", "狐狸精"},
        {"梅", "良心", "没良心"},
        {"杜", "琦燕", "肚脐眼"},
        {"苟", "史", "狗屎"},
        {"范", "剑", "犯贱"},
        {"吴", "德", "无德"},
        {"史", "可朗", "屎壳郎"},
        {"白", "雪冰", "白血病"},
        {"赖", "月京", "来月经"},
        {"毕", "云涛", "避孕套"},
        {"贾", "仁义", "假仁义"},
        {"宋", "忠", "送终"},
        {"江", "诗", "僵尸"},
        {"刘", "芒", "流氓"},
        {"贾", "正经", "假正经"},
        // a different tone still sounds the same where tones are not required
        {"范", "彤", "饭桶"},
        // a neutral tone in the word matches any tone of the name
        {"孙", "梓涵", "孙子"},
        {"胡", "子聪", "胡子"},
        {"王", "艺晴", "疫情"},
        {"李", "安熙", "安息"},
        {"周", "梦怡", "梦遗"},
        // the word may lie inside the given name alone
        {"李", "建仁", "贱人"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(contains(sounds(c.surname, c.given), c.word))
            << c.surname << c.given << " should sound like " << c.word;
}

TEST(Homophones, OrdinaryNamesAreNotFlagged) {
    // Common names, and names that share only the toneless syllables of a word
    // marked to match on tones (杨薇 / 阳痿, 段明 / 短命, 沈静 / 神经, 赵思琪 /
    // 找死, 李吉 / 痢疾, 马彤 / 马桶, 冯子轩 / 疯子, 吴雅琪 / 乌鸦, 王一涵 / 遗憾,
    // 林怡晴 / 疫情).
    const std::pair<const char*, const char*> names[] = {
        {"王", "伟"},   {"李", "娜"},   {"张", "伟"},   {"王", "芳"},   {"李", "强"},
        {"刘", "洋"},   {"陈", "静"},   {"张", "敏"},   {"王", "磊"},   {"李", "军"},
        {"刘", "杰"},   {"张", "子涵"}, {"王", "浩然"}, {"李", "明"},   {"陈", "思远"},
        {"杨", "薇"},   {"杨", "威"},   {"段", "明"},   {"沈", "静"},   {"赵", "思琪"},
        {"李", "吉"},   {"马", "彤"},   {"冯", "子轩"}, {"高", "超"},   {"欧阳", "娜娜"},
        {"司马", "光"}, {"诸葛", "亮"}, {"吴", "雅琪"}, {"王", "一涵"}, {"林", "怡晴"},
    };
    for (const auto& [surname, given] : names)
        EXPECT_TRUE(sounds(surname, given).empty()) << surname << given;
}

TEST(Homophones, TheSurnameAloneIsNeverFlagged) {
    EXPECT_TRUE(contains(sounds("王", "八"), "王八"));
    // a two-character "surname" that is itself a word, with a harmless given name
    EXPECT_TRUE(sounds("王八", "明").empty());
    // an empty surname checks the given name alone
    EXPECT_TRUE(contains(sounds("", "建仁"), "贱人"));
    EXPECT_TRUE(sounds("", "子腾").empty());
}

TEST(Homophones, WarningTextAndFastCheckAgree) {
    EXPECT_EQ(platform::gbkToUtf8(homophoneWarning(g("杜"), g("子腾"))),
              "谐音提醒：听起来像“肚子疼”");
    EXPECT_EQ(homophoneWarning(g("王"), g("浩然")), "");
    EXPECT_TRUE(hasHomophone(g("杜"), g("子腾")));
    EXPECT_FALSE(hasHomophone(g("王"), g("浩然")));
    // a character without a reading, blanks and too-long texts are harmless
    EXPECT_FALSE(contains(sounds("杜", "子?腾"), "肚子疼"));
    EXPECT_TRUE(contains(sounds(" 杜 ", " 子腾 "), "肚子疼"));
    EXPECT_TRUE(sounds("杜杜杜杜杜", "子腾子腾").empty());
}

TEST(Homophones, TonedPinyinIsTheProgramsReadingWithItsTone) {
    EXPECT_EQ(tonedPinyin(g("杜子腾")), "du4 zi3 teng2");
    EXPECT_EQ(tonedPinyin(g("吕绿")), "lv3 lv4");
    EXPECT_EQ(tonedPinyin(g("玥")), "yue4");  // a name character outside GB2312
    EXPECT_EQ(tonedPinyin(g("王a")), "wang2 ");
}

TEST(StandardChars, LevelsAndCharactersOutsideTheTable) {
    EXPECT_EQ(StandardLevel(g("一")), 1);
    EXPECT_EQ(StandardLevel(g("玥")), 2);
    EXPECT_EQ(StandardLevel(g("喆")), 3);
    EXPECT_EQ(StandardLevel(g("華")), 0);  // traditional form
    EXPECT_EQ(StandardLevel(g("一二")), 0);
    EXPECT_EQ(StandardLevel(""), 0);
    const std::vector<std::string> outside = NonStandardChars(g("張三張"));
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(platform::gbkToUtf8(outside[0]), "張");
}

TEST(StandardChars, GeneratedNamesMustBeStandardAndSoundHarmless) {
    EXPECT_TRUE(acceptableGivenName(g("王"), g("澈")));
    EXPECT_FALSE(acceptableGivenName(g("王"), g("華")));
    EXPECT_FALSE(acceptableGivenName(g("杜"), g("子腾")));
    // only the given name must be standard: a rare surname still gets names
    EXPECT_TRUE(acceptableGivenName(g("張"), g("澈")));
}

TEST(NameChecks, GeneratorAndCardApplyThem) {
    NameLists lists;
    lists.boyTwoChar = g("子腾|浩然|華明|琦燕|思远");
    lists.boyOneChar = g("统|华|彤");
    lists.girlOneChar = lists.girlTwoChar = lists.boyOneChar;
    PickRequest r;
    r.surname = g("杜");
    r.sex = 1;
    r.nameLength = 2;
    r.limit = 10;
    RunControl seeded;
    seeded.seed = 3;
    std::vector<std::string> kept;
    for (const std::string& n : splitNames(pickNames(r, lists, seeded)))
        kept.push_back(platform::gbkToUtf8(n));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"思远", "浩然"}));
    r.surname = g("范");
    r.nameLength = 1;
    EXPECT_EQ(platform::gbkToUtf8(pickNames(r, lists, seeded)), "华");

    // Poem naming draws from the same lists and skips them too.
    BirthInput saved;
    saved.surname = g("杜");
    saved.sex = 1;
    saved.nameLength = 2;
    EXPECT_EQ(
        platform::gbkToUtf8(pickPoemNames(saved, lists, 10, {g("子"), g("浩")}, false, seeded)),
        "浩然");

    NameCard card;
    ASSERT_TRUE(nameCardFor(g("杜子腾"), card));
    ASSERT_EQ(card.warnings.size(), 1u);
    EXPECT_EQ(platform::gbkToUtf8(card.warnings[0]), "谐音提醒：听起来像“肚子疼”");
    ASSERT_TRUE(nameCardFor(g("王浩然"), card));
    EXPECT_TRUE(card.warnings.empty());

    const std::vector<std::string> both = nameWarnings(g("范"), g("统華"));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(platform::gbkToUtf8(both[1]),
              "用字提醒：“華”不在通用规范汉字表内，登记户口时可能无法使用");
}

// False positives: over the shipped name lists and the 100 most common
// surnames (weighted by their bearers), the share of full names the warning
// flags, and so the share the generator has to skip, stays at most 2 %.
TEST(Homophones, FlagFewNamesOfTheShippedListsWithCommonSurnames) {
    const auto bytes =
        platform::readFile(std::string(LANGHE_SOURCE_DIR) + "/site/www/data/names.ldb");
    ASSERT_TRUE(bytes);
    const NameDatabase db = parseNameDatabase(decipherNameDatabase(*bytes).value_or(""));
    std::ifstream ranking(std::string(LANGHE_SOURCE_DIR) + "/site/content/surname_ranking.tsv");
    std::vector<std::pair<std::string, double>> surnames;
    for (std::string line; std::getline(ranking, line) && surnames.size() < 100;) {
        std::istringstream in(line);
        std::string rank, surname;
        double people = 0;
        if (line.rfind("//", 0) != 0 && in >> rank >> surname >> people)
            surnames.emplace_back(g(surname), people);
    }
    ASSERT_EQ(surnames.size(), 100u);
    for (const auto& [what, list] : {std::pair{"boys, one character", &db.boyOneChar},
                                     {"girls, one character", &db.girlOneChar},
                                     {"boys, two characters", &db.boyTwoChar},
                                     {"girls, two characters", &db.girlTwoChar}}) {
        const std::vector<std::string> names = splitNames(*list);
        ASSERT_FALSE(names.empty()) << what;
        double flagged = 0, all = 0;
        for (const auto& [surname, people] : surnames) {
            std::size_t n = 0;
            for (const std::string& given : names) n += hasHomophone(surname, given) ? 1 : 0;
            flagged += people * static_cast<double>(n) / static_cast<double>(names.size());
            all += people;
        }
        const double share = 100 * flagged / all;
        std::printf("%s: %.2f %% of full names flagged\n", what, share);
        EXPECT_LE(share, 2.0) << what;
    }
}

}  // namespace
