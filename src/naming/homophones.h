// Homophone warnings: a full name whose reading sounds like an unpleasant or
// comic word (杜子腾 -> 肚子疼). The words and their toned readings are the
// embedded table homophones.gbk; the name's readings come from
// toned_readings.gbk (the program's own reading of each character, with its
// tone). All texts GBK.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace langhe::naming {

// The words the full name sounds like, each once, in the order their sound
// starts in the name. A match is a run of two or more characters that holds
// at least one given-name character (a surname alone is never flagged); most
// words match on syllables without tone, the words marked "tone" in the table
// also on tones (a neutral tone matches any). Characters without a reading
// break a run. An empty surname checks the given name alone.
std::vector<std::string> homophonesOf(std::string_view surname, std::string_view given);

// Whether homophonesOf would find anything (stops at the first match).
bool hasHomophone(std::string_view surname, std::string_view given);

// "谐音提醒：听起来像“肚子疼”" (several words joined by "、"); empty when
// the name sounds like nothing in the table.
std::string homophoneWarning(std::string_view surname, std::string_view given);

// Readings with tone digits, one per character joined by spaces ("du4 zi3
// teng2"); a character without a reading gives an empty piece.
std::string tonedPinyin(std::string_view text);

// What a parent is told about a typed or shown full name, one line each: the
// homophone warning, then "用字提醒：“X”、“Y”不在通用规范汉字表内，登记户口时
// 可能无法使用" when characters of the full name are outside the standard
// table. Empty for a name with nothing to warn about.
std::vector<std::string> nameWarnings(std::string_view surname, std::string_view given);

// Whether a generated given name may be offered for this surname: every
// character of it is in the standard table and the full name sounds like no
// word of the homophone table.
bool acceptableGivenName(std::string_view surname, std::string_view given);

}  // namespace langhe::naming
