#include "calendar/chart.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>

#include "calendar/chart_analysis.h"
#include "calendar/date.h"
#include "calendar/lunar.h"
#include "calendar/solar_terms.h"
#include "chars/messages.h"
#include "interp/star_sign.h"
#include "platform/gbk_convert.h"

namespace langhe {
namespace {

// GBK texts, converted once from readable sources.
struct Texts {
    std::string stems = platform::utf8ToGbk("甲乙丙丁戊己庚辛壬癸");
    std::string branches = platform::utf8ToGbk("子丑寅卯辰巳午未申酉戌亥");
    std::string animals = platform::utf8ToGbk("鼠牛虎兔龙蛇马羊猴鸡狗猪");
    // Element of each stem, then of each branch.
    std::string stemElements = platform::utf8ToGbk("木木火火土土金金水水");
    std::string branchElements = platform::utf8ToGbk("水土木木土火火土金金土水");
    // One name for each two neighbouring pairs of the cycle, 甲子 乙丑 first.
    std::string nayin = platform::utf8ToGbk(
        "海中金炉中火大林木路傍土剑锋金山头火涧下水城头土白蜡金杨柳木"
        "泉中水屋上土霹雳火松柏木长流水砂中金山下火平地木壁上土金箔金"
        "佛灯火天河水大驿土钗钏金桑柘木大溪水沙中土天上火石榴木大海水");
    std::string weekdays = platform::utf8ToGbk("日一二三四五六");
    std::string week = platform::utf8ToGbk("星期");
    std::string nian = platform::utf8ToGbk("年");
    std::string yue = platform::utf8ToGbk("月");
    std::string ri = platform::utf8ToGbk("日");
    std::string shi = platform::utf8ToGbk("时");
    std::string gregorian = platform::utf8ToGbk("公历：");
    std::string lunar = platform::utf8ToGbk("农历：");
    std::string animal = platform::utf8ToGbk("属相：");
    std::string sign = platform::utf8ToGbk("星座：");
    std::string pillars = platform::utf8ToGbk("四柱：");
    std::string eight = platform::utf8ToGbk("八字：");
    std::string elements = platform::utf8ToGbk("五行：");
    std::string nayinLabel = platform::utf8ToGbk("纳音：");
};

const Texts& texts() {
    static const Texts t;
    return t;
}

std::string_view charAt(const std::string& table, int index) {
    return std::string_view(table).substr(static_cast<std::size_t>(index) * 2, 2);
}

// 0-based position of a two-byte character in a table, or -1.
int indexIn(const std::string& table, std::string_view character) {
    if (character.size() != 2) return -1;
    for (std::size_t i = 0; i + 1 < table.size(); i += 2)
        if (table[i] == character[0] && table[i + 1] == character[1])
            return static_cast<int>(i / 2);
    return -1;
}

// Cycle number 1..60 to its stem-branch text.
std::string cyclePair(int number) {
    const Texts& t = texts();
    std::string pair;
    pair.reserve(4);
    pair.append(charAt(t.stems, (number - 1) % 10)).append(charAt(t.branches, (number - 1) % 12));
    return pair;
}

std::optional<int> parseNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text[0] == '-')
        return std::nullopt;
    return value;
}

constexpr long kCycleBaseDay = DaysFromCivil(1901, 1, 1);

// Cycle numbers 1..60 of the year, month, day and hour pillars.
struct PillarNumbers {
    int cycle[4];
};

