#include "eval/report.h"

#include "chars/lookup.h"
#include "eval/grids.h"
#include "eval/number_tables.h"
#include "eval/relations.h"
#include "eval/score.h"
#include "interp/star_sign.h"
#include "platform/gbk_convert.h"

namespace langhe {
namespace {

// The report's fixed words, converted to GBK once.
struct Words {
    std::string traditional = g("繁体"), pinyin = g("拼音"), strokes = g("笔画"),
                element = g("五行"), score = g("评分"), points = g("分");
    std::string gridsOpen = g("五格的解析("), gridsClose = g(")：");
    std::string quoteOpen = g("「");
    std::array<std::string, 5> gridHeadings = {
        g("」姓名天格剖象信息  (天格数是先祖遗传下来的，其数理对人的影响不大)"),
        g("」姓名人格剖象信息  (人格数又称主运,是整个姓名的中心点，影响人一生的命运)"),
        g("」姓名地格剖象信息  (地格又称前运，是前半生的命运，会影响中年以前)"),
        g("」姓名总格剖象信息  (又称后运，是后半生的命运，影响中年到老年)"),
        g("」姓名外格剖象信息  (外格又称灵运，主管命运之灵力、社交能力和智慧)"),
    };
    std::array<std::string, 5> rowLabels = {g("凶吉："), g("基业："), g("家庭："), g("健康："),
                                            g("含义：")};
    std::string talentsOpen = g("三才的解析("), talentsExplain = g("解释："), fortune = g("凶吉：");
    std::string starSign = g("星座解析：");
    std::string closing = g("(内容仅供参考,切勿影响正常生活!)");

    static std::string g(const char* utf8) { return platform::utf8ToGbk(utf8); }
};

const Words& words() {
    static const Words w;
    return w;
}

}  // namespace

int reportRowOf(int n) {
    if (n < 1) return 0;
    return n > 81 ? (n - 1) % 80 + 1 : n;
}

CharacterTable FillCharacterTable(std::string_view surname, std::string_view given) {
    const Words& w = words();
    CharacterTable t;
    t.cells[0] = {"", w.traditional, w.pinyin, w.strokes, w.element, w.score};
    t.cells[1][0] = std::string(surname);
    if (given.size() <= 2) {
        t.cells[2][0] = std::string(given);
    } else {
        t.cells[2][0] = std::string(given.substr(0, 2));
        t.cells[3][0] = std::string(given.substr(given.size() - 2));
    }
    for (int r = 1; r <= 3; ++r) {
        const std::string& c = t.cells[r][0];
        if (r == 3 && c.empty()) break;
        t.cells[r][1] = TraditionalForm(c);
        t.cells[r][2] = PinyinOf(c);
        t.cells[r][3] = std::to_string(StrokeCount(c));
        t.cells[r][4] = std::string(ElementOf(c));
    }
    t.cells[1][5] = std::to_string(NameScore(surname, given)) + w.points;
    return t;
}

RichText WriteNameReport(std::string_view surname, std::string_view given, int month, int day) {
    const Words& w = words();
    const FiveGrids f = ComputeFiveGrids(surname, given);
    RichText lines;
    auto add = [&lines](std::string text, std::uint32_t colour) {
        lines.push_back({std::move(text), colour});
    };
    add(w.gridsOpen + std::to_string(f.heaven) + "," + std::to_string(f.person) + "," +
            std::to_string(f.earth) + "," + std::to_string(f.total) + "," +
            std::to_string(f.outer) + w.gridsClose,
        kHeadingColour);

    std::string name(surname);
    name += given;
    const int grids[5] = {f.heaven, f.person, f.earth, f.total, f.outer};
    for (int i = 0; i < 5; ++i) {
        add(w.quoteOpen + name + w.gridHeadings[i], kGridHeadingColour);
        const int row = reportRowOf(grids[i]);
        for (int k = 1; k <= 5; ++k)
            add(w.rowLabels[k - 1] + std::string(NumberMeaning(row, k)), kContentColour);
    }
    add("", kContentColour);

    const std::string key = ThreeTalents(surname, given);
    add(w.talentsOpen + key + ")", kHeadingColour);
    add(w.talentsExplain + std::string(ThreeTalentsLookup(key, 1)), kContentColour);
    add(w.fortune + std::string(ThreeTalentsLookup(key, 2)), kContentColour);
    add("", kContentColour);

    if (month > 0) {
        add(w.starSign, kHeadingColour);
        add(StarSignText(month, day), kContentColour);
        add("", kContentColour);
    }
    add(w.closing, kContentColour);
    return lines;
}

}  // namespace langhe
