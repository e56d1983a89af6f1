// The checks of a whole name that the naming modes, the scoring page, the name
// card and the command line share: homophones, famous people's names,
// characters outside the standard table and a flat run of tones. GBK.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "names/famous_names.h"
#include "names/homophones.h"

namespace langhe::names {

// What a parent is told about a typed or shown full name, one line each: the
// homophone warning, the famous-name warning, then "用字提醒：“X”、“Y”不在通用
// 规范汉字表内，登记户口时可能无法使用" when characters of the full name are
// outside the standard table. Empty for a name with nothing to warn about.
std::vector<std::string> nameWarnings(std::string_view surname, std::string_view given);

// Whether the three or four characters of a full name all have the same tone
// (王泽博 wáng zé bó reads flat); a two-character full name is never flat by
// this rule. False when a character has no reading.
bool singleTone(std::string_view surname, std::string_view given);

// Whether a generated given name may be offered for this surname: every
// character of it is in the standard table, the full name sounds like no word
// of the homophone table, is no famous person's name and does not read on a
// single tone. A name that opens with a famous one (赵云诗) is warned of only. An empty surname
// checks the given name alone (no tone check).
bool acceptableGivenName(std::string_view surname, std::string_view given);

}  // namespace langhe::names
