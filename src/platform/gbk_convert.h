// Conversion between UTF-8 (the outside world) and GBK (the core's text).
#pragma once

#include <string>
#include <string_view>

namespace langhe::platform {

// A character that GBK cannot encode, and any invalid UTF-8 byte, becomes "?".
std::string utf8ToGbk(std::string_view utf8);

// Invalid GBK bytes become "?"; the conversion never fails.
std::string gbkToUtf8(std::string_view gbk);

}  // namespace langhe::platform