PillarNumbers pillarNumbers(const DateTime& t, int term) {
    // Year: 1901 is cycle number 38 (辛丑); before 立春 it is the year before.
    int year = (t.year - 1901) % 60 + 38;
    if (year > 60) year -= 60;
    if (term <= 2) year = year == 1 ? 60 : year - 1;
    const int yearStem = (year - 1) % 10;

    // Month: the branch changes at the odd-numbered terms; 小寒 starts 丑.
    const int termOrLast = term == 0 ? 24 : term;
    int branch = (termOrLast - 1) / 2 + 2;
    if (branch > 12) branch -= 12;
    const int tigerStem = (2 * (yearStem % 5) + 2) % 10;  // stem of the 寅 month
    const int monthStem = (tigerStem + (branch - 3 + 12) % 12) % 10;

    // Day: 1901-01-01 is 16 (己卯); the day changes at 23:00.
    const long days = DaysFromCivil(t.year, t.month, t.day) - kCycleBaseDay;
    int day = static_cast<int>(days % 60) + 16;
    if (day > 60) day -= 60;
    if (t.hour == 23) day = day == 60 ? 1 : day + 1;
    const int dayStem = (day - 1) % 10;

    // Hour: 子 from 23:00 to 00:59, then one branch for every two hours.
    const int hourBranch = (t.hour == 23 || t.hour == 0) ? 1 : (t.hour - 1) / 2 + 2;
    const int ratStem = (2 * (dayStem % 5)) % 10;  // stem of the 子 hour
    const int hourStem = (ratStem + hourBranch - 1) % 10;

    const auto number = [](int stem, int branchNumber) {
        // The cycle number with this stem and branch (they share parity).
        for (int n = stem + 1; n <= 60; n += 10)
            if ((n - 1) % 12 == branchNumber - 1) return n;
        return 0;
    };
    return {{year, number(monthStem, branch), day, number(hourStem, hourBranch)}};
}

bool before(const DateTime& a, int year, int month, int day) {
    if (a.year != year) return a.year < year;
    if (a.month != month) return a.month < month;
    return a.day < day;
}

}  // namespace

DateTime BirthInstant(std::string_view yearText, std::string_view monthText,
                      std::string_view dayText, std::string_view hourText) {
    const auto y = parseNumber(yearText), m = parseNumber(monthText), d = parseNumber(dayText),
               h = parseNumber(hourText);
    if (!y || !m || !d || !h || *y < 100 || *y > 9999 || !IsValidDate(*y, *m, *d) || *h > 23)
        return kFailureInstant;
    return DateTime{*y, *m, *d, *h, 0, 0};
}

bool InPillarRange(const DateTime& t) {
    // Instants from BirthInstant are always valid; a hand-made one may not be.
    const bool valid = IsValidDate(t.year, t.month, t.day) && t.hour >= 0 && t.hour <= 23 &&
                       t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
    return valid && t.year <= 2048 && !before(t, 1901, 2, 19);
}

int CurrentSolarTerm(const DateTime& t) {
    if (!InPillarRange(t)) return -1;
    // Terms 2m-1 and 2m fall in month m, so the later ones need no look.
    for (int term = 2 * t.month; term >= 1; --term) {
        const auto at = SolarTermInstant(t.year, term);
        if (!at || at->month > t.month || (at->month == t.month && at->day > t.day)) continue;
        if (at->month == t.month && at->day == t.day) {
            const long termTime = at->hour * 3600L + at->minute * 60L + at->second;
            const long time = t.hour * 3600L + t.minute * 60L + t.second;
            return termTime <= time ? term : term - 1;
        }
        return term;
    }
    return 0;
}

std::array<std::string, 4> FourPillars(const DateTime& t) {
    const int term = CurrentSolarTerm(t);
    if (term < 0) return {};
    const PillarNumbers numbers = pillarNumbers(t, term);
    return {cyclePair(numbers.cycle[0]), cyclePair(numbers.cycle[1]), cyclePair(numbers.cycle[2]),
            cyclePair(numbers.cycle[3])};
}

std::string ZodiacAnimal(const DateTime& t) {
    const int term = CurrentSolarTerm(t);
    if (term < 0) return {};
    const int year = pillarNumbers(t, term).cycle[0];
    return std::string(charAt(texts().animals, (year - 1) % 12));
}

std::string WeekdayName(const DateTime& t) {
    const Texts& x = texts();
    return x.week + std::string(charAt(x.weekdays, Weekday(t.year, t.month, t.day)));
}

std::string StemBranchElement(std::string_view character) {
    const Texts& t = texts();
    if (const int stem = indexIn(t.stems, character); stem >= 0)
        return std::string(charAt(t.stemElements, stem));
    if (const int branch = indexIn(t.branches, character); branch >= 0)
        return std::string(charAt(t.branchElements, branch));
    return {};
}

