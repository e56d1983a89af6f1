// The 2013 general standard character table (通用规范汉字表): a given name
// must use its characters to be registered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace langhe {

// Level of a character in the table: 1 (1-3500), 2 (3501-6500) or 3
// (6501-8105); 0 when the text is not one character of the table.
int StandardLevel(std::string_view c);

// The characters of text (GBK) that are not in the table, in order, each
// once. ASCII and other one-byte pieces count as outside it.
std::vector<std::string> NonStandardChars(std::string_view text);

}  // namespace langhe
