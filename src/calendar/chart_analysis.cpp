#include "calendar/chart_analysis.h"

#include <algorithm>
#include <initializer_list>

#include "platform/gbk_convert.h"

namespace langhe {
namespace {

// Element indices: 金 0, 木 1, 水 2, 火 3, 土 4.
constexpr int kMetal = 0, kWood = 1, kWater = 2, kFire = 3, kEarth = 4;

constexpr int kGenerates[5] = {kWater, kFire, kWood, kEarth, kMetal};     // 金生水 ...
constexpr int kGeneratedBy[5] = {kEarth, kWater, kMetal, kWood, kFire};   // 土生金 ...
constexpr int kControls[5] = {kWood, kEarth, kFire, kMetal, kWater};      // 金克木 ...
constexpr int kControlledBy[5] = {kFire, kMetal, kEarth, kWater, kWood};  // 火克金 ...

// 甲乙 木, 丙丁 火, 戊己 土, 庚辛 金, 壬癸 水.
constexpr int kStemElement[10] = {kWood,  kWood,  kFire,  kFire,  kEarth,
                                  kEarth, kMetal, kMetal, kWater, kWater};
// 子 水, 丑 土, 寅 木, 卯 木, 辰 土, 巳 火, 午 火, 未 土, 申 金, 酉 金, 戌 土, 亥 水.
constexpr int kBranchElement[12] = {kWater, kEarth, kWood,  kWood,  kEarth, kFire,
                                    kFire,  kEarth, kMetal, kMetal, kEarth, kWater};

// Hidden stems of each branch (main, middle, residual qi; -1 where none), as the
// common tables list them: 子 癸; 丑 己癸辛; 寅 甲丙戊; 卯 乙; 辰 戊乙癸; 巳 丙庚戊;
// 午 丁己; 未 己丁乙; 申 庚壬戊; 酉 辛; 戌 戊辛丁; 亥 壬甲.
constexpr int kHiddenStems[12][3] = {
    {9, -1, -1}, {5, 9, 7}, {0, 2, 4}, {1, -1, -1}, {4, 1, 9}, {2, 6, 4},
    {3, 5, -1},  {5, 3, 1}, {6, 8, 4}, {7, -1, -1}, {4, 7, 3}, {8, 0, -1},
};

// A branch counts 10 tenths, shared among its hidden stems: 10; 7 + 3; 6 + 3 + 1.
constexpr std::array<std::array<int, 5>, 12> branchWeights() {
    std::array<std::array<int, 5>, 12> w{};
    for (int b = 0; b < 12; ++b) {
        const int n = kHiddenStems[b][2] >= 0 ? 3 : kHiddenStems[b][1] >= 0 ? 2 : 1;
        const int shares[3][3] = {{10, 0, 0}, {7, 3, 0}, {6, 3, 1}};
        for (int k = 0; k < n; ++k) w[b][kStemElement[kHiddenStems[b][k]]] += shares[n - 1][k];
    }
    return w;
}
constexpr auto kBranchWeights = branchWeights();

// The month branch weighs three times in the strength tally (the season), so
// the tally of the eight characters is out of 100.
constexpr int kMonthFactor = 3;
constexpr int kStrongFrom = 55, kWeakUpTo = 45;

struct Texts {
    std::string stems = platform::utf8ToGbk("甲乙丙丁戊己庚辛壬癸");
    std::string branches = platform::utf8ToGbk("子丑寅卯辰巳午未申酉戌亥");
    std::string letters = platform::utf8ToGbk("金木水火土");
    std::string strength[4] = {
        {}, platform::utf8ToGbk("偏强"), platform::utf8ToGbk("中和"), platform::utf8ToGbk("偏弱")};
    // How the season stands to the day master: 旺 相 休 囚 死.
    std::string season[5] = {
        platform::utf8ToGbk("日主当令而旺，得令"), platform::utf8ToGbk("月令生扶日主，得令"),
        platform::utf8ToGbk("日主生月令而泄气，失令"),
        platform::utf8ToGbk("日主克月令而耗力，失令"), platform::utf8ToGbk("月令克制日主，失令")};
    std::string dayMaster = platform::utf8ToGbk("日主");
    std::string bornIn = platform::utf8ToGbk("生于");
    std::string month = platform::utf8ToGbk("月");
    std::string prime = platform::utf8ToGbk("旺之时，");
    std::string semicolon = platform::utf8ToGbk("；");
    std::string comma = platform::utf8ToGbk("，");
    std::string listSep = platform::utf8ToGbk("、");
    std::string helps = platform::utf8ToGbk("扶身共");
    std::string drains = platform::utf8ToGbk("克泄耗共");
    std::string points = platform::utf8ToGbk("分");
    std::string so = platform::utf8ToGbk("故日主");
    std::string strongUse = platform::utf8ToGbk("，宜以局中较弱的");
    std::string strongWhy = platform::utf8ToGbk("抑其过旺");
    std::string weakUse = platform::utf8ToGbk("，宜以");
    std::string weakWhy = platform::utf8ToGbk("生扶日主");
    std::string balancedUse = platform::utf8ToGbk("，宜以局中最弱的");
    std::string balancedWhy = platform::utf8ToGbk("补其不足");
    std::string end = platform::utf8ToGbk("，是为喜用神。");
    std::string countsLabel = platform::utf8ToGbk("五行个数：");
    std::string weightedLabel = platform::utf8ToGbk("五行权重：");
    std::string missingLabel = platform::utf8ToGbk("五行缺：");
    std::string none = platform::utf8ToGbk("无");
    std::string dayMasterLabel = platform::utf8ToGbk("日主：");
    std::string strengthLabel = platform::utf8ToGbk("强弱：");
    std::string favourableLabel = platform::utf8ToGbk("喜用神：");
    std::string explanationLabel = platform::utf8ToGbk("分析：");
};

const Texts& texts() {
    static const Texts t;
    return t;
}

std::string_view charAt(const std::string& table, int index) {
    return std::string_view(table).substr(static_cast<std::size_t>(index) * 2, 2);
}

int indexIn(const std::string& table, std::string_view c) {
    for (std::size_t i = 0; i + 1 < table.size(); i += 2)
        if (table[i] == c[0] && table[i + 1] == c[1]) return static_cast<int>(i / 2);
    return -1;
}

void append(std::string& s, std::initializer_list<std::string_view> parts) {
    for (std::string_view p : parts) s.append(p);
}

// Letters of the given elements joined by "、".
std::string letterList(std::initializer_list<int> elements) {
    std::string s;
    for (int e : elements) {
        if (!s.empty()) s += texts().listSep;
        s += ElementLetter(e);
    }
    return s;
}

}  // namespace

std::string_view ElementLetter(int element) {
    return charAt(texts().letters, element);
}

std::string TenthsText(int tenths) {
    return std::to_string(tenths / 10) + '.' + static_cast<char>('0' + tenths % 10);
}

ChartAnalysis AnalyseChart(const BirthChart& chart) {
    ChartAnalysis a;
    const Texts& x = texts();
    int stems[4], branches[4];
    for (int i = 0; i < 4; ++i) {
        const std::string& p = chart.pillars[i];
        if (p.size() != 4) return a;
        stems[i] = indexIn(x.stems, std::string_view(p).substr(0, 2));
        branches[i] = indexIn(x.branches, std::string_view(p).substr(2, 2));
        if (stems[i] < 0 || branches[i] < 0) return a;
    }
    a.valid = true;

    std::array<int, 5> tally{};  // the strength tally: month branch three times
    for (int i = 0; i < 4; ++i) {
        const int se = kStemElement[stems[i]];
        ++a.counts[se];
        a.weighted[se] += 10;
        tally[se] += 10;
        ++a.counts[kBranchElement[branches[i]]];
        const int factor = i == 1 ? kMonthFactor : 1;
        for (int e = 0; e < 5; ++e) {
            a.weighted[e] += kBranchWeights[branches[i]][e];
            tally[e] += factor * kBranchWeights[branches[i]][e];
        }
    }
    for (int e = 0; e < 5; ++e)
        if (a.counts[e] == 0) a.missing += ElementLetter(e);

    const int dm = kStemElement[stems[2]];
    a.dayMaster = charAt(x.stems, stems[2]);
    a.dayMasterElement = ElementLetter(dm);
    const int mother = kGeneratedBy[dm];
    a.support = tally[dm] + tally[mother];
    a.strength = a.support >= kStrongFrom ? DayMasterStrength::Strong
                 : a.support <= kWeakUpTo ? DayMasterStrength::Weak
                                          : DayMasterStrength::Balanced;
    a.strengthText = x.strength[static_cast<int>(a.strength)];

    // Favourable elements; ties go to the earlier of the listed candidates.
    const auto byWeight = [&](int p, int q) { return a.weighted[p] < a.weighted[q]; };
    std::string_view use, why;
    if (a.strength == DayMasterStrength::Strong) {
        // The two scarcest of the elements that drain, spend and restrain it.
        int drain[3] = {kGenerates[dm], kControls[dm], kControlledBy[dm]};
        std::stable_sort(drain, drain + 3, byWeight);
        a.favourable = std::string(ElementLetter(drain[0])) + std::string(ElementLetter(drain[1]));
        use = x.strongUse;
        why = x.strongWhy;
    } else if (a.strength == DayMasterStrength::Weak) {
        // What produces it and its own element, the scarcer first.
        int help[2] = {mother, dm};
        std::stable_sort(help, help + 2, byWeight);
        a.favourable = std::string(ElementLetter(help[0])) + std::string(ElementLetter(help[1]));
        use = x.weakUse;
        why = x.weakWhy;
    } else {
        // Balanced: the scarcest element of the chart.
        const int all[5] = {kMetal, kWood, kWater, kFire, kEarth};
        a.favourable = ElementLetter(*std::min_element(all, all + 5, byWeight));
        use = x.balancedUse;
        why = x.balancedWhy;
    }

    // 日主庚金生于未月土旺之时，月令生扶日主，得令；金、土扶身共61分，水、木、火克泄耗共
    // 39分，故日主偏强，宜以局中较弱的水、木抑其过旺，是为喜用神。
    const int season = kBranchElement[branches[1]];
    const int state = season == dm               ? 0
                      : kGenerates[season] == dm ? 1
                      : kGenerates[dm] == season ? 2
                      : kControls[dm] == season  ? 3
                                                 : 4;
    std::string fav;
    for (std::size_t i = 0; i < a.favourable.size(); i += 2) {
        if (i) fav += x.listSep;
        fav.append(a.favourable, i, 2);
    }
    std::string& s = a.explanation;
    s.reserve(200);
    append(s, {x.dayMaster,
               a.dayMaster,
               a.dayMasterElement,
               x.bornIn,
               charAt(x.branches, branches[1]),
               x.month,
               ElementLetter(season),
               x.prime,
               x.season[state],
               x.semicolon,
               letterList({dm, mother}),
               x.helps,
               std::to_string(a.support),
               x.points,
               x.comma,
               letterList({kGenerates[dm], kControls[dm], kControlledBy[dm]}),
               x.drains,
               std::to_string(100 - a.support),
               x.points,
               x.comma,
               x.so,
               a.strengthText,
               use,
               fav,
               why,
               x.end});
    return a;
}

std::string FavourableInFilterOrder(const ChartAnalysis& a) {
    std::string out;
    for (int e = 0; e < 5; ++e)
        for (std::size_t i = 0; i < a.favourable.size(); i += 2)
            if (std::string_view(a.favourable).substr(i, 2) == ElementLetter(e))
                out += ElementLetter(e);
    return out;
}

RichText ChartAnalysisLines(const ChartAnalysis& a) {
    if (!a.valid) return {};
    const Texts& x = texts();
    std::string counts = x.countsLabel, weighted = x.weightedLabel;
    for (int e = 0; e < 5; ++e) {
        if (e) counts += ' ', weighted += ' ';
        append(counts, {ElementLetter(e), std::to_string(a.counts[e])});
        append(weighted, {ElementLetter(e), TenthsText(a.weighted[e])});
    }
    std::string favourable = x.favourableLabel;
    for (std::size_t i = 0; i < a.favourable.size(); i += 2) {
        if (i) favourable += ' ';
        favourable.append(a.favourable, i, 2);
    }
    return {
        {std::move(counts), kChartColour},
        {std::move(weighted), kChartColour},
        {x.missingLabel + (a.missing.empty() ? x.none : a.missing), kChartColour},
        {x.dayMasterLabel + a.dayMaster + a.dayMasterElement, kChartColour},
        {x.strengthLabel + a.strengthText, kChartColour},
        {std::move(favourable), kChartColour},
        {x.explanationLabel + a.explanation, kChartColour},
    };
}

}  // namespace langhe
