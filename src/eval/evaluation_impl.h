// The evaluation rules written once over a lookup policy, so that the same
// code runs on the indexed lookups (the program) and on plain table scans
// (the reference the benchmark compares against). A policy provides:
//   static int strokes(std::string_view c);
//   static std::string_view element(std::string_view c);
//   static std::string_view fortune(int n);          // "" outside 1-81
//   static std::string_view talentFortune(std::string_view key);
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chars/gbk.h"
#include "eval/grids.h"
#include "eval/number_tables.h"

namespace langhe::detail {

// GBK texts of the fixed words the rules compare against.
inline constexpr std::string_view kJi = "\xBC\xAA";             // 吉
inline constexpr std::string_view kBanJi = "\xB0\xEB\xBC\xAA";  // 半吉
inline constexpr std::string_view kXiong = "\xD0\xD7";          // 凶

enum class Relation { Generating, Overcoming, Other };

// Element characters in GBK: 金 木 水 火 土.
inline constexpr std::string_view kMetal = "\xBD\xF0", kWood = "\xC4\xBE", kWater = "\xCB\xAE",
                                  kFire = "\xBB\xF0", kEarth = "\xCD\xC1";

inline Relation relationOfElements(std::string_view a, std::string_view b) {
    // Overcoming pairs are tested first; no pair is in both cycles.
    const std::array<std::pair<std::string_view, std::string_view>, 5> overcome = {
        {{kMetal, kWood}, {kWood, kEarth}, {kEarth, kWater}, {kWater, kFire}, {kFire, kMetal}}};
    const std::array<std::pair<std::string_view, std::string_view>, 5> generate = {
        {{kMetal, kWater}, {kWater, kWood}, {kWood, kFire}, {kFire, kEarth}, {kEarth, kMetal}}};
    for (const auto& [x, y] : overcome)
        if (a == x && b == y) return Relation::Overcoming;
    for (const auto& [x, y] : generate)
        if (a == x && b == y) return Relation::Generating;
    return Relation::Other;
}

template <class L>
FiveGrids fiveGrids(std::string_view surname, std::string_view given) {
    const gbk::NamePart s = gbk::namePart(surname);
    const gbk::NamePart g = gbk::namePart(given);
    int s1 = 0, s2 = 0, g1 = 0, g2 = 0;
    if (s.count >= 1) s1 = L::strokes(s.first);
    if (s.count == 2) s2 = L::strokes(s.second);
    if (g.count >= 1) g1 = L::strokes(g.first);
    if (g.count == 2) g2 = L::strokes(g.second);
    FiveGrids f;
    f.heaven = s.count == 1 ? s1 + 1 : s.count == 2 ? s1 + s2 : 0;
    f.earth = g.count == 1 ? g1 + 1 : g.count == 2 ? g1 + g2 : 0;
    const int lastSurname = s.count == 1 ? s1 : s.count == 2 ? s2 : 0;
    const int firstGiven = g.count >= 1 ? g1 : 0;
    f.person = lastSurname + firstGiven;
    f.total = (s1 + s2) + (g1 + g2);
    f.outer = (surname.size() + given.size() == 4) ? 2 : f.total - f.person + 1;
    return f;
}

// Number -> element by its last decimal digit, read from the embedded digit
// array: items 1 to 9 for the digits 1 to 9, item 10 for 0 (1,2 木; 3,4 火;
// 5,6 土; 7,8 金; 9,0 水).
inline std::string_view numberElement(int n) {
    const std::string_view items = digitElementArrayText();
    int d = n % 10;
    if (d < 0) d = -d;
    const std::size_t item = d == 0 ? 10 : static_cast<std::size_t>(d);
    return items.substr(2 * (item - 1), 2);
}

inline std::string threeTalentsKey(const FiveGrids& f) {
    std::string key;
    key.reserve(6);
    key.append(numberElement(f.heaven))
        .append(numberElement(f.person))
        .append(numberElement(f.earth));
    return key;
}

template <class L>
std::string threeTalents(std::string_view surname, std::string_view given) {
    return threeTalentsKey(fiveGrids<L>(surname, given));
}

// Fortune used for points: a number above 81 takes the fortune of its place in
// the 80-number cycle (82 counts as 2, 161 as 1), the customary reading of
// large strokes totals; a grid of 0 or less (a part too long) counts as 凶.
inline int scoredNumber(int n) {
    if (n < 1) return 0;
    return n > 81 ? (n - 1) % 80 + 1 : n;
}

template <class L>
std::string_view scoringFortune(int n) {
    n = scoredNumber(n);
    return n == 0 ? kXiong : L::fortune(n);
}

template <class L>
int gridFortunePoints(const FiveGrids& f) {
    auto outerKind = [](std::string_view fortune) {
        return fortune == kJi ? 2 : fortune == kBanJi ? 1 : 0;
    };
    auto innerKind = [](std::string_view fortune) {
        return fortune == kJi ? 7 : fortune == kBanJi ? 6 : 3;
    };
    return outerKind(scoringFortune<L>(f.heaven)) + innerKind(scoringFortune<L>(f.person)) +
           innerKind(scoringFortune<L>(f.earth)) + innerKind(scoringFortune<L>(f.total)) +
           outerKind(scoringFortune<L>(f.outer));
}

template <class L>
int gridFortunePoints(std::string_view surname, std::string_view given) {
    return gridFortunePoints<L>(fiveGrids<L>(surname, given));
}

// The characters of the full name in reading order, or empty when a part is too long.
inline int nameCharacters(std::string_view surname, std::string_view given,
                          std::array<std::string_view, 4>& out) {
    const gbk::NamePart s = gbk::namePart(surname);
    const gbk::NamePart g = gbk::namePart(given);
    if (s.count == 0 || g.count == 0) return 0;
    int n = 0;
    out[n++] = s.first;
    if (s.count == 2) out[n++] = s.second;
    out[n++] = g.first;
    if (g.count == 2) out[n++] = g.second;
    return n;
}

template <class L>
int relationPoints(std::string_view surname, std::string_view given) {
    std::array<std::string_view, 4> chars;
    const int n = nameCharacters(surname, given, chars);
    if (n == 0) return 40;
    int generating = 0, overcoming = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const Relation r = relationOfElements(L::element(chars[i]), L::element(chars[i + 1]));
        generating += r == Relation::Generating;
        overcoming += r == Relation::Overcoming;
    }
    const int relations = n - 1;
    if (relations == 1) return generating ? 50 : overcoming ? 38 : 45;
    if (generating == relations) return 50;
    if (overcoming > 0) return 38;
    if (generating > 0) return 45;
    return 40;
}

template <class L>
int threeTalentsPoints(const FiveGrids& f) {
    const std::string_view fortune = L::talentFortune(threeTalentsKey(f));
    if (fortune == kJi) return 25;
    if (fortune == kBanJi) return 22;
    if (fortune == kXiong) return 15;
    return 18;
}

template <class L>
int threeTalentsPoints(std::string_view surname, std::string_view given) {
    return threeTalentsPoints<L>(fiveGrids<L>(surname, given));
}

template <class L>
int nameScore(std::string_view surname, std::string_view given) {
    // The grids feed two components: count the strokes once.
    const FiveGrids f = fiveGrids<L>(surname, given);
    return gridFortunePoints<L>(f) + relationPoints<L>(surname, given) + threeTalentsPoints<L>(f);
}

}  // namespace langhe::detail
