// The naming rules over the real character tables and name score.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "chars/gbk.h"
#include "chars/lookup.h"
#include "eval/grids.h"
#include "eval/score.h"
#include "names/name_checks.h"
#include "naming/candidates.h"
#include "naming/fate.h"
#include "naming/generator.h"
#include "test_util.h"

using namespace langhe;
using namespace langhe::naming;
using langhe::test::G;
using langhe::test::U;

namespace {

// Every pair of some common given-name characters, a few listed twice.
std::string twoCharList() {
    const std::string text =
        G("子轩浩宇梓涵欣怡雨泽博文思远嘉俊杰晨阳佳琪诗明华林海玉潮一鑫丁安然乐");
    const std::vector<std::string_view> chars = gbk::characters(text);
    std::string list;
    for (const auto a : chars)
        for (const auto b : chars) list.append(a).append(b).append("|");
    list += G("浩宇|浩宇|嘉怡|");
    return list;
}

std::map<std::string, int> counts(const std::vector<std::string>& names) {
    std::map<std::string, int> m;
    for (const auto& n : names) ++m[n];
    return m;
}

}  // namespace

TEST(PickNamesProperty, HighScoreRunsKeepExactlyThePassingNames) {
    NameLists lists;
    lists.boyTwoChar = twoCharList();
    lists.boyOneChar = lists.girlOneChar = lists.girlTwoChar = "x";
    NameFilter loose, tight;
    tight.minStrokes = 5;
    tight.maxStrokes = 15;
    tight.secondElements = G("木水");
    std::size_t total = 0;
    NameFilter fixed;
    fixed.thirdFixed = G("宇");
    for (const std::string& surname : {G("李"), G("王"), G("欧阳")}) {
        for (const NameFilter& filter : {loose, tight, fixed}) {
            PickRequest r;
            r.surname = surname;
            r.sex = 1;
            r.nameLength = 2;
            r.filter = filter;
            r.highScore = true;
            r.limit = 100000;
            std::vector<std::string> expected;
            for (const auto n : gbk::split(lists.boyTwoChar, "|", false))
                if (passesFilter(n, filter) && names::acceptableGivenName(surname, n) &&
                    NameScore(surname, n) >= 90)
                    expected.emplace_back(n);
            total += expected.size();

            const std::vector<std::string> kept = splitNames(pickNames(r, lists));
            for (const auto& n : kept) {
                EXPECT_GE(NameScore(surname, n), 90) << U(n);
                EXPECT_TRUE(passesFilter(n, filter)) << U(n);
            }
            EXPECT_EQ(counts(kept), counts(expected)) << U(surname);

            r.limit = static_cast<int>(expected.size() / 2);
            const std::vector<std::string> some = splitNames(pickNames(r, lists));
            EXPECT_EQ(static_cast<int>(some.size()), r.limit);
            const auto all = counts(expected);
            for (const auto& [n, c] : counts(some)) EXPECT_LE(c, all.at(n)) << U(n);
        }
    }
    EXPECT_GT(total, 100u);  // the runs had names to keep
}

TEST(CandidateRows, ColumnsAndTheSixHundredCap) {
    const std::string names = twoCharList();  // over 1,000 names
    ASSERT_GT(gbk::split(names, "|", false).size(), 1000u);
    const BirthTexts birth{"2024", "5", "17", G("子时")};
    const auto rows = candidateRows(G("李"), "|" + names, &birth);
    ASSERT_EQ(rows.size(), 600u);
    EXPECT_EQ(rows.back()[kColPosition], "600");

    const ReportRow& r = rows.front();
    const std::string given = r[kColGiven];
    const FiveGrids g = ComputeFiveGrids(G("李"), given);
    EXPECT_EQ(r[kColFullName], G("李") + given);
    EXPECT_EQ(r[kColGrids], std::to_string(g.heaven) + "," + std::to_string(g.person) + "," +
                                std::to_string(g.earth) + "," + std::to_string(g.total) + "," +
                                std::to_string(g.outer));
    EXPECT_EQ(r[kColScore], std::to_string(NameScore(G("李"), given)));
    EXPECT_EQ(r[kColElements], NameElements(G("李"), given));
    EXPECT_EQ(r[kColPinyin], PinyinOf(r[kColFullName]));
    EXPECT_EQ(r[kColHour], G("子时"));

    // The poem list: trimmed names, hidden columns empty.
    const auto poemRows = candidateRows(G("李"), G(" 明华 ||  |"), nullptr, true);
    ASSERT_EQ(poemRows.size(), 1u);
    EXPECT_EQ(U(poemRows[0][kColFullName]), "李明华");
    EXPECT_EQ(poemRows[0][kColSurname], "");
}

TEST(FateDraw, EveryCardScoresAtLeastNinety) {
    NameLists lists;
    lists.girlTwoChar = twoCharList();
    lists.boyOneChar = lists.girlOneChar = lists.boyTwoChar = "x";
    BirthInput saved;
    saved.surname = G("张");
    saved.sex = 2;
    saved.nameLength = 2;
    // Seven names of the list score 90 for 张 and do not read on one tone.
    const FateDraw draw = drawFateNames(saved, lists, 6);
    ASSERT_EQ(draw.names.size(), 6u);
    for (std::size_t k = 0; k < draw.names.size(); ++k) {
        const FateCard& c = draw.cards[k];
        EXPECT_EQ(c.fullName, saved.surname + draw.names[k]);
        EXPECT_GE(c.score, 90);
        EXPECT_EQ(c.elements, NameElements(saved.surname, draw.names[k]));
        EXPECT_EQ(c.traditional, TraditionalForm(c.fullName));
    }
    EXPECT_EQ(draw.cards[6].fullName, "");
    // Fewer names than cards: the rest stay empty.
    lists.girlTwoChar = G("浩宇|") + draw.names[0];
    const FateDraw few = drawFateNames(saved, lists, 8);
    EXPECT_LE(few.names.size(), 2u);
    EXPECT_EQ(few.cards[7].fullName, "");
}

