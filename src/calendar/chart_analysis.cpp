#include "calendar/chart_analysis.h"

#include <utility>

#include "calendar/chart_explanation.h"
#include "platform/gbk_convert.h"

namespace langhe {
namespace {

using namespace chart_detail;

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

std::string gbk(const char* utf8) {
    return platform::utf8ToGbk(utf8);
}

struct Labels {
    std::string stems = gbk("甲乙丙丁戊己庚辛壬癸");
    std::string countsLabel = gbk("五行个数：");
    std::string weightedLabel = gbk("五行权重：");
    std::string missingLabel = gbk("五行缺：");
    std::string none = gbk("无");
    std::string dayMasterLabel = gbk("日主：");
    std::string strengthLabel = gbk("强弱：");
    std::string favourableLabel = gbk("喜用神：");
    std::string unfavourableLabel = gbk("忌神：");
    std::string explanationLabel = gbk("分析：");
};

const Labels& labels() {
    static const Labels l;
    return l;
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

// Orders a few elements by tally points, then by weight, then as listed.
struct Ranker {
    const std::array<int, 5>& points;
    const std::array<int, 5>& weighted;
    int key(int e) const { return points[e] * 100 + weighted[e]; }
    template <typename Before>
    static void sort(int* e, int n, Before before) {
        for (int i = 1; i < n; ++i)
            for (int k = i; k > 0 && before(e[k], e[k - 1]); --k) std::swap(e[k], e[k - 1]);
    }
    void lightFirst(int* e, int n) const {
        sort(e, n, [&](int l, int r) { return key(l) < key(r); });
    }
    void heavyFirst(int* e, int n) const {
        sort(e, n, [&](int l, int r) { return key(l) > key(r); });
    }
};

ChartChoice choose(const ChartAnalysis& a, int dm) {
    const int mother = kGeneratedBy[dm], child = kGenerates[dm], wealth = kControls[dm],
              officer = kControlledBy[dm];
    const Ranker rank{a.points, a.weighted};
    ChartChoice c;
    if (a.strength == DayMasterStrength::Strong) {
        if (a.points[mother] > a.points[dm]) {
            // Strong mostly through its producer: wealth breaks the producer
            // (财破印), the outlet spends the day master. Restraint feeds the
            // producer as it restrains: neither sought nor avoided.
            c = {{wealth, child}, 2, {mother, dm}, 2, true};
        } else {
            c = {{officer, child}, 2, {dm, mother}, 2, false};
            rank.lightFirst(c.favourable, 2);
        }
    } else if (a.strength == DayMasterStrength::Weak) {
        c = {{mother, dm}, 2, {officer, wealth, child}, 3, false};
        rank.lightFirst(c.favourable, 2);
        // The two that weigh on it most; an element without points weighs nothing.
        rank.heavyFirst(c.unfavourable, 3);
        c.unfavourableCount = a.points[c.unfavourable[1]] > 0 ? 2 : 1;
    } else {
        // Balanced: the lightest of the side that moves support towards the
        // middle, and the heaviest of the side that moves it away.
        int help[2] = {mother, dm}, weaken[3] = {officer, child, wealth};
        const bool below = 2 * a.support < kMiddleTwice;
        rank.lightFirst(below ? help : weaken, below ? 2 : 3);
        rank.heavyFirst(below ? weaken : help, below ? 3 : 2);
        c.favourable[0] = below ? help[0] : weaken[0];
        c.unfavourable[0] = below ? weaken[0] : help[0];
        c.favourableCount = c.unfavourableCount = 1;
    }
    return c;
}

}  // namespace

std::string_view ElementLetter(int element) {
    return Letter(element);
}

std::string TenthsText(int tenths) {
    std::string s;
    appendTenths(s, tenths);
    return s;
}

ChartAnalysis AnalyseChart(const BirthChart& chart) {
    ChartAnalysis a;
    int stems[4], branches[4];
    for (int i = 0; i < 4; ++i) {
        const int n = chart.cycle[i];
        if (n < 1 || n > 60) return a;
        stems[i] = (n - 1) % 10;
        branches[i] = (n - 1) % 12;
    }
    a.valid = true;

    // The strength tally counts the month branch three times.
    for (int i = 0; i < 4; ++i) {
        const int se = kStemElement[stems[i]];
        ++a.counts[se];
        a.weighted[se] += 10;
        a.points[se] += 10;
        ++a.counts[kBranchElement[branches[i]]];
        const int factor = i == 1 ? kMonthFactor : 1;
        for (int e = 0; e < 5; ++e) {
            a.weighted[e] += kBranchWeights[branches[i]][e];
            a.points[e] += factor * kBranchWeights[branches[i]][e];
        }
    }
    const std::string_view letters = Letters();
    for (int e = 0; e < 5; ++e)
        if (a.counts[e] == 0) a.missing.append(letters, 2 * e, 2);

    const int dm = kStemElement[stems[2]];
    a.dayMaster.assign(labels().stems, 2 * stems[2], 2);
    a.dayMasterElement = letters.substr(2 * dm, 2);
    a.support = a.points[dm] + a.points[kGeneratedBy[dm]];
    a.strength = a.support >= kStrongFrom ? DayMasterStrength::Strong
                 : a.support <= kWeakUpTo ? DayMasterStrength::Weak
                                          : DayMasterStrength::Balanced;
    a.strengthText = StrengthText(a.strength);

    const ChartChoice c = choose(a, dm);
    for (int k = 0; k < c.favourableCount; ++k)
        a.favourable.append(letters, 2 * c.favourable[k], 2);
    for (int k = 0; k < c.unfavourableCount; ++k)
        a.unfavourable.append(letters, 2 * c.unfavourable[k], 2);
    WriteExplanation(a, c, stems[2], branches[1]);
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
    const Labels& x = labels();
    std::string counts = x.countsLabel, weighted = x.weightedLabel;
    counts.reserve(counts.size() + 5 * 4);
    weighted.reserve(weighted.size() + 5 * 6);
    for (int e = 0; e < 5; ++e) {
        if (e) counts += ' ', weighted += ' ';
        counts.append(Letter(e));
        appendNumber(counts, a.counts[e]);
        weighted.append(Letter(e));
        appendTenths(weighted, a.weighted[e]);
    }
    const auto spaced = [](std::string label, const std::string& letters) {
        for (std::size_t i = 0; i < letters.size(); i += 2) {
            if (i) label += ' ';
            label.append(letters, i, 2);
        }
        return label;
    };
    const auto add = [&](std::string text) { lines.push_back({std::move(text), kChartColour}); };
    add(std::move(counts));
    add(std::move(weighted));
    add(x.missingLabel + (a.missing.empty() ? x.none : a.missing));
    add(x.dayMasterLabel + a.dayMaster + a.dayMasterElement);
    add(x.strengthLabel + a.strengthText);
    add(spaced(x.favourableLabel, a.favourable));
    add(spaced(x.unfavourableLabel, a.unfavourable));
    // The explanation was reserved with room for its label.
    add(std::move(a.explanation.insert(0, x.explanationLabel)));
}

RichText ChartAnalysisLines(const ChartAnalysis& a) {
    RichText lines;
    AppendChartAnalysisLines(ChartAnalysis(a), lines);
    return lines;
}

}  // namespace langhe
