#include "naming/chart_filter.h"

#include <gtest/gtest.h>

#include <set>

#include "fake_lookups.h"
#include "naming/generator.h"
#include "test_util.h"

using namespace langhe;
using namespace langhe::naming;
using langhe::test::FakeLookups;
using langhe::test::G;
using langhe::test::U;

TEST(ChartFilter, FavourableElementsOfTheBirthChart) {
    // 2014-07-08 9 o'clock: 庚 day master, strong; 水 and 木 favoured.
    EXPECT_EQ(U(chartFavourableElements("2014", "7", "8", "9")), "木水");
    BirthInput birth;
    birth.year = "2014";
    birth.month = 6;  // list positions: July, the 8th, hour 9
    birth.day = 7;
    birth.hour = 9;
    EXPECT_EQ(U(chartFavourableElements(birth)), "木水");
    // No pillars, no restriction.
    EXPECT_EQ(chartFavourableElements("2014", "2", "30", "9"), "");
    birth.year.clear();
    EXPECT_EQ(chartFavourableElements(birth), "");
}

TEST(ChartFilter, KeepsOnlyNamesWhoseEveryCharacterIsFavourable) {
    const FakeLookups fake({{"林", {8, "木", "lin"}},
                            {"海", {10, "水", "hai"}},
                            {"明", {8, "火", "ming"}},
                            {"玉", {5, "土", "yu"}}});
    NameFilter earlier;
    earlier.secondElements = G("火");  // replaced by the chart's elements
    NameLists lists;
    lists.boyOneChar = G("林|明|海|玉");
    lists.boyTwoChar = G("林海|海明|明林|海林|玉玉|林林");
    lists.girlOneChar = lists.girlTwoChar = lists.boyOneChar;
    struct Case {
        int length;
        std::set<std::string> kept;
    } cases[] = {{1, {"林", "海"}}, {2, {"林海", "海林", "林林"}}};
    RunControl control;
    control.seed = 1;
    for (const Case& c : cases) {
        PickRequest r;
        r.surname = G("李");
        r.nameLength = c.length;
        r.limit = 100;
        r.filter = restrictToElements(earlier, G("木水"), c.length);
        const std::vector<std::string> kept =
            splitNames(pickNames(r, lists, control, fake.lookups()));
        std::set<std::string> got;
        for (const std::string& g : kept) got.insert(U(g));
        EXPECT_EQ(got, c.kept) << c.length;
    }
    // Names of an earlier run, checked one by one.
    EXPECT_TRUE(usesOnlyElements(G("林海"), G("木水"), fake.lookups()));
    EXPECT_TRUE(usesOnlyElements(G("海"), G("木水"), fake.lookups()));
    EXPECT_FALSE(usesOnlyElements(G("海明"), G("木水"), fake.lookups()));
    // Nothing favoured (no chart): the filter stays as it was.
    EXPECT_EQ(U(restrictToElements(earlier, "", 2).secondElements), "火");
}

TEST(ChartFilter, ElementTicks) {
    EXPECT_EQ(elementTicks(G("木水")), (std::array<bool, 5>{false, true, true, false, false}));
    EXPECT_EQ(elementTicks(""), (std::array<bool, 5>{}));
}
