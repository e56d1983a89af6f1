#include "calendar/chart_explanation.h"

#include <cstring>

#include "chars/copy_piece.h"
#include "platform/gbk_convert.h"

namespace langhe::chart_detail {
namespace {

std::string gbk(const char* utf8) {
    return platform::utf8ToGbk(utf8);
}

// The explanation is put together in a buffer from whole pieces: a string
// append for every word cost more than the rest of the analysis.
class Writer {
  public:
    Writer& operator<<(std::string_view piece) {
        copyPiece(end_, piece.data(), piece.size());
        end_ += piece.size();
        return *this;
    }
    Writer& operator<<(int n) {  // 0-100
        if (n >= 100) *end_++ = static_cast<char>('0' + n / 100);
        if (n >= 10) *end_++ = static_cast<char>('0' + n / 10 % 10);
        *end_++ = static_cast<char>('0' + n % 10);
        return *this;
    }
    std::string_view text() const { return {buffer_, static_cast<std::size_t>(end_ - buffer_)}; }

  private:
    char buffer_[1024];  // an explanation has fewer than 400 bytes
    char* end_ = buffer_;
};

// Which closing part (the favourable and unfavourable elements and why) a
// chart takes, among those of its day master's element. absent: the
// favourable element of a balanced chart has no points.
constexpr int kClosings = 77;
int closingKey(DayMasterStrength s, int dm, const ChartChoice& c, bool absent) {
    const auto r = [&](int e) { return RoleOf(dm, e); };
    if (s == DayMasterStrength::Strong)
        return c.byMother ? 0 : r(c.favourable[0]) == kOfficer ? 1 : 2;
    if (s == DayMasterStrength::Weak)
        return 3 + 12 * (r(c.favourable[0]) == kOwn) + 4 * (r(c.unfavourable[0]) - kChild) +
               (c.unfavourableCount > 1 ? r(c.unfavourable[1]) - kChild : 3);
    return 27 + 25 * absent + 5 * r(c.favourable[0]) + r(c.unfavourable[0]);
}

struct Texts {
    std::string letters = gbk("金木水火土");
    std::string strength[4] = {{}, gbk("偏强"), gbk("中和"), gbk("偏弱")};
    // opening[day stem][month branch]: the day master and the season.
    std::string opening[10][12];
    std::string supporters[5];    // 扶身者金
    std::string more[5];          // 分、土
    std::string drain[5][5];      // [day element][element]: 克身之火
    std::string nextDrain[5][5];  // 、克身之火
    std::string points = gbk("分"), total = gbk("分，共"), sum = gbk("，共"),
                clauseEnd = gbk("分；"), noDrain = gbk("克泄耗者全无");
    std::string verdict[4];  // ，故日主偏强。
    // The season and the verdict disagree.
    std::string despite[2] = {gbk("。日主虽得令，然扶身之力不足，仍属偏弱。"),
                              gbk("。日主虽失令，然扶身者众，仍属偏强。")};
    std::string closing[5][kClosings];
    std::string special[2] = {gbk("日主几无扶助，此局或可作从格看待；若依从格，喜忌与上述不同，"
                                  "取名前宜请命理师细看。"),
                              gbk("扶身之力几乎占尽全局，此局或可作专旺格看待；若依此格，喜忌与"
                                  "上述不同，取名前宜请命理师细看。")};

    std::string_view letter(int e) const { return std::string_view(letters).substr(2 * e, 2); }

