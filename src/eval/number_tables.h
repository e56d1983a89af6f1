// The tables of the numbers 1-81 and of the three-talents configurations,
// parsed once from the embedded GBK files.
#pragma once

#include <string>
#include <string_view>

namespace langhe {

// Column k (0-5) of the meaning row of number n (1-81): "第n数理", fortune,
// 基业, 家庭, 健康, 含义. Empty outside the table.
std::string_view NumberMeaning(int n, int column);

// which = 1: the explanation of a three-element key; otherwise its fortune.
// Empty when the table has no row for the key.
std::string_view ThreeTalentsLookup(std::string_view key, int which);

// The raw tables, for code that must reproduce the plain scans.
std::string_view numberFortuneListText();
std::string_view threeTalentsTableText();
std::string_view digitElementArrayText();

}  // namespace langhe
