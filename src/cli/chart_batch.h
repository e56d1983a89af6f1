// One input line of `chart --batch`: "year month day hour", separated by any
// blanks (space, tab, CR, LF, VT, FF), as the values are passed on to the chart.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace langhe::cli {

enum class BatchLine { Blank, Fields, Malformed };

// The values view into line.
inline BatchLine parseChartBatchLine(std::string_view line,
                                     std::array<std::string_view, 4>& values) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    std::size_t count = 0;
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i == line.size()) break;
        std::size_t end = i;
        while (end < line.size() && !blank(line[end])) ++end;
        if (count == values.size()) return BatchLine::Malformed;
        values[count++] = line.substr(i, end - i);
        i = end;
    }
    if (count == 0) return BatchLine::Blank;
    return count == values.size() ? BatchLine::Fields : BatchLine::Malformed;
}

}  // namespace langhe::cli
