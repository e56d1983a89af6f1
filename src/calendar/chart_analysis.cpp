#include "calendar/chart_analysis.h"

#include <algorithm>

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

std::string gbk(const char* utf8) {
    return platform::utf8ToGbk(utf8);
}

struct Texts {
    std::string stems = gbk("甲乙丙丁戊己庚辛壬癸");
    std::string branches = gbk("子丑寅卯辰巳午未申酉戌亥");
    std::string letters = gbk("金木水火土");
    std::string strength[4] = {{}, gbk("偏强"), gbk("中和"), gbk("偏弱")};
    std::string listSep = gbk("、");
    // The explanation in pieces, put together once here since every chart
    // line carries one: opening[day stem][month branch] ends before the
    // support points, drains[element] between the two figures.
    std::string opening[10][12];
    std::string drains[5];
    std::string verdict = gbk("分，故日主");
    std::string use[4] = {{}, gbk("，宜以局中较弱的"), gbk("，宜以局中最弱的"), gbk("，宜以")};
    std::string why[4] = {{}, gbk("抑其过旺"), gbk("补其不足"), gbk("生扶日主")};
    std::string end = gbk("，是为喜用神。");
    std::string countsLabel = gbk("五行个数：");
    std::string weightedLabel = gbk("五行权重：");
    std::string missingLabel = gbk("五行缺：");
    std::string none = gbk("无");
    std::string dayMasterLabel = gbk("日主：");
    std::string strengthLabel = gbk("强弱：");
    std::string favourableLabel = gbk("喜用神：");
    std::string explanationLabel = gbk("分析：");

    std::string_view letter(int e) const { return std::string_view(letters).substr(2 * e, 2); }

    Texts() {
        // How the season stands to the day master: 旺 相 休 囚 死.
        const std::string season[5] = {gbk("日主当令而旺，得令；"), gbk("月令生扶日主，得令；"),
                                       gbk("日主生月令而泄气，失令；"),
                                       gbk("日主克月令而耗力，失令；"),
                                       gbk("月令克制日主，失令；")};
        const std::string dayMaster = gbk("日主"), bornIn = gbk("生于"), month = gbk("月"),
                          prime = gbk("旺之时，"), helps = gbk("扶身共"), points = gbk("分，"),
                          drain = gbk("克泄耗共");
        for (int stem = 0; stem < 10; ++stem) {
            const int dm = kStemElement[stem];
            for (int branch = 0; branch < 12; ++branch) {
                const int s = kBranchElement[branch];
                const int state = s == dm               ? 0
                                  : kGenerates[s] == dm ? 1
                                  : kGenerates[dm] == s ? 2
                                  : kControls[dm] == s  ? 3
                                                        : 4;
                std::string& o = opening[stem][branch];
                o.append(dayMaster).append(stems, 2 * stem, 2).append(letter(dm));
                o.append(bornIn).append(branches, 2 * branch, 2).append(month);
                o.append(letter(s)).append(prime).append(season[state]);
                o.append(letter(dm)).append(listSep).append(letter(kGeneratedBy[dm]));
                o.append(helps);
            }
        }
        for (int dm = 0; dm < 5; ++dm) {
            std::string& d = drains[dm];
            d.append(points).append(letter(kGenerates[dm])).append(listSep);
            d.append(letter(kControls[dm])).append(listSep).append(letter(kControlledBy[dm]));
            d.append(drain);
        }
    }
};

const Texts& texts() {
    static const Texts t;
    return t;
}

void appendNumber(std::string& s, int n) {
    if (n >= 100) s += static_cast<char>('0' + n / 100);
    if (n >= 10) s += static_cast<char>('0' + n / 10 % 10);
    s += static_cast<char>('0' + n % 10);
}

void appendTenths(std::string& s, int tenths) {
    appendNumber(s, tenths / 10);
    s += '.';
    s += static_cast<char>('0' + tenths % 10);
}

}  // namespace

std::string_view ElementLetter(int element) {
    return texts().letter(element);
}

std::string TenthsText(int tenths) {
    std::string s;
    appendTenths(s, tenths);
    return s;
}

