#include <gtest/gtest.h>

#include "calendar/date.h"
#include "calendar/lunar.h"
#include "test_util.h"

namespace langhe {
namespace {

using test::G;

TEST(LunarTable, StatedRowsHold) {
    struct Row {
        int year;
        std::uint32_t entry;
        int leapMonth, leapDays, yearDays;
    };
    const Row rows[] = {
        {1900, 0x04bd8, 8, 29, 384}, {1901, 0x04ae0, 0, 0, 354},  {2014, 0x055d9, 9, 29, 384},
        {2017, 0x15176, 6, 30, 384}, {2020, 0x07954, 4, 29, 384}, {2033, 0x04bd7, 7, 29, 384},
        {2049, 0x0ada0, 0, 0, 355},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.year);
        EXPECT_EQ(LunarYearInfo(r.year), r.entry);
        EXPECT_EQ(LeapMonth(r.year), r.leapMonth);
        EXPECT_EQ(LeapDays(r.year), r.leapDays);
        EXPECT_EQ(LunarYearDays(r.year), r.yearDays);
    }
    // Month 1 is bit 15, month 12 is bit 4: 0x55d9 = 0101 0101 1101 1001.
    const int lengths2014[] = {29, 30, 29, 30, 29, 30, 29, 30, 30, 30, 29, 30};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(MonthDays(2014, m), lengths2014[m - 1]) << m;
    EXPECT_EQ(LunarYearInfo(1899), 0u);
    EXPECT_EQ(LunarYearInfo(2050), 0u);
    EXPECT_EQ(LunarYearDays(2050), 0);
}

TEST(LunarDateText, KnownDates) {
    struct Case {
        int y, m, d;
        const char* text;
    };
    const Case cases[] = {
        {1900, 1, 31, "庚子年 正月初一"},    {1901, 2, 19, "辛丑年 正月初一"},
        {2014, 1, 30, "癸巳年 十二月三十"},  {2014, 1, 31, "甲午年 正月初一"},
        {2014, 7, 8, "甲午年 六月十二"},     {2014, 10, 23, "甲午年 九月三十"},
        {2014, 10, 24, "甲午年 九月初一"},  // first day of the leap ninth month
        {2014, 11, 22, "甲午年 十月初一"},   {1960, 1, 1, "己亥年 十二月初三"},
        {2030, 12, 31, "庚戌年 十二月初七"}, {2050, 1, 22, "己巳年 十二月廿九"},
        {2014, 2, 9, "甲午年 正月初十"},     {2014, 2, 14, "甲午年 正月十五"},
        {2014, 2, 19, "甲午年 正月二十"},    {2014, 12, 22, "甲午年 十一月初一"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LunarDateText(c.y, c.m, c.d), G(c.text)) << c.y << "-" << c.m << "-" << c.d;
}

TEST(LunarDateText, EmptyOutsideTheTableAndForImpossibleDates) {
    const int dates[][3] = {{1900, 1, 30}, {2050, 1, 23}, {100, 1, 1}, {2014, 2, 29}, {2014, 4, 31},
                            {2014, 13, 1}, {2014, 0, 10}, {-5, 1, 1},  {9999, 12, 31}};
    for (const auto& d : dates)
        EXPECT_EQ(LunarDateText(d[0], d[1], d[2]), "") << d[0] << "-" << d[1] << "-" << d[2];
    EXPECT_EQ(GregorianToLunar(2050, 1, 23).year, 0);
}

// The day walk exactly as stated: whole lunar years off the offset, then the
// months in calendar order with the leap month after its ordinary month.
LunarDate referenceWalk(long offset) {
    int y = 1900;
    while (y < 2050 && offset > 0) {
        offset -= LunarYearDays(y);
        ++y;
    }
    if (offset < 0) offset += LunarYearDays(--y);
    for (int m = 1; m <= 12; ++m) {
        if (offset < MonthDays(y, m)) return {y, m, static_cast<int>(offset) + 1, false};
        offset -= MonthDays(y, m);
        if (m == LeapMonth(y)) {
            if (offset < LeapDays(y)) return {y, m, static_cast<int>(offset) + 1, true};
            offset -= LeapDays(y);
        }
    }
    return {};
}

TEST(LunarDateText, AgreesWithTheStatedWalkOnEveryDayOfTheTable) {
    const long first = DaysFromCivil(1900, 1, 31);
    const long last = DaysFromCivil(2050, 1, 22);
    int y = 1900, m = 1, d = 31;
    int checked = 0;
    for (long day = first; day <= last; ++day) {
        const LunarDate expected = referenceWalk(day - first);
        const LunarDate got = GregorianToLunar(y, m, d);
        ASSERT_EQ(got.year, expected.year) << y << "-" << m << "-" << d;
        ASSERT_EQ(got.month, expected.month) << y << "-" << m << "-" << d;
        ASSERT_EQ(got.day, expected.day) << y << "-" << m << "-" << d;
        ASSERT_EQ(got.leap, expected.leap) << y << "-" << m << "-" << d;
        ++checked;
        if (++d > DaysInMonth(y, m)) {
            d = 1;
            if (++m > 12) m = 1, ++y;
        }
    }
    EXPECT_EQ(checked, last - first + 1);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20500123);
}

}  // namespace
}  // namespace langhe
