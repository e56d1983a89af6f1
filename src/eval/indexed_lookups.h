// The lookup policy of the program: indexed character lookups and the parsed
// number tables.
#pragma once

#include <string_view>

#include "chars/lookup.h"
#include "eval/grids.h"
#include "eval/number_tables.h"

namespace langhe::detail {

struct IndexedLookups {
    static int strokes(std::string_view c) { return StrokeCount(c); }
    static std::string_view element(std::string_view c) { return ElementOf(c); }
    static std::string_view fortune(int n) { return NumberFortune(n); }
    static std::string_view talentFortune(std::string_view key) {
        return ThreeTalentsLookup(key, 2);
    }
};

}  // namespace langhe::detail
