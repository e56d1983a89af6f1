// Homophone warnings: a full name whose reading sounds like an unpleasant or
// comic word (杜子腾 -> 肚子疼). The words and their toned readings are the
// embedded table homophones.gbk; the name's readings come from
// toned_readings.gbk (the program's own reading of each character, with its
// tone). All texts GBK.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace langhe::names {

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

// “A”、“B”: items in Chinese quotes joined by "、".
std::string quotedList(const std::vector<std::string>& items);

// The tone (1-5) of a character's reading in the program's tables; 0 when
// it has none.
int toneOf(std::string_view c);

// Readings with tone digits, one per character joined by spaces ("du4 zi3
// teng2"); a character without a reading gives an empty piece.
std::string tonedPinyin(std::string_view text);

}  // namespace langhe::names
