// The poem source of a name: clauses, the choice among them, the stored form.
#include "naming/name_source.h"

#include <gtest/gtest.h>

#include "platform/gbk_convert.h"

using namespace langhe;
using namespace langhe::naming;

namespace {

std::string G(const char* s) {
    return platform::utf8ToGbk(s);
}
std::string U(const std::string& s) {
    return platform::gbkToUtf8(s);
}

TEST(PoemClauses, PunctuationAndBlanksEndAClause) {
    const std::string text = G("床前明月光，疑是地上霜。举头望明月？ 低头思故乡！“春”");
    std::vector<std::string> got;
    for (const auto c : poemClauses(text)) got.push_back(U(std::string(c)));
    EXPECT_EQ(got, (std::vector<std::string>{"床前明月光", "疑是地上霜", "举头望明月", "低头思故乡",
                                             "春"}));
    EXPECT_TRUE(poemClauses(G("，。")).empty());
}

// Fame first (a well-known poem over a famous poet over anyone), then the
// shorter clause, then the earlier poem.
TEST(PoemSourceFinder, PrefersWellKnownPoemsThenFamousPoetsThenShorterClauses) {
    SourceFame fame;
    fame.poets = {G("李白")};
    fame.poems = {G("王维|独在异乡为异客")};
    PoemSourceFinder finder(fame);
    for (const char* n : {"明月", "安", "清远", "思乡", "春"}) finder.want(G(n));
    // 明月: a short clause of an unknown poet, a longer one of a famous poet.
    finder.scan(G("甲"), G("无名"), G("明月照人，"));
    finder.scan(G("静夜思"), G("李白"), G("床前明月光，疑是地上霜。"));
    // 思乡: a famous poet, then a well-known poem whose clause is longer.
    finder.scan(G("乙"), G("李白"), G("思乡。"));
    finder.scan(G("九月九日忆山东兄弟"), G("王维"),
                G("独在异乡为异客，每逢佳节倍思亲，思念远方之乡。"));
    // 清远 and 春: two unknown poets, shorter clause first, then corpus order.
    finder.scan(G("丙"), G("无名"), G("清风送远客，清远。春来"));
    finder.scan(G("丁"), G("无名"), G("春山"));

    auto line = [&](const char* n) {
        const auto s = finder.best(G(n));
        return s ? U(s->line) : std::string("-");
    };
    EXPECT_EQ(line("明月"), "床前明月光");
    EXPECT_EQ(U(finder.best(G("明月"))->title), "静夜思");
    EXPECT_EQ(line("思乡"), "思念远方之乡");
    EXPECT_EQ(line("清远"), "清远");
    EXPECT_EQ(line("春"), "春来") << "equal clauses: the earlier poem";
    EXPECT_EQ(line("安"), "-");
    EXPECT_EQ(finder.closestGap(G("清远")), 0);
    EXPECT_EQ(finder.closestGap(G("明月")), 0);
    EXPECT_EQ(finder.closestGap(G("思乡")), 0) << "the closest of its clauses";
    EXPECT_EQ(finder.closestGap(G("安")), -1);
}

TEST(PoemSourceFinder, CharactersOnlyInOrderWithinOneClause) {
    PoemSourceFinder finder;
    for (const char* n : {"月明", "光霜", "头头", "明月"}) finder.want(G(n));
    finder.scan(G("静夜思"), G("李白"), G("床前明月光，疑是地上霜。举头望明月，低头思故乡。"));
    EXPECT_FALSE(finder.best(G("月明"))) << "only in the wrong order";
    EXPECT_FALSE(finder.best(G("光霜"))) << "in two clauses";
    EXPECT_FALSE(finder.best(G("头头"))) << "a doubled character needs two in one clause";
    EXPECT_TRUE(finder.best(G("明月")));
}

TEST(NameSources, StoredEntriesReadBack) {
    const PoemSource s{G("静夜思"), G("李白"), G("举头望明月")};
    const std::string text = sourceEntry(G("明月"), s) + "|" + G("坏=只有标题") + "|" +
                             sourceEntry(G("清风"), {G("题"), G("某"), ""}) + "||=x/y/z";
    const NameSources sources(text);
    EXPECT_EQ(sources.size(), 1u) << "malformed and empty entries are skipped";
    ASSERT_TRUE(sources.of(G(" 明月 ")));
    EXPECT_EQ(*sources.of(G("明月")), s);
    EXPECT_FALSE(sources.of(G("清风")));
    EXPECT_FALSE(parseSource(G("题/诗人")));
}

}  // namespace