ChartAnalysis AnalyseChart(const BirthChart& chart) {
    ChartAnalysis a;
    const Texts& x = texts();
    int stems[4], branches[4];
    for (int i = 0; i < 4; ++i) {
        const int n = chart.cycle[i];
        if (n < 1 || n > 60) return a;
        stems[i] = (n - 1) % 10;
        branches[i] = (n - 1) % 12;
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
    a.dayMaster.assign(x.stems, 2 * stems[2], 2);
    a.dayMasterElement = x.letter(dm);
    const int mother = kGeneratedBy[dm];
    a.support = tally[dm] + tally[mother];
    a.strength = a.support >= kStrongFrom ? DayMasterStrength::Strong
                 : a.support <= kWeakUpTo ? DayMasterStrength::Weak
                                          : DayMasterStrength::Balanced;
    const int strength = static_cast<int>(a.strength);
    a.strengthText = x.strength[strength];

    // Favourable elements, the scarcest (by weight) first; a tie keeps the
    // candidates' listed order.
    int pick[3];
    int candidates = 0;
    const auto insert = [&](int e) {
        int k = candidates++;
        for (; k > 0 && a.weighted[pick[k - 1]] > a.weighted[e]; --k) pick[k] = pick[k - 1];
        pick[k] = e;
    };
    const int child = kGenerates[dm], wealth = kControls[dm], officer = kControlledBy[dm];
    int harm[3];
    int harmful = 0;
    if (a.strength == DayMasterStrength::Strong) {
        if (tally[mother] > tally[dm]) {
            // Strong by what produces it: wealth breaks the producer, then the
            // outlet; the restraint would only feed the producer.
            pick[0] = wealth;
            pick[1] = child;
            candidates = 2;
            harm[0] = mother, harm[1] = dm, harm[2] = officer;
            harmful = 3;
        } else {
            insert(officer);
            insert(child);
            harm[0] = dm, harm[1] = mother;
            harmful = 2;
        }
    } else if (a.strength == DayMasterStrength::Weak) {
        // What produces it and its own element.
        insert(mother);
        insert(dm);
        // The two heaviest of what restrains, spends and drains it.
        int order[3] = {officer, wealth, child};
        std::stable_sort(order, order + 3, [&](int l, int r) { return tally[l] > tally[r]; });
        harm[0] = order[0], harm[1] = order[1];
        harmful = 2;
    } else {
        // Balanced: the scarcest element of the chart.
        pick[0] = kMetal;
        for (int e = 1; e < 5; ++e)
            if (a.weighted[e] < a.weighted[pick[0]]) pick[0] = e;
        candidates = 1;
    }
    for (int k = 0; k < harmful; ++k)
        if (std::find(pick, pick + candidates, harm[k]) == pick + candidates)
            a.unfavourable.append(x.letter(harm[k]));
    for (int k = 0; k < candidates; ++k) a.favourable.append(x.letter(pick[k]));

    // 日主庚金生于未月土旺之时，月令生扶日主，得令；金、土扶身共61分，水、木、火克泄耗共
    // 39分，故日主偏强，宜以局中较弱的水、木抑其过旺，是为喜用神。
    std::string& s = a.explanation;
    const std::string& opening = x.opening[stems[2]][branches[1]];
    s.reserve(opening.size() + 104);  // and the label of its chart line
    s.append(opening);
    appendNumber(s, a.support);
    s.append(x.drains[dm]);
    appendNumber(s, 100 - a.support);
    s.append(x.verdict).append(a.strengthText).append(x.use[strength]);
    for (int k = 0; k < candidates; ++k) {
        if (k) s.append(x.listSep);
        s.append(x.letter(pick[k]));
    }
    s.append(x.why[strength]).append(x.end);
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

std::string UnfavourableInFilterOrder(const ChartAnalysis& a) {
    ChartAnalysis letters;
    letters.favourable = a.unfavourable;
    return FavourableInFilterOrder(letters);
}

void AppendChartAnalysisLines(ChartAnalysis&& a, RichText& lines) {
    if (!a.valid) return;
    const Texts& x = texts();
    std::string counts = x.countsLabel, weighted = x.weightedLabel;
    counts.reserve(counts.size() + 5 * 4);
    weighted.reserve(weighted.size() + 5 * 6);
    for (int e = 0; e < 5; ++e) {
        if (e) counts += ' ', weighted += ' ';
        counts.append(x.letter(e));
        appendNumber(counts, a.counts[e]);
        weighted.append(x.letter(e));
        appendTenths(weighted, a.weighted[e]);
    }
    std::string favourable = x.favourableLabel;
    for (std::size_t i = 0; i < a.favourable.size(); i += 2) {
        if (i) favourable += ' ';
        favourable.append(a.favourable, i, 2);
    }
    const auto add = [&](std::string text) { lines.push_back({std::move(text), kChartColour}); };
    add(std::move(counts));
    add(std::move(weighted));
    add(x.missingLabel + (a.missing.empty() ? x.none : a.missing));
    add(x.dayMasterLabel + a.dayMaster + a.dayMasterElement);
    add(x.strengthLabel + a.strengthText);
    add(std::move(favourable));
    // The explanation was reserved with room for its label.
    add(std::move(a.explanation.insert(0, x.explanationLabel)));
}

RichText ChartAnalysisLines(const ChartAnalysis& a) {
    RichText lines;
    AppendChartAnalysisLines(ChartAnalysis(a), lines);
    return lines;
}

}  // namespace langhe
