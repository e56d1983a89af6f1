#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "calendar/date.h"
#include "calendar/solar_terms.h"
#include "test_util.h"

namespace langhe {
namespace {

// Seconds since 1970 of a term (UTC+8 wall clock, which is all we compare).
long long secondsOf(int year, const TermInstant& t) {
    return DaysFromCivil(year, t.month, t.day) * 86400LL + t.hour * 3600 + t.minute * 60 + t.second;
}

TermInstant parse(const char* text) {  // "MM-DD HH:MM:SS"
    TermInstant t;
    std::sscanf(text, "%d-%d %d:%d:%d", &t.month, &t.day, &t.hour, &t.minute, &t.second);
    return t;
}

void expectWithinAMinute(int year, int term, const char* stated) {
    const auto got = SolarTermInstant(year, term);
    ASSERT_TRUE(got) << year << " " << term;
    const long long diff = secondsOf(year, *got) - secondsOf(year, parse(stated));
    EXPECT_LT(std::llabs(diff), 60) << year << " term " << term << " stated " << stated
                                    << ", table differs by " << diff << " s";
}

TEST(SolarTerms, AgreeWithTheStatedInstantsToTheMinute) {
    const char* terms2014[] = {
        "01-05 18:24:05", "01-20 11:51:09", "02-04 06:03:10", "02-19 01:59:23", "03-06 00:02:09",
        "03-21 00:56:59", "04-05 04:46:33", "04-20 11:55:25", "05-05 21:59:19", "05-21 10:58:56",
        "06-06 02:02:56", "06-21 18:51:07", "07-07 12:14:39", "07-23 05:41:15", "08-07 22:02:21",
        "08-23 12:45:51", "09-08 01:01:18", "09-23 10:28:57", "10-08 16:47:22", "10-23 19:56:56",
        "11-07 20:06:33", "11-22 17:38:03", "12-07 13:03:59", "12-22 07:02:53"};
    for (int term = 1; term <= 24; ++term) expectWithinAMinute(2014, term, terms2014[term - 1]);

    const std::pair<int, const char*> springs[] = {
        {1901, "02-04 19:39:59"}, {1960, "02-05 03:23:11"}, {1984, "02-04 23:18:46"},
        {2000, "02-04 20:40:23"}, {2030, "02-04 03:07:59"}, {2048, "02-04 12:03:45"}};
    for (const auto& [year, stated] : springs) expectWithinAMinute(year, 3, stated);
}

TEST(SolarTerms, EveryYearOfTheTableIsAPlausibleSequence) {
    for (int year = kTermTableFirstYear; year <= kTermTableLastYear; ++year) {
        long long previous = 0;
        for (int term = 1; term <= 24; ++term) {
            const auto t = SolarTermInstant(year, term);
            ASSERT_TRUE(t);
            // Two terms a month: 小寒 and 大寒 in January ... 大雪 and 冬至 in December.
            ASSERT_EQ(t->month, (term + 1) / 2) << year << " " << term;
            ASSERT_TRUE(IsValidDate(year, t->month, t->day));
            ASSERT_LT(t->hour, 24);
            ASSERT_LT(t->minute, 60);
            ASSERT_LT(t->second, 60);
            const long long at = secondsOf(year, *t);
            if (term > 1) {
                // The Sun needs 14.7 to 15.8 days for 15 degrees.
                ASSERT_GT(at - previous, 14 * 86400 + 15 * 3600) << year << " " << term;
                ASSERT_LT(at - previous, 15 * 86400 + 20 * 3600) << year << " " << term;
            }
            previous = at;
        }
    }
}

TEST(SolarTerms, NothingOutsideTheTable) {
    EXPECT_FALSE(SolarTermInstant(1879, 1));
    EXPECT_FALSE(SolarTermInstant(2080, 1));
    EXPECT_FALSE(SolarTermInstant(2014, 0));
    EXPECT_FALSE(SolarTermInstant(2014, 25));
    EXPECT_TRUE(SolarTermInstant(1880, 1));
    EXPECT_TRUE(SolarTermInstant(2079, 24));
    EXPECT_EQ(SolarTermName(1), test::G("小寒"));
    EXPECT_EQ(SolarTermName(3), test::G("立春"));
    EXPECT_EQ(SolarTermName(24), test::G("冬至"));
    EXPECT_EQ(SolarTermName(25), "");
}

}  // namespace
}  // namespace langhe
