// The embedded character tables as read-only texts: the thirty stroke lists,
// the modern stroke table, the five element lists, the reading table and the
// simplified-to-traditional pairs. Views into the program image; never copied.
#pragma once

#include <array>
#include <string_view>

namespace langhe {

struct CharTables {
    std::array<std::string_view, 30> strokeLists;  // [n - 1] lists count n
    std::string_view modernStrokes;                // "一1,亍3,..."
    std::array<std::string_view, 5> elementLists;  // 金 木 水 火 土
    std::string_view readings;                     // char + reading + "," per entry
    std::string_view traditional;                  // simplified + traditional, 4 bytes a pair
};

const CharTables& charTables();

// The element texts in list order (GBK), and "空".
extern const std::array<std::string_view, 5> kElementNames;
extern const std::string_view kNoElement;

}  // namespace langhe
