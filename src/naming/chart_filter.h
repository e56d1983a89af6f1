// Naming by the birth chart. A name suits the chart when at least one
// given-name character has a favourable element (喜用神) and none has an
// unfavourable one (忌神). And the Gregorian date a birthday of the naming
// pages stands for, which is the date the chart is read from.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chars/lookup.h"

namespace langhe::naming {

// The elements a chart favours and those it avoids, GBK letters in the order
// 金木水火土. Empty favourable letters: no chart (an impossible date, a date
// outside the pillar range).
struct ChartRule {
    std::string favourable;
    std::string unfavourable;
    bool empty() const { return favourable.empty(); }
    friend bool operator==(const ChartRule&, const ChartRule&) = default;
};

using ElementLookup = std::string_view (*)(std::string_view character);

// At least one character of the given name has a favourable element and none
// has an unfavourable one; a character of another element, or of none ("空"),
// counts neither way. False for an empty given name or one of more than two
// characters.
bool suitsChart(std::string_view given, const ChartRule& rule, ElementLookup element = &ElementOf);

// The rule of the chart of a Gregorian date and hour, as decimal texts (year,
// month 1-12, day, hour 0-23).
ChartRule chartRuleOf(std::string_view year, std::string_view month, std::string_view day,
                      std::string_view hour);

// The kinds of the birthday kind list.
enum class BirthdayKind { Lunar, Solar, Unknown };

// 农历 is lunar; 公历 and 预产期 (a due date, which a doctor gives in the
// Gregorian calendar) are solar; any other text (未知) is unknown.
BirthdayKind birthdayKindOf(std::string_view kindText);

// The Gregorian date and hour a chart is read from.
struct ChartDate {
    int year = 0;  // 0: no date
    int month = 0;
    int day = 0;
    int hour = 0;
    bool valid() const { return year != 0; }
    // The texts the chart functions take: year, month, day, hour; four empty
    // texts without a date.
    std::array<std::string, 4> texts() const;
    friend bool operator==(const ChartDate&, const ChartDate&) = default;
};

// The chart date of a birthday as the birthday lists give it (year, month
// 1-12, day 1-31, hour 0-23, as texts): a lunar birthday converted to the
// Gregorian calendar (`leapMonth`: the leap month after `month`), a solar one
// taken as it stands. No date for the unknown kind, a text that is not a
// number, an hour outside 0-23, or a date that does not exist (a lunar 30th
// in a month of 29 days, a leap month the year does not have, 2月30日).
ChartDate chartDateOf(BirthdayKind kind, std::string_view year, std::string_view month,
                      std::string_view day, std::string_view hour, bool leapMonth = false);

// The rule of the chart of a chart date; empty without a date.
ChartRule chartRuleOf(const ChartDate& date);

}  // namespace langhe::naming