    Texts() {
        const std::string stems = gbk("甲乙丙丁戊己庚辛壬癸"),
                          branches = gbk("子丑寅卯辰巳午未申酉戌亥");
        // How the season stands to the day master: 旺 相 休 囚 死.
        const std::string season[5] = {gbk("日主当令而旺，得令；"), gbk("月令生扶日主，得令；"),
                                       gbk("日主生月令而泄气，失令；"),
                                       gbk("日主克月令而耗力，失令；"),
                                       gbk("月令克制日主，失令；")};
        for (int stem = 0; stem < 10; ++stem) {
            const int dm = kStemElement[stem];
            for (int branch = 0; branch < 12; ++branch) {
                const int s = kBranchElement[branch];
                std::string& o = opening[stem][branch];
                o.append(gbk("日主")).append(stems, 2 * stem, 2).append(letter(dm));
                o.append(gbk("生于")).append(branches, 2 * branch, 2).append(gbk("月"));
                o.append(letter(s)).append(gbk("旺之时，")).append(season[SeasonState(dm, s)]);
            }
        }
        const std::string of[5] = {gbk("同类之"), gbk("生身之"), gbk("泄身之"), gbk("耗身之"),
                                   gbk("克身之")};
        for (int dm = 0; dm < 5; ++dm) {
            supporters[dm] = gbk("扶身者") + std::string(letter(dm));
            more[dm] = gbk("分、") + std::string(letter(kGeneratedBy[dm]));
            for (int e = 0; e < 5; ++e) {
                drain[dm][e] = of[RoleOf(dm, e)] + std::string(letter(e));
                nextDrain[dm][e] = gbk("、") + drain[dm][e];
            }
        }
        for (int s = 1; s < 4; ++s) verdict[s] = gbk("，故日主") + strength[s] + gbk("。");
        writeClosings(of);
    }

    // Every closing part, written once: the choices of each strength.
    void writeClosings(const std::string (&of)[5]) {
        using S = DayMasterStrength;
        for (int dm = 0; dm < 5; ++dm) {
            const int mother = kGeneratedBy[dm], child = kGenerates[dm], wealth = kControls[dm],
                      officer = kControlledBy[dm];
            const int drains[3] = {officer, child, wealth};
            const auto add = [&](S s, const ChartChoice& c, bool absent) {
                closing[dm][closingKey(s, dm, c, absent)] = writeClosing(s, dm, c, absent, of);
            };
            add(S::Strong, {{wealth, child}, 2, {mother, dm, officer}, 3, true}, false);
            add(S::Strong, {{officer, child}, 2, {dm, mother}, 2, false}, false);
            add(S::Strong, {{child, officer}, 2, {dm, mother}, 2, false}, false);
            for (const int first : {mother, dm})
                for (const int u : drains) {
                    const int second = first == dm ? mother : dm;
                    add(S::Weak, {{first, second}, 2, {u}, 1, false}, false);
                    for (const int v : drains)
                        if (v != u) add(S::Weak, {{first, second}, 2, {u, v}, 2, false}, false);
                }
            for (const bool absent : {false, true})
                for (const int d : drains)
                    for (const int h : {mother, dm}) {
                        add(S::Balanced, {{h}, 1, {d}, 1, false}, absent);
                        add(S::Balanced, {{d}, 1, {h}, 1, false}, absent);
                    }
        }
    }

