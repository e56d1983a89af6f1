#include "naming/print_grid.h"

#include "chars/messages.h"

namespace langhe::naming {
namespace {

// First grid column and span of each printed list column 0-5.
constexpr std::array<std::pair<int, int>, 6> kLayout = {
    {{0, 1}, {1, 2}, {3, 2}, {5, 2}, {7, 3}, {10, 1}}};

void fillRow(PrintGrid& grid, int row, const std::array<std::string, 6>& texts) {
    for (std::size_t k = 0; k < kLayout.size(); ++k) {
        const auto [column, span] = kLayout[k];
        grid.cells[row][column] = texts[k];
        if (span > 1) grid.merges.push_back({row, column, 1, span});
    }
}

}  // namespace

std::string printTitle() {
    return message("naming.print_title");
}

std::array<std::string, 6> printHeaders() {
    std::array<std::string, 6> h;
    for (std::size_t i = 0; i < h.size(); ++i)
        h[i] = message("naming.print_header" + std::to_string(i + 1));
    return h;
}

std::string printBusyCaption() {
    return message("naming.print_busy");
}

std::string printReadyCaption() {
    return message("naming.print_ready");
}

PrintGrid buildPrintGrid(const std::vector<ReportRow>& listRows) {
    static const std::string title = printTitle();  // decoded once
    return buildPrintGrid(listRows, title, printHeaders());
}

PrintGrid buildPrintGrid(const std::vector<ReportRow>& listRows, const std::string& title,
                         const std::array<std::string, 6>& headers) {
    PrintGrid grid;
    grid.rows = static_cast<int>(listRows.size()) + 3;
    grid.cells.resize(static_cast<std::size_t>(grid.rows));
    grid.cells[0][0] = title;
    grid.merges.push_back({0, 0, 2, PrintGrid::kColumns});
    fillRow(grid, 2, headers);
    for (std::size_t i = 0; i < listRows.size(); ++i) {
        std::array<std::string, 6> texts;
        for (std::size_t k = 0; k < texts.size() && k < listRows[i].size(); ++k)
            texts[k] = listRows[i][k];
        fillRow(grid, static_cast<int>(i) + 3, texts);
    }
    return grid;
}

}  // namespace langhe::naming
