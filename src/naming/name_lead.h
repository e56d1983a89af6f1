// The lines that lead the report of a name in the recommendation and
// favourites windows: its meaning (寓意) and its poem source (出处).
#pragma once

#include <string_view>

#include "chars/rich_line.h"

namespace langhe::naming {

inline constexpr std::uint32_t kNameLeadColour = rgb(0x99, 0x33, 0x00);

// "寓意：" + meaning and "出处：" + source of the given name in the loaded name
// database, each only when there is one, then a blank line; no lines when the
// database has neither.
RichText nameLeadLines(std::string_view given);

}  // namespace langhe::naming
