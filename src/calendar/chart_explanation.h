// Shared by the five-element analysis and its explanation (分析): the element
// relations, the verdict's bounds and what the analysis chose.
#pragma once

#include "calendar/chart_analysis.h"

namespace langhe::chart_detail {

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

// Support (points of 100) up to kWeakUpTo is 偏弱, from kStrongFrom 偏强. Half of
// all charts have at most 45 points and half at least 46 (tools/calendar/
// verdict_shares.py), so the balanced band 41-50 is centred on 45.5.
constexpr int kWeakUpTo = 40, kStrongFrom = 51;
constexpr int kMiddleTwice = kWeakUpTo + kStrongFrom;  // the middle, 45.5, doubled
// At or beyond these the chart may read as a special structure (从格, 专旺).
constexpr int kFollowUpTo = 15, kSoleFrom = 85;

// What an element is to the day master: its own, its producer (印), its
// outlet (食伤), its wealth (财), its restraint (官杀).
enum Role { kOwn, kMother, kChild, kWealth, kOfficer };

constexpr Role RoleOf(int dayElement, int e) {
    return e == dayElement                 ? kOwn
           : e == kGeneratedBy[dayElement] ? kMother
           : e == kGenerates[dayElement]   ? kChild
           : e == kControls[dayElement]    ? kWealth
                                           : kOfficer;
}

// How the season (the month branch's element s) stands to the day master:
// 0 旺 (its own element), 1 相 (produces it), 2 休, 3 囚, 4 死.
constexpr int SeasonState(int dayElement, int s) {
    return s == dayElement               ? 0
           : kGenerates[s] == dayElement ? 1
           : kGenerates[dayElement] == s ? 2
           : kControls[dayElement] == s  ? 3
                                         : 4;
}

// The favourable and unfavourable elements of one chart, the most needed and
// the most harmful first.
struct ChartChoice {
    int favourable[2]{};
    int favourableCount = 0;
    int unfavourable[3]{};
    int unfavourableCount = 0;
    bool byMother = false;  // strong, mostly through its producer
};

// Writes a.explanation from the filled fields of a (points, support,
// strength) and the choice.
void WriteExplanation(ChartAnalysis& a, const ChartChoice& c, int dayStem, int monthBranch);

// The element letters 金木水火土 (GBK), one of them, and the verdict texts.
const std::string& Letters();
std::string_view Letter(int e);
const std::string& StrengthText(DayMasterStrength s);

}  // namespace langhe::chart_detail
