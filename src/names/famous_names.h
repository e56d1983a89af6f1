// Full names of well-known people (writers, actors, singers, athletes,
// politicians, historical and fictional figures) that a child should not
// share by accident: the embedded table famous_names.gbk, made from
// tools/data/famous-names.txt. GBK.
#pragma once

#include <string>
#include <string_view>

namespace langhe::names {

// Whether surname + given (both trimmed) is a listed full name.
bool isFamousName(std::string_view surname, std::string_view given);

// The well-known two-character full name a longer full name opens with
// (赵云 in 赵云诗, 郭嘉 in 郭嘉霆); empty when there is none. Listeners hear
// the famous name first.
std::string famousOpening(std::string_view surname, std::string_view given);

// "同名提醒：与知名人物“张悦然”同名", or for an opening "同名提醒：前两字与知名
// 人物“赵云”同名"; empty for a name with neither.
std::string famousNameWarning(std::string_view surname, std::string_view given);

}  // namespace langhe::names
