// The layout of a printed name list: 11 columns, a title over two rows, a
// header row and one row per list row, with merged column pairs.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "naming/candidates.h"

namespace langhe::naming {

struct GridMerge {
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
};

struct PrintGrid {
    static constexpr int kColumns = 11;
    static constexpr int kTitleFontHeight = 30;
    int rows = 0;
    std::vector<std::array<std::string, kColumns>> cells;  // text at a merge's first cell
    std::vector<GridMerge> merges;
    // Every cell of every row is centred.
};

// The six header texts and the title (stored texts).
std::string printTitle();
std::array<std::string, 6> printHeaders();
// Captions of a print button while the grid is built and afterwards.
std::string printBusyCaption();
std::string printReadyCaption();

// Columns 0-5 of each list row, in list order, at grid rows 3 to n + 2.
PrintGrid buildPrintGrid(const std::vector<ReportRow>& listRows);
PrintGrid buildPrintGrid(const std::vector<ReportRow>& listRows, const std::string& title,
                         const std::array<std::string, 6>& headers);

}  // namespace langhe::naming
