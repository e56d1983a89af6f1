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

// "同名提醒：与知名人物“张悦然”同名"; empty for a name not in the list.
std::string famousNameWarning(std::string_view surname, std::string_view given);

}  // namespace langhe::names
