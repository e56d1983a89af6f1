#include "calendar/lunar_solar.h"

#include "calendar/date.h"

namespace langhe {
namespace {

// The date `days` days after 1970-01-01, found by stepping over whole years
// and months from an estimate (a handful of steps at most).
GregorianDate dateOfDays(long days) {
    int year = 1970 + static_cast<int>(days / 365);
    while (DaysFromCivil(year, 1, 1) > days) --year;
    while (DaysFromCivil(year + 1, 1, 1) <= days) ++year;
    int month = 1;
    while (month < 12 && DaysFromCivil(year, month + 1, 1) <= days) ++month;
    return {year, month, static_cast<int>(days - DaysFromCivil(year, month, 1)) + 1};
}

}  // namespace

GregorianDate LunarToGregorian(const LunarDate& lunar) {
    const int y = lunar.year;
    if (LunarYearInfo(y) == 0 || lunar.month < 1 || lunar.month > 12 || lunar.day < 1) return {};
    if (lunar.leap && LeapMonth(y) != lunar.month) return {};
    const int length = lunar.leap ? LeapDays(y) : MonthDays(y, lunar.month);
    if (lunar.day > length) return {};

    long offset = 0;  // days after the first day of lunar year 1900
    for (int year = kLunarFirstYear; year < y; ++year) offset += LunarYearDays(year);
    for (int m = 1; m < lunar.month; ++m) {
        offset += MonthDays(y, m);
        if (m == LeapMonth(y)) offset += LeapDays(y);
    }
    if (lunar.leap) offset += MonthDays(y, lunar.month);
    offset += lunar.day - 1;
    return dateOfDays(DaysFromCivil(1900, 1, 31) + offset);
}

}  // namespace langhe
