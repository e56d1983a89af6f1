// The name-list builder's combination rules and meanings, over small sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "name_lists.h"
#include "naming/generator.h"
#include "naming/name_source.h"
#include "online/name_database.h"
#include "platform/files.h"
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

Sources::Poem poem(const char* title, const char* poet, const char* text) {
    return {platform::utf8ToGbk(title), platform::utf8ToGbk(poet), platform::utf8ToGbk(text)};
}

// Characters whose readings pass every other rule in any pair, and a poem
// whose clauses hold every ordered pair of them, so that every pair has
// evidence unless a test takes it away.
Sources sources() {
    Sources s;
    s.version = "1";
    s.chars = {ch("安", "an", 1, "中", "平安顺遂"),   ch("清", "qing", 1, "中", "清澈明净"),
               ch("明", "ming", 2, "中", "光明磊落"), ch("浩", "hao", 4, "男", "浩然正气"),
               ch("怡", "yi", 2, "偏女", "心旷神怡"), ch("雪", "xue", 3, "女", "瑞雪丰年"),
               ch("德", "de", 2, "偏男", "品德高尚")};
    std::string clauses;
    for (const NameChar& a : s.chars) {
        s.tones[a.ch] = a.tone;
        for (const NameChar& b : s.chars) clauses += a.ch + b.ch + "，";
    }
    s.poems = {poem("万对", "佚名", clauses.c_str())};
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

// Pairs readers kept stand like hand-listed names, but both characters must
// be name characters that suit the sex.
TEST(NameListBuilder, ReviewedPairsNeedNoClauseButMustSuitTheSex) {
    Sources s = sources();
    s.poems.clear();
    s.boyPairs = {"安清"};  // same tone, in no clause
    s.girlPairs = {"雪明"};
    std::vector<std::string> errors;
    Built built = buildLists(s, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(has(names(built.db.boyTwoChar), "安清"));
    EXPECT_TRUE(has(names(built.db.girlTwoChar), "雪明"));
    EXPECT_FALSE(has(names(built.db.girlTwoChar), "安清"));

    s.boyPairs = {"安怡", "安晴", "明"};  // a girl-leaning character, no name character, one
    s.girlPairs = {"浩安"};
    errors.clear();
    built = buildLists(s, errors);
    ASSERT_EQ(errors.size(), 4u);
    for (const std::string& n : s.boyPairs) EXPECT_FALSE(has(names(built.db.boyTwoChar), n)) << n;
}

// A combined pair stays only with a clause holding its characters in order;
// the name then carries the best such clause as its source.
TEST(NameListBuilder, CombinedPairsNeedAPoemClause) {
    Sources s = sources();
    s.poems = {poem("其一", "佚名", "明月照浩然，清风入德安。")};
    s.boyNames = {"浩安"};  // hand-listed: kept without a clause
    std::vector<std::string> errors;
    const Built built = buildLists(s, errors);
    ASSERT_TRUE(errors.empty());
    const auto boys = names(built.db.boyTwoChar);
    EXPECT_TRUE(has(boys, "明浩")) << "明 and 浩 stand in order in one clause";
    EXPECT_TRUE(has(boys, "清德"));
    EXPECT_TRUE(has(boys, "德安"));
    EXPECT_FALSE(has(boys, "浩明")) << "the wrong order";
    EXPECT_FALSE(has(boys, "浩德")) << "in the poem, but in two clauses";
    EXPECT_FALSE(has(boys, "安浩")) << "in no clause";
    EXPECT_TRUE(has(boys, "浩安"));
    EXPECT_GT(built.withoutEvidence, 0u);

    const naming::NameSources sourcesOf(built.db.nameSources);
    const auto source = sourcesOf.of(platform::utf8ToGbk("明浩"));
    ASSERT_TRUE(source);
    EXPECT_EQ(platform::gbkToUtf8(source->line), "明月照浩然");
    EXPECT_EQ(platform::gbkToUtf8(source->title), "其一");
    EXPECT_EQ(platform::gbkToUtf8(source->poet), "佚名");
    EXPECT_FALSE(sourcesOf.of(platform::utf8ToGbk("浩安"))) << "no clause, no source";

    // A source from outside the library stands in only where it has none.
    s.moreSources = {{"浩安", {"外集", "某甲", "浩气自安然"}}, {"明浩", {"外集", "某甲", "明浩"}}};
    const naming::NameSources more(buildLists(s, errors).db.nameSources);
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(platform::gbkToUtf8(
                  more.of(platform::utf8ToGbk("浩安")).value_or(naming::PoemSource{}).line),
              "浩气自安然");
    EXPECT_EQ(platform::gbkToUtf8(
                  more.of(platform::utf8ToGbk("明浩")).value_or(naming::PoemSource{}).line),
              "明月照浩然");
}

// The lean holds for one-character names too; popular names are kept whatever
// the rules say.
TEST(NameListBuilder, OneCharacterLeanAndPopularNames) {
    Sources s = sources();
    s.popularBoys = {"怡怡", "亦可"};  // a girl-leaning character doubled; outside chars.txt
    s.popularGirls = {"德安"};
    s.tones["亦"] = 4;
    s.tones["可"] = 3;
    s.avoidNames = {"亦可"};
    s.nameMeanings = {{"亦可", "怎样都好"}};
    std::vector<std::string> errors;
    const Built built = buildLists(s, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const auto boysOne = names(built.db.boyOneChar), girlsOne = names(built.db.girlOneChar);
    for (const char* c : {"怡", "雪"}) EXPECT_FALSE(has(boysOne, c)) << c;
    for (const char* c : {"德", "浩"}) EXPECT_FALSE(has(girlsOne, c)) << c;
    for (const char* c : {"安", "浩", "德"}) EXPECT_TRUE(has(boysOne, c)) << c;
    for (const char* c : {"安", "怡", "雪"}) EXPECT_TRUE(has(girlsOne, c)) << c;

    EXPECT_TRUE(has(names(built.db.boyTwoChar), "怡怡"));
    EXPECT_TRUE(has(names(built.db.boyTwoChar), "亦可"));
    EXPECT_TRUE(has(names(built.db.girlTwoChar), "德安"));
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

namespace {

TEST(NameListBuilder, DropsPairsThatSoundLikeAWordAndReportsHandListedOnes) {
    Sources s = sources();
    s.chars.push_back(ch("建", "jian", 4, "中", "建功立业"));
    s.chars.push_back(ch("仁", "ren", 2, "中", "仁爱宽厚"));
    s.tones["建"] = 4;
    s.tones["仁"] = 2;
    s.poems.push_back(poem("二句", "佚名", "建仁，仁建。"));
    std::vector<std::string> errors;
    const auto boys = names(buildLists(s, errors).db.boyTwoChar);
    ASSERT_TRUE(errors.empty());
    EXPECT_FALSE(has(boys, "建仁")) << "sounds like 贱人";
    EXPECT_TRUE(has(boys, "仁建"));

    s.boyNames = {"建仁"};
    buildLists(s, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("建仁"), std::string::npos);
}

}  // namespace

namespace {

// The committed database: the report's popular names, the lean of every
// one-character name, and a poem source (holding both characters in order)
// for most two-character names.
TEST(ShippedNameLists, PopularNamesLeanAndPoemSources) {
    const auto bytes =
        platform::readFile(std::string(LANGHE_SOURCE_DIR) + "/site/www/data/names.ldb");
    ASSERT_TRUE(bytes);
    const NameDatabase db = parseNameDatabase(decipherNameDatabase(*bytes).value_or(""));
    std::vector<std::string> errors;
    const Sources s = readSources(std::string(LANGHE_SOURCE_DIR) + "/site/names", errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_GE(s.popularBoys.size(), 30u);
    ASSERT_GE(s.popularGirls.size(), 30u);

    std::map<std::string, std::string> lean;
    for (const NameChar& c : s.chars) lean[c.ch] = c.sex;
    const naming::NameSources sources(db.nameSources);
    for (const int sex : {1, 2}) {
        const std::string own = sex == 1 ? "男" : "女";
        const auto two = names(sex == 1 ? db.boyTwoChar : db.girlTwoChar);
        for (const std::string& n : sex == 1 ? s.popularBoys : s.popularGirls)
            EXPECT_TRUE(has(two, n)) << n;
        for (const std::string& c : names(sex == 1 ? db.boyOneChar : db.girlOneChar)) {
            const std::string& l = lean[c];
            EXPECT_TRUE(l == own || l == "偏" + own || l == "中") << own << " " << c << " " << l;
        }
        std::size_t withSource = 0;
        for (const std::string& n : two) {
            const auto source = sources.of(platform::utf8ToGbk(n));
            if (!source) continue;
            const std::string line = platform::gbkToUtf8(source->line);
            const std::size_t first = line.find(n.substr(0, 3));
            EXPECT_NE(first, std::string::npos) << n << " " << line;
            EXPECT_NE(line.find(n.substr(3), first + 3), std::string::npos) << n << " " << line;
            EXPECT_FALSE(source->title.empty() || source->poet.empty()) << n;
            ++withSource;
        }
        EXPECT_GE(withSource * 10, two.size() * 6)
            << own << ": " << withSource << " of " << two.size();
    }
}

}  // namespace