std::string NayinOf(std::string_view pillar) {
    if (pillar.size() != 4) return {};
    const Texts& t = texts();
    const int stem = indexIn(t.stems, pillar.substr(0, 2));
    const int branch = indexIn(t.branches, pillar.substr(2, 2));
    if (stem < 0 || branch < 0 || stem % 2 != branch % 2) return {};
    int cycle = stem;  // 0-based position in the cycle
    while (cycle % 12 != branch) cycle += 10;
    return t.nayin.substr(static_cast<std::size_t>(cycle / 2) * 6, 6);
}

BirthChart ComputeBirthChart(std::string_view yearText, std::string_view monthText,
                             std::string_view dayText, std::string_view hourText) {
    BirthChart chart;
    chart.yearText = yearText;
    chart.monthText = monthText;
    chart.dayText = dayText;
    chart.hourText = hourText;
    chart.instant = BirthInstant(yearText, monthText, dayText, hourText);
    const DateTime& t = chart.instant;
    chart.weekday = WeekdayName(t);
    chart.lunarDate = LunarDateText(t.year, t.month, t.day);

    const int term = CurrentSolarTerm(t);
    if (term >= 0) {
        const Texts& x = texts();
        const PillarNumbers numbers = pillarNumbers(t, term);
        chart.animal = charAt(x.animals, (numbers.cycle[0] - 1) % 12);
        for (int i = 0; i < 4; ++i) {
            const int n = numbers.cycle[i];
            chart.cycle[i] = n;
            chart.pillars[i] = cyclePair(n);
            chart.elements[2 * i] = charAt(x.stemElements, (n - 1) % 10);
            chart.elements[2 * i + 1] = charAt(x.branchElements, (n - 1) % 12);
            chart.nayin[i] = x.nayin.substr(static_cast<std::size_t>((n - 1) / 2) * 6, 6);
        }
    }
    const auto m = parseNumber(monthText), d = parseNumber(dayText);
    chart.starSign = StarSignName(m.value_or(0), d.value_or(0));
    return chart;
}

RichText BirthChartClosing() {
    static const std::string note = message("chart.note");
    static const std::string guide = message("chart.guide");
    return {{note, kChartNoteColour}, {guide, kChartGuideColour}};
}

// One allocation per line: the chart is written for every list change.
std::string concat(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view p : parts) size += p.size();
    std::string text(size, '\0');
    char* out = text.data();
    for (std::string_view p : parts) out = std::copy(p.begin(), p.end(), out);
    return text;
}

RichText BirthChartLines(const BirthChart& c) {
    const Texts& x = texts();
    const auto& p = c.pillars;
    const auto& e = c.elements;
    const auto& n = c.nayin;
    RichText lines;
    lines.reserve(20);
    const auto add = [&](std::string text) { lines.push_back({std::move(text), kChartColour}); };

    add(concat({x.gregorian, c.yearText, x.nian, c.monthText, x.yue, c.dayText, x.ri, c.hourText,
                x.shi, "(", c.weekday, ")"}));
    add(concat({x.lunar, c.lunarDate}));
    add(concat({x.animal, c.animal}));
    add(concat({x.sign, c.starSign}));
    add(concat(
        {x.pillars, p[0], x.nian, " - ", p[1], x.yue, " - ", p[2], x.ri, " - ", p[3], x.shi}));
    add(concat({x.eight, p[0], " ", p[1], " ", p[2], " ", p[3]}));
    add(concat({x.elements, e[0], e[1], " - ", e[2], e[3], " - ", e[4], e[5], " - ", e[6], e[7]}));
    add(concat({x.nayinLabel, n[0], " - ", n[1], " - ", n[2], " - ", n[3]}));
    // The five-element reading follows the chart; a chart without pillars has none.
    AppendChartAnalysisLines(AnalyseChart(c), lines);
    add({});
    add({});
    static const RichText closing = BirthChartClosing();
    lines.insert(lines.end(), closing.begin(), closing.end());
    return lines;
}

RichText WriteBirthChart(std::string_view yearText, std::string_view monthText,
                         std::string_view dayText, std::string_view hourText) {
    return BirthChartLines(ComputeBirthChart(yearText, monthText, dayText, hourText));
}

}  // namespace langhe
