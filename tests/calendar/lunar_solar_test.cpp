#include "calendar/lunar_solar.h"

#include <gtest/gtest.h>

#include "calendar/date.h"

namespace langhe {
namespace {

// Every day of the table goes to its lunar date and back.
TEST(LunarToGregorian, InvertsTheLunarDateOfEveryDayOfTheTable) {
    int checked = 0;
    for (int y = 1900; y <= 2050; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                const LunarDate lunar = GregorianToLunar(y, m, d);
                if (lunar.year == 0) continue;  // before 1900-01-31 or after 2050-01-22
                ASSERT_EQ(LunarToGregorian(lunar), (GregorianDate{y, m, d}))
                    << y << "-" << m << "-" << d;
                ++checked;
            }
    EXPECT_EQ(checked, DaysFromCivil(2050, 1, 22) - DaysFromCivil(1900, 1, 31) + 1);
}

TEST(LunarToGregorian, NoDateForALunarDateThatDoesNotExist) {
    const LunarDate missing[] = {
        {2023, 3, 30, false},  // 三月 of 2023 has 29 days
        {2023, 3, 1, true},    // 2023's leap month follows 二月
        {2023, 2, 30, true},   // its leap month has 29 days
        {2023, 13, 1, false}, {2023, 0, 1, false}, {2023, 1, 0, false},
        {1899, 12, 1, false}, {2050, 1, 1, false},
    };
    for (const LunarDate& l : missing)
        EXPECT_EQ(LunarToGregorian(l).year, 0) << l.year << "/" << l.month << "/" << l.day;
}

}  // namespace
}  // namespace langhe
