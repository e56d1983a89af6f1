#include "naming/poems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "chars/gbk.h"
#include "test_util.h"

using namespace langhe;
using namespace langhe::naming;
using langhe::test::G;
using langhe::test::U;

namespace {

class PoemFixture : public ::testing::Test {
  protected:
    // 縷 carries '|' as its trail byte: the field split must stay aligned.
    const std::string poets_ = G("李白\r\n杜甫\r\n李白二\r\n");
    const std::string corpus_ =
        G("静夜思|李白|床前明月光，疑是地上霜。举头望明月，低头思故乡。\r\n"
          "金縷曲|李白二|花开堪折直须折。\r\n"
          "春望|杜甫|国破山河在，城春草木深。\r\n"
          "残句|杜甫\r\n");
    PoemLibrary lib_{poets_, corpus_};

    static std::vector<std::string> displays(const std::vector<PoemRow>& rows) {
        std::vector<std::string> out;
        for (const PoemRow& r : rows) out.push_back(U(r.display));
        return out;
    }
};

}  // namespace

TEST_F(PoemFixture, PoetsByContainedText) {
    EXPECT_EQ(lib_.poetCount(), 3u);
    const auto all = lib_.listPoets("");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].line, 3);
    const auto li = lib_.listPoets(G("李白"));
    ASSERT_EQ(li.size(), 2u);
    EXPECT_EQ(U(std::string(li[1].name)), "李白二");
    EXPECT_EQ(li[1].line, 3);
    EXPECT_TRUE(lib_.listPoets(G("王")).empty());
}

TEST_F(PoemFixture, PoemsByPoetOrTitle) {
    // A poet whose name contains the chosen one matches too.
    EXPECT_EQ(displays(lib_.listPoems(PoemSearch::ByPoet, G("李白"))),
              (std::vector<std::string>{"李白:静夜思", "李白二:金縷曲"}));
    const auto byTitle = lib_.listPoems(PoemSearch::ByTitle, G("縷"));
    ASSERT_EQ(byTitle.size(), 1u);
    EXPECT_EQ(U(std::string(byTitle[0].poet)), "李白二");
    EXPECT_EQ(U(std::string(byTitle[0].text)), "花开堪折直须折。");
    // A line without its text field gives an empty text.
    const auto fragment = lib_.listPoems(PoemSearch::ByTitle, G("残句"));
    ASSERT_EQ(fragment.size(), 1u);
    EXPECT_EQ(U(std::string(fragment[0].poet)), "杜甫");
    EXPECT_EQ(fragment[0].text, "");
    // "|" alone is never a title match inside 縷.
    EXPECT_TRUE(lib_.listPoems(PoemSearch::ByTitle, "|").empty());
}

TEST_F(PoemFixture, SearchButtonWithEmptyBoxListsPoets) {
    auto r = lib_.search(PoemSearch::ByTitle, "");
    EXPECT_TRUE(r.poets);
    EXPECT_EQ(r.poetRows.size(), 3u);
    r = lib_.search(PoemSearch::ByTitle, G(" 春望 "));
    EXPECT_FALSE(r.poets);
    EXPECT_EQ(displays(r.poemRows), (std::vector<std::string>{"杜甫:春望"}));
    r = lib_.search(PoemSearch::ByPoet, G(" 杜"));
    EXPECT_TRUE(r.poets);
    ASSERT_EQ(r.poetRows.size(), 1u);
}

TEST(PoemText, TenBoxesFromTwoLinesAndTheDisplayedText) {
    const std::string poem = G("白日依山尽，黄河入海流。");
    std::vector<std::string> boxes;
    for (const std::string& c : poemCharacters(poem)) boxes.push_back(U(c));
    EXPECT_EQ(boxes, (std::vector<std::string>{"白", "日", "依", "山", "尽", "黄", "河", "入", "海",
                                               "流"}));
    EXPECT_EQ(U(poemDisplayText(poem)), "白日依山尽，黄河入海流\r\n");
    // Other punctuation and repeats keep their boxes; blanks alone give none.
    EXPECT_EQ(poemCharacters(G("明明？")).size(), 3u);
    EXPECT_TRUE(poemCharacters(G("  ，。 ")).empty());
    EXPECT_TRUE(poemCharacters("").empty());
}

