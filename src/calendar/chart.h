// The birth chart (生辰八字): four pillars by the solar terms, their elements
// and nayin, and the chart text as coloured lines.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chars/rich_line.h"

namespace langhe {

struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// What an impossible date or hour turns into.
constexpr DateTime kFailureInstant{100, 1, 1, 0, 0, 0};

// The birth instant of four texts of decimal numbers (year, month 1-12,
// day, hour 0-23); minutes and seconds are 0. A date that does not exist,
// an hour outside 0-23, a year outside 100-9999 or a text that is not a
// number gives kFailureInstant.
DateTime BirthInstant(std::string_view yearText, std::string_view monthText,
                      std::string_view dayText, std::string_view hourText);

// The pillars are computed for valid instants from 1901-02-19 00:00:00 to
// 2048-12-31 23:59:59.
bool InPillarRange(const DateTime& t);

// The solar term in force, 0-24 (0: after the previous year's 冬至, before
// this year's 小寒); -1 outside the pillar range.
int CurrentSolarTerm(const DateTime& t);

// Year, month, day and hour pillar, each a stem and a branch (GBK); four
// empty texts outside the pillar range.
std::array<std::string, 4> FourPillars(const DateTime& t);

// The animal of the year pillar's branch; empty outside the pillar range.
std::string ZodiacAnimal(const DateTime& t);

// 星期一 ... 星期日 of the instant's date.
std::string WeekdayName(const DateTime& t);

// The element (木 火 土 金 水) of one stem or branch character; empty for
// any other text.
std::string StemBranchElement(std::string_view character);

// The nayin of a stem-branch pair such as 甲子 (海中金); empty for any
// other text.
std::string NayinOf(std::string_view pillar);

struct BirthChart {
    std::string yearText, monthText, dayText, hourText;
    DateTime instant;
    std::string weekday;
    std::string lunarDate;
    std::string animal;
    std::string starSign;
    std::array<std::string, 4> pillars;
    std::array<std::string, 8> elements;
    std::array<std::string, 4> nayin;
    std::array<int, 4> cycle{};  // the pillars' numbers 1-60 in the cycle; 0 without pillars
};

BirthChart ComputeBirthChart(std::string_view yearText, std::string_view monthText,
                             std::string_view dayText, std::string_view hourText);

constexpr std::uint32_t kChartColour = rgb(0, 0, 0);
constexpr std::uint32_t kChartNoteColour = rgb(0, 128, 0);
constexpr std::uint32_t kChartGuideColour = rgb(128, 128, 128);

// The two closing paragraphs (green note, grey guide); also the content of
// an empty chart window.
RichText BirthChartClosing();

// The whole content of the chart box: the black chart lines, the five-element
// analysis (chart_analysis.h; none without pillars), two empty lines, then the
// closing paragraphs. The box is cleared before they are
// appended.
RichText BirthChartLines(const BirthChart& chart);

RichText WriteBirthChart(std::string_view yearText, std::string_view monthText,
                         std::string_view dayText, std::string_view hourText);

}  // namespace langhe