    std::string writeClosing(DayMasterStrength s, int dm, const ChartChoice& c, bool absent,
                             const std::string (&of)[5]) const {
        const int mother = kGeneratedBy[dm];
        const auto L = [&](int e) { return std::string(letter(e)); };
        std::string t;
        if (s == DayMasterStrength::Strong) {
            // 身旺多由生身之土而来，土多金埋，宜以木制土、以水泄金，是为喜用神；
            // 土、金再添其势，是为忌神；火虽克金，却又生土，不作喜忌。
            t = gbk("身旺多由") + of[c.byMother ? kMother : kOwn] + L(c.byMother ? mother : dm) +
                gbk("而来，");
            // The producer in excess buries, sweeps away, muddies, chokes or scorches.
            const char* const buries[5] = {"埋", "漂", "浊", "塞", "焦"};
            if (c.byMother) t += L(mother) + gbk("多") + L(dm) + gbk(buries[dm]) + gbk("，");
            for (int k = 0; k < c.favourableCount; ++k) {
                const int e = c.favourable[k];
                const Role r = RoleOf(dm, e);
                t += gbk(k ? "、以" : "宜以") + L(e) +
                     gbk(r == kChild     ? "泄"
                         : r == kOfficer ? "克"
                                         : "制") +
                     L(r == kWealth ? mother : dm);
            }
            t += gbk("，是为喜用神；") + L(c.unfavourable[0]) + gbk("、") + L(c.unfavourable[1]) +
                 gbk("再添其势");
            t += gbk("，是为忌神");
            if (c.byMother) {
                const int officer = kControlledBy[dm];
                t += gbk("；") + L(officer) + gbk("虽克") + L(dm) + gbk("，却又生") + L(mother) +
                     gbk("，不作喜忌");
            }
            return t + gbk("。");
        }
        if (s == DayMasterStrength::Weak) {
            // 宜取生身之火、同类之土扶助日主，是为喜用神；克身之木、泄身之金为害最甚，是为忌神。
            t = gbk("宜取");
            for (int k = 0; k < c.favourableCount; ++k)
                t += (k ? gbk("、") : "") + of[RoleOf(dm, c.favourable[k])] + L(c.favourable[k]);
            t += gbk("扶助日主，是为喜用神；");
            for (int k = 0; k < c.unfavourableCount; ++k)
                t +=
                    (k ? gbk("、") : "") + of[RoleOf(dm, c.unfavourable[k])] + L(c.unfavourable[k]);
            return t + gbk("为害最甚，是为忌神。");
        }
        // 扶身稍胜，宜取克泄耗者中最轻的水稍作调和，是为喜用神；扶身者中较重的金，是为忌神。
        const int f = c.favourable[0];
        const bool above = RoleOf(dm, f) > kMother;
        t = gbk(above ? "扶身稍胜，宜取" : "扶身稍逊，宜取");
        if (absent)  // 局中全无的泄身之水
            t += gbk("局中全无的") + of[RoleOf(dm, f)] + L(f);
        else
            t += gbk(above ? "克泄耗者中最轻的" : "扶身者中较轻的") + L(f);
        t += gbk("稍作调和，是为喜用神；");
        t += gbk(above ? "扶身者中较重的" : "克泄耗者中最重的") + L(c.unfavourable[0]);
        return t + gbk("，是为忌神。");
    }
};

const Texts& texts() {
    static const Texts t;
    return t;
}

}  // namespace

const std::string& Letters() {
    return texts().letters;
}

std::string_view Letter(int e) {
    return texts().letter(e);
}

const std::string& StrengthText(DayMasterStrength s) {
    return texts().strength[static_cast<int>(s)];
}

// 日主庚金生于未月土旺之时，月令生扶日主，得令；扶身者金33分、土28分，共61分；
// 克身之火22分、泄身之水1分、耗身之木16分，共39分，故日主偏强。身旺多由同类之金而来，
// 宜以水泄金、以火克金，是为喜用神；金、土再添其势，是为忌神。
void WriteExplanation(ChartAnalysis& a, const ChartChoice& c, int dayStem, int monthBranch) {
    const Texts& x = texts();
    const int dm = kStemElement[dayStem], mother = kGeneratedBy[dm];
    Writer w;
    w << x.opening[dayStem][monthBranch];
    // Support: its own element always has the day stem's 10 points.
    w << x.supporters[dm] << a.points[dm];
    if (a.points[mother] > 0) w << x.more[dm] << a.points[mother] << x.total << a.support;
    w << x.clauseEnd;
    // What restrains, drains and spends it, in that order; none without points.
    int named = 0;
    for (const int e : {kControlledBy[dm], kGenerates[dm], kControls[dm]}) {
        if (a.points[e] == 0) continue;
        w << (named++ ? x.nextDrain : x.drain)[dm][e] << a.points[e] << x.points;
    }
    if (named == 0) w << x.noDrain;
    if (named > 1) w << x.sum << 100 - a.support << x.points;
    // The verdict, conceding the season where they disagree.
    const bool inSeason = SeasonState(dm, kBranchElement[monthBranch]) <= 1;
    if (a.strength == DayMasterStrength::Weak && inSeason)
        w << x.despite[0];
    else if (a.strength == DayMasterStrength::Strong && !inSeason)
        w << x.despite[1];
    else
        w << x.verdict[static_cast<int>(a.strength)];
    const bool absent = a.points[c.favourable[0]] == 0;
    w << x.closing[dm][closingKey(a.strength, dm, c, absent)];
    if (a.support <= kFollowUpTo) w << x.special[0];
    if (a.support >= kSoleFrom) w << x.special[1];
    // With room for the label of its chart line.
    a.explanation.reserve(w.text().size() + 8);
    a.explanation.assign(w.text());
}

}  // namespace langhe::chart_detail