TEST(PoemText, EighteenBoxesARow) {
    const BoxRect b1 = charBoxRect(1, 12);
    EXPECT_EQ(b1.x, 12);
    EXPECT_EQ(b1.y, 10);
    EXPECT_EQ(b1.width, 38);
    EXPECT_EQ(b1.height, 20);
    EXPECT_EQ(charBoxRect(18, 12).x, 12 + 40 * 17);
    EXPECT_EQ(charBoxRect(18, 12).y, 10);
    EXPECT_EQ(charBoxRect(19, 12).x, 12);
    EXPECT_EQ(charBoxRect(19, 12).y, 30);
    // 25 boxes: 18 in the first row, 7 in the second.
    int second = 0;
    for (int i = 1; i <= 25; ++i) second += charBoxRect(i, 0).y == 30;
    EXPECT_EQ(second, 7);
}

TEST(PoemNaming, CharacterTest) {
    const std::vector<std::string> ming = {G("明")};
    struct Case {
        const char* given;
        bool normal, precise;
    } cases[] = {
        {"明", true, true},   {"明华", true, false}, {"华明", true, false},
        {"华", false, false}, {"明明", true, true},  {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(passesPoemTest(G(c.given), ming, false), c.normal) << c.given;
        EXPECT_EQ(passesPoemTest(G(c.given), ming, true), c.precise) << c.given;
    }
    EXPECT_TRUE(passesPoemTest(G("明华"), {G("华"), G("明")}, true));
}

TEST(PoemNaming, PreciseModeWithOneCharacterNames) {
    NameLists lists;
    lists.boyOneChar = G("明|华|明|亮");
    lists.boyTwoChar = G("明华|华明");
    BirthInput saved;
    saved.surname = G("李");
    RunControl control;
    control.seed = 3;
    EXPECT_EQ(U(pickPoemNames(saved, lists, kPoemLimit, {G("明")}, true, control)), "明|明");
    saved.nameLength = 2;
    const std::string normal = pickPoemNames(saved, lists, kPoemLimit, {G("明")}, false, control);
    EXPECT_EQ(std::multiset<std::string>({U(normal.substr(0, 4)), U(normal.substr(5))}),
              std::multiset<std::string>({"明华", "华明"}));
    EXPECT_EQ(pickPoemNames(saved, lists, kPoemLimit, {G("明")}, true, control), "");
    saved.sex = 0;
    EXPECT_EQ(pickPoemNames(saved, lists, kPoemLimit, {G("明")}, false, control), "");
}

TEST(EmbeddedPoems, TablesHoldTheirStatedShape) {
    const PoemLibrary& lib = embeddedPoems();
    EXPECT_GT(lib.poemCount(), 40000u);
    const auto poets = lib.listPoets("");
    ASSERT_GE(poets.size(), 5u);
    std::vector<std::string> first;
    for (int i = 0; i < 5; ++i) first.push_back(U(std::string(poets[i].name)));
    EXPECT_EQ(first, (std::vector<std::string>{"李白", "杜甫", "白居易", "齐己", "刘禹锡"}));
    // Unknown authors close the list.
    EXPECT_EQ(U(std::string(poets[poets.size() - 2].name)), "不详");
    EXPECT_EQ(U(std::string(poets.back().name)), "无名氏");

    const auto hit = lib.listPoems(PoemSearch::ByTitle, G("春日宴宋主簿山亭得寒字"));
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(U(std::string(hit[0].poet)), "宋之问");
    EXPECT_EQ(U(std::string(hit[0].text)),
              "公子正邀欢，林亭春未兰。攀岩践苔易，迷路出花难。窗覆垂杨暖，阶侵瀑水寒。帝城归路直，"
              "留兴接鹓鸾。");

    // Every line has a title, a poet of the list and 4 to 2,400 characters.
    std::set<std::string_view> names;
    for (const PoetEntry& p : poets) names.insert(p.name);
    EXPECT_EQ(names.size(), poets.size());
    std::size_t checked = 0;
    for (const PoemRow& r : lib.listPoems(PoemSearch::ByTitle, "")) {
        ASSERT_FALSE(r.title.empty());
        ASSERT_TRUE(names.count(r.poet)) << U(std::string(r.poet));
        const std::size_t n = gbk::characters(r.text).size();
        ASSERT_TRUE(n >= 4 && n <= 2400) << U(std::string(r.title));
        ++checked;
    }
    EXPECT_EQ(checked, lib.poemCount());
}

// The library reaches past the Tang: 诗经, 楚辞 and 宋词 are found by title.
TEST(EmbeddedPoems, TitleSearchFindsEachCollection) {
    struct Case {
        const char* title;
        const char* poet;
        const char* inText;
    } cases[] = {
        {"关雎", "诗经", "关关雎鸠，在河之洲。"},
        {"离骚", "屈原", "帝高阳之苗裔兮"},
        {"水调歌头", "苏轼", "明月几时有"},
        {"静夜思", "李白", "低头思故乡"},
    };
    const PoemLibrary& lib = embeddedPoems();
    for (const Case& c : cases) {
        const auto rows = lib.listPoems(PoemSearch::ByTitle, G(c.title));
        const bool found = std::any_of(rows.begin(), rows.end(), [&](const PoemRow& r) {
            return r.poet == G(c.poet) && gbk::contains(r.text, G(c.inText));
        });
        EXPECT_TRUE(found) << c.title << " by " << c.poet << " among " << rows.size();
    }
    // 诗经 titles carry their section.
    const auto guanju = lib.listPoems(PoemSearch::ByTitle, G("关雎"));
    ASSERT_FALSE(guanju.empty());
    EXPECT_EQ(U(guanju[0].display), "诗经:国风·周南·关雎");
}

// Famous poems come back whole, in the text people learned (静夜思 with
// 床前明月光, 锦瑟 with its third couplet), not with the Tang set's lost lines.
TEST(EmbeddedPoems, FamousPoemsAreWhole) {
    struct Case {
        const char* title;
        const char* poet;
        const char* text;
    } cases[] = {
        {"静夜思", "李白", "床前明月光，疑是地上霜。举头望明月，低头思故乡。"},
        {"锦瑟", "李商隐",
         "锦瑟无端五十弦，一弦一柱思华年。庄生晓梦迷蝴蝶，望帝春心托杜鹃。沧海月明珠有泪，"
         "蓝田日暖玉生烟。此情可待成追忆，只是当时已惘然。"},
        {"登高", "杜甫",
         "风急天高猿啸哀，渚清沙白鸟飞回。无边落木萧萧下，不尽长江滚滚来。万里悲秋常作客，"
         "百年多病独登台。艰难苦恨繁霜鬓，潦倒新停浊酒杯。"},
        {"蜀相", "杜甫",
         "丞相祠堂何处寻，锦官城外柏森森。映阶碧草自春色，隔叶黄鹂空好音。三顾频烦天下计，"
         "两朝开济老臣心。出师未捷身先死，长使英雄泪满襟。"},
        {"闻官军收河南河北", "杜甫",
         "剑外忽传收蓟北，初闻涕泪满衣裳。却看妻子愁何在，漫卷诗书喜欲狂。白日放歌须纵酒，"
         "青春作伴好还乡。即从巴峡穿巫峡，便下襄阳向洛阳。"},
        {"登金陵凤凰台", "李白",
         "凤凰台上凤凰游，凤去台空江自流。吴宫花草埋幽径，晋代衣冠成古丘。三山半落青天外，"
         "二水中分白鹭洲。总为浮云能蔽日，长安不见使人愁。"},
        {"枫桥夜泊", "张继", "月落乌啼霜满天，江枫渔火对愁眠。姑苏城外寒山寺，夜半钟声到客船。"},
    };
    const PoemLibrary& lib = embeddedPoems();
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const PoemRow& r : lib.listPoems(PoemSearch::ByTitle, G(c.title)))
            if (r.title == G(c.title) && r.poet == G(c.poet))
                texts.push_back(U(std::string(r.text)));
        EXPECT_EQ(texts, std::vector<std::string>{c.text}) << c.title;
    }
    // The long songs: every clause seven characters, in whole couplets.
    for (const auto& [title, poet, count] :
         {std::tuple{"长恨歌", "白居易", 840u}, std::tuple{"春江花月夜", "张若虚", 252u}}) {
        const auto rows = lib.listPoems(PoemSearch::ByTitle, G(title));
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const PoemRow& r) {
            return r.title == G(title) && r.poet == G(poet);
        });
        ASSERT_NE(it, rows.end()) << title;
        const auto chars = gbk::characters(it->text);
        std::size_t clauses = 0, letters = 0, run = 0;
        for (const auto& ch : chars) {
            if (ch == G("，") || ch == G("。") || ch == G("？") || ch == G("！")) {
                EXPECT_EQ(run, 7u) << title << " clause " << clauses;
                ++clauses;
                run = 0;
            } else {
                ++letters;
                ++run;
            }
        }
        EXPECT_EQ(letters, count) << title;
        EXPECT_EQ(clauses % 2, 0u) << title;
    }
}
