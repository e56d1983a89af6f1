// Chinese lunar date to Gregorian date, over the same lunar-year table as the
// Gregorian-to-lunar conversion (lunar years 1900-2049).
#pragma once

#include "calendar/lunar.h"

namespace langhe {

struct GregorianDate {
    int year = 0;  // 0: no date
    int month = 0;
    int day = 0;
    friend bool operator==(const GregorianDate&, const GregorianDate&) = default;
};

// The Gregorian date of day `day` of lunar month `month` (1-12) of lunar year
// `year`; `leap` names the leap month that follows month `month`. No date
// (year 0) for a lunar date that does not exist: a year outside the table, a
// day past the month's 29 or 30 days, a leap month the year does not have.
GregorianDate LunarToGregorian(const LunarDate& lunar);

}  // namespace langhe
