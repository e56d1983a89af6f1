// The name-list builder's combination rules and meanings, over small sources.
#include <gtest/gtest.h>

#include <algorithm>

#include "name_lists.h"
#include "naming/generator.h"
#include "online/name_database.h"
#include "platform/gbk_convert.h"

using namespace langhe;
using namespace langhe::namedb;

namespace {

NameChar ch(const char* c, const char* pinyin, int tone, const char* sex, const char* meaning) {
    NameChar n;
    n.ch = c;
    n.pinyin = pinyin;
    n.tone = tone;
    n.sex = sex;
    n.first = n.second = true;
    n.meaning = meaning;
    return n;
}

// Characters whose readings pass every other rule in any pair.
Sources sources() {
    Sources s;
    s.version = "1";
    s.chars = {ch("安", "an", 1, "中", "平安顺遂"),   ch("清", "qing", 1, "中", "清澈明净"),
               ch("明", "ming", 2, "中", "光明磊落"), ch("浩", "hao", 4, "男", "浩然正气"),
               ch("怡", "yi", 2, "偏女", "心旷神怡"), ch("雪", "xue", 3, "女", "瑞雪丰年"),
               ch("德", "de", 2, "偏男", "品德高尚")};
    for (const NameChar& c : s.chars) s.tones[c.ch] = c.tone;
    return s;
}

std::vector<std::string> names(const std::string& gbkList) {
    std::vector<std::string> out;
    for (const std::string& n : naming::splitNames(gbkList)) out.push_back(platform::gbkToUtf8(n));
    return out;
}

bool has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(NameListBuilder, DropsPairsOfTheSameTone) {
    Sources s = sources();
    std::vector<std::string> errors;
    auto boys = names(buildLists(s, errors).db.boyTwoChar);
    ASSERT_TRUE(errors.empty());
    EXPECT_FALSE(has(boys, "安清")) << "both tone 1";
    EXPECT_FALSE(has(boys, "清安"));
    EXPECT_TRUE(has(boys, "安明"));
    EXPECT_FALSE(has(boys, "明德")) << "both tone 2";

    // The same pair with another tone is kept: the tone alone dropped it.
    for (NameChar& c : s.chars)
        if (c.ch == "清") c.tone = 3;
    boys = names(buildLists(s, errors).db.boyTwoChar);
    EXPECT_TRUE(has(boys, "安清"));
    EXPECT_TRUE(has(boys, "清安"));
}

TEST(NameListBuilder, LeaningCharactersJoinOnlyNamesOfTheirLean) {
    std::vector<std::string> errors;
    const Built built = buildLists(sources(), errors);
    ASSERT_TRUE(errors.empty());
    const auto boys = names(built.db.boyTwoChar), girls = names(built.db.girlTwoChar);
    ASSERT_FALSE(boys.empty());
    ASSERT_FALSE(girls.empty());
    for (const std::string& n : boys) {
        EXPECT_EQ(n.find("怡"), std::string::npos) << n;
        EXPECT_EQ(n.find("雪"), std::string::npos) << n;
    }
    for (const std::string& n : girls) {
        EXPECT_EQ(n.find("德"), std::string::npos) << n;
        EXPECT_EQ(n.find("浩"), std::string::npos) << n;
    }
    EXPECT_TRUE(has(girls, "安怡"));
    EXPECT_TRUE(has(boys, "安德"));
    EXPECT_TRUE(has(boys, "浩明"));
    EXPECT_TRUE(has(girls, "雪明"));
}

TEST(NameListBuilder, HandListedNamesSurviveEveryRule) {
    Sources s = sources();
    // Same tone, a girl-leaning character, a doubled character, an avoided pair.
    s.boyNames = {"安清", "安怡", "清清", "安明"};
    s.avoidNames = {"安明"};
    s.avoidSounds = {{"an", "qing"}};
    std::vector<std::string> errors;
    const Built built = buildLists(s, errors);
    ASSERT_TRUE(errors.empty());
    const auto boys = names(built.db.boyTwoChar);
    for (const std::string& n : s.boyNames) EXPECT_TRUE(has(boys, n)) << n;
    EXPECT_FALSE(has(names(built.db.girlTwoChar), "安明")) << "an avoided composed pair";
}

TEST(NameListBuilder, EveryNameHasAMeaning) {
    Sources s = sources();
    s.girlNames = {"雪雪", "晴川"};
    s.tones["晴"] = 2;
    s.tones["川"] = 1;
    std::vector<std::string> errors;
    buildLists(s, errors);
    ASSERT_EQ(errors.size(), 1u) << "晴 and 川 are not name characters";
    EXPECT_NE(errors[0].find("晴川"), std::string::npos);

    s.nameMeanings = {{"晴川", "晴空下的河流"}};
    errors.clear();
    const Built built = buildLists(s, errors);
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(built.db.format, std::to_string(kNameDatabaseFormat));
    const NameMeanings meanings(built.db);
    auto of = [&](const char* given) {
        return platform::gbkToUtf8(meanings.of(platform::utf8ToGbk(given)));
    };
    const std::string composed = of("安明");
    EXPECT_NE(composed.find("平安顺遂"), std::string::npos) << composed;
    EXPECT_NE(composed.find("光明磊落"), std::string::npos) << composed;
    EXPECT_EQ(of("晴川"), "晴空下的河流");
    EXPECT_EQ(of("雪雪"), "瑞雪丰年");
    EXPECT_EQ(of("怡"), "心旷神怡");
    EXPECT_EQ(of("安晴"), "") << "no meaning is made up";

    // Meanings must not break the database's separators; a tone is required.
    s.chars[0].meaning = "平安|顺遂";
    s.chars[1].tone = 0;
    errors.clear();
    buildLists(s, errors);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
