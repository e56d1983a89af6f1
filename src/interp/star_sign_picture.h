// The embedded picture of a star sign.
#pragma once

#include <string_view>

namespace langhe {

// JPEG bytes of the sign covering (month, day), chosen like StarSignName;
// empty for an impossible day or an uncovered date.
std::string_view StarSignPicture(int month, int day);

}  // namespace langhe
