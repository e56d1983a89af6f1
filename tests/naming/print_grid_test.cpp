#include "naming/print_grid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_util.h"

using namespace langhe;
using namespace langhe::naming;
using langhe::test::U;

namespace {

const std::array<std::string, 6> kHeaders = {"h0", "h1", "h2", "h3", "h4", "h5"};

bool merged(const PrintGrid& g, int row, int column, int rowSpan, int columnSpan) {
    return std::any_of(g.merges.begin(), g.merges.end(), [&](const GridMerge& m) {
        return m.row == row && m.column == column && m.rowSpan == rowSpan &&
               m.columnSpan == columnSpan;
    });
}

}  // namespace

TEST(PrintGrid, EmptyListPrintsTitleAndHeaderOnly) {
    const PrintGrid g = buildPrintGrid({}, "T", kHeaders);
    EXPECT_EQ(g.rows, 3);
    ASSERT_EQ(g.cells.size(), 3u);
    EXPECT_EQ(g.cells[0][0], "T");
    EXPECT_TRUE(merged(g, 0, 0, 2, 11));
    const int starts[] = {0, 1, 3, 5, 7, 10};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(g.cells[2][starts[k]], kHeaders[k]);
    EXPECT_TRUE(merged(g, 2, 7, 1, 3));
    EXPECT_EQ(g.merges.size(), 5u);  // title + four pairs of the header
}

TEST(PrintGrid, RowsInListOrderWithTheirOwnNumbers) {
    std::vector<ReportRow> rows = {
        {"2", "A", "a", "e", "1,2,3,4,5", "95", "hidden"},
        {"1", "B", "b", "f", "6,7,8,9,10", "90"},
    };
    const PrintGrid g = buildPrintGrid(rows, "T", kHeaders);
    EXPECT_EQ(g.rows, 5);
    EXPECT_EQ(g.cells[3][0], "2");
    EXPECT_EQ(g.cells[3][1], "A");
    EXPECT_EQ(g.cells[3][7], "1,2,3,4,5");
    EXPECT_EQ(g.cells[3][10], "95");
    EXPECT_EQ(g.cells[4][0], "1");
    for (int row : {3, 4})
        for (const auto& [column, span] :
             std::vector<std::pair<int, int>>{{1, 2}, {3, 2}, {5, 2}, {7, 3}})
            EXPECT_TRUE(merged(g, row, column, 1, span)) << row << "," << column;
    for (const auto& cells : g.cells)
        EXPECT_TRUE(std::none_of(cells.begin(), cells.end(),
                                 [](const std::string& s) { return s == "hidden"; }));
}

TEST(PrintGrid, StoredTextsArePresent) {
    EXPECT_FALSE(printTitle().empty());
    for (const std::string& h : printHeaders()) EXPECT_FALSE(h.empty());
    EXPECT_EQ(U(printHeaders()[5]), "评分");
    EXPECT_FALSE(printBusyCaption().empty());
}
