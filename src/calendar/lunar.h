// Gregorian to Chinese lunar date, over the published lunar-year table of
// the lunar years 1900-2049 (Gregorian 1900-01-31 ... 2050-01-22).
#pragma once

#include <cstdint>
#include <string>

namespace langhe {

constexpr int kLunarFirstYear = 1900;
constexpr int kLunarLastYear = 2049;

// The table entry of a lunar year; 0 outside the table.
std::uint32_t LunarYearInfo(int lunarYear);

// Number of the ordinary month followed by a leap month, 0 when none.
int LeapMonth(int lunarYear);
// Length of the leap month: 0 without one, else 29 or 30.
int LeapDays(int lunarYear);
// Length of ordinary month 1..12: 29 or 30 (0 for another month number).
int MonthDays(int lunarYear, int month);
// Days in the lunar year, leap month included (0 outside the table).
int LunarYearDays(int lunarYear);

struct LunarDate {
    int year = 0;  // 0: no lunar date (outside the table or not a date)
    int month = 0;
    int day = 0;
    bool leap = false;  // the leap month after `month`
};

LunarDate GregorianToLunar(int year, int month, int day);

// For example "甲午年 六月十二" (GBK, one ASCII space after 年). A leap month
// reads like the ordinary month before it. The empty text for a date that
// does not exist or lies outside 1900-01-31 ... 2050-01-22.
std::string LunarDateText(int year, int month, int day);

}  // namespace langhe