// A short draw says why and what helps: two-character names only to whom
// drew one-character ones, the chart's own reason when the chart narrowed it.
TEST(FateDraw, AShortDrawSaysWhyAndWhatHelps) {
    BirthInput saved;
    saved.surname = G(" 陈 ");
    saved.sex = 2;
    saved.nameLength = 1;
    EXPECT_EQ(fateShortfall(saved, 8, false).title, "");
    EXPECT_EQ(fateShortfall(saved, 8, true).title, "");

    const FateShortfall two = fateShortfall(saved, 2, false);
    EXPECT_NE(U(two.title).find("2 个 90 分"), std::string::npos) << U(two.title);
    EXPECT_NE(U(two.reason).find("“陈”姓配单字名"), std::string::npos) << U(two.reason);
    EXPECT_NE(U(two.advice).find("三字姓名"), std::string::npos) << U(two.advice);
    EXPECT_NE(U(two.advice).find("经典取名模式"), std::string::npos) << U(two.advice);
    EXPECT_TRUE(two.offerTwoCharNames);

    const FateShortfall none = fateShortfall(saved, 0, true);
    EXPECT_EQ(U(none.title).find("0 个"), std::string::npos) << U(none.title);
    EXPECT_NE(U(none.reason).find("八字喜用神"), std::string::npos) << U(none.reason);
    EXPECT_TRUE(none.offerTwoCharNames);

    saved.nameLength = 2;
    const FateShortfall longer = fateShortfall(saved, 5, false);
    EXPECT_FALSE(longer.offerTwoCharNames);
    EXPECT_EQ(U(longer.advice).find("三字"), std::string::npos) << U(longer.advice);
    EXPECT_NE(U(longer.advice).find("经典取名模式"), std::string::npos) << U(longer.advice);
    for (const FateShortfall& s : {two, none, longer})
        for (const std::string& text : {s.title, s.reason, s.advice})
            EXPECT_EQ(U(text).find('{'), std::string::npos) << U(text);  // every blank filled
}

TEST(NameCard, ShowsScorePinyinTraditionalAndElements) {
    NameCard card;
    ASSERT_TRUE(nameCardFor(G(" 李明华 "), card));
    EXPECT_EQ(U(card.fullName), "李明华");
    EXPECT_EQ(card.score, NameScore(G("李"), G("明华")));
    EXPECT_EQ(card.scoreText, std::to_string(card.score) + G("分"));
    EXPECT_EQ(card.traditional, TraditionalForm(G("李明华")));
    EXPECT_EQ(card.elements, std::string(ElementOf(G("李"))) + "," +
                                 std::string(ElementOf(G("明"))) + "," +
                                 std::string(ElementOf(G("华"))));
    ASSERT_TRUE(nameCardFor(G("李明"), card));
    EXPECT_EQ(std::count(card.elements.begin(), card.elements.end(), ','), 1);
    ASSERT_TRUE(nameCardFor(G("欧阳明华"), card));  // 8 bytes: after the first character
    EXPECT_EQ(card.elements, "");                   // given name of three characters
    EXPECT_FALSE(nameCardFor(G("欧阳明华海"), card));
    EXPECT_FALSE(nameCardFor("  ", card));
}

// The card of a grid cell splits after the run's surname, so a compound surname
// scores as in the recommendation list.
TEST(NameCard, SplitsAfterTheRunsSurname) {
    NameCard card;
    ASSERT_TRUE(nameCardFor(G("欧阳天祺"), card, G(" 欧阳")));  // the box is not trimmed
    EXPECT_EQ(U(card.surname), "欧阳");
    EXPECT_EQ(U(card.given), "天祺");
    EXPECT_EQ(card.score, NameScore(G("欧阳"), G("天祺")));
    EXPECT_EQ(card.score, std::stoi(candidateRow(1, G("欧阳"), G("天祺"))[kColScore]));
    std::string elements;
    for (const char* c : {"欧", "阳", "天", "祺"})
        elements += (elements.empty() ? "" : ",") + std::string(ElementOf(G(c)));
    EXPECT_EQ(card.elements, elements);

    struct Case {
        const char *name, *surname, *expectSurname, *expectGiven;
    };
    const Case cases[] = {
        {"欧阳天祺", "", "欧", "阳天祺"},  // no run surname: after the first character
        {"李明", "王", "李", "明"},        // a surname the name does not start with
        {"欧阳", "欧阳", "欧", "阳"},      // nothing after the surname
        {"李明华", "李", "李", "明华"},
    };
    for (const Case& c : cases) {
        const std::string name = G(c.name);
        const auto [s, g] = splitFullName(name, G(c.surname));
        EXPECT_EQ(U(std::string(s)), c.expectSurname) << c.name << " / " << c.surname;
        EXPECT_EQ(U(std::string(g)), c.expectGiven) << c.name << " / " << c.surname;
    }
    // A surname ending inside a character of the name is no place to cut.
    const std::string name = G("欧阳");
    EXPECT_EQ(splitFullName(name, name.substr(0, 3)).first, name.substr(0, 2));
}
