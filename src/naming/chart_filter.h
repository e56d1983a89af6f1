// Naming by the birth chart: every given-name character restricted to the
// elements the chart favours (its 喜用神).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "naming/generator.h"
#include "naming/params.h"

namespace langhe::naming {

// The favourable elements of the chart of a birth, as the birthday lists give
// the texts (year, month 1-12, day, hour 0-23), in the order 金木水火土; empty
// when the chart has no pillars (an impossible date, or outside 1901-2048).
std::string chartFavourableElements(std::string_view year, std::string_view month,
                                    std::string_view day, std::string_view hour);

// The same for a BirthInput, whose month, day and hour are list positions.
// Empty when no year is set.
std::string chartFavourableElements(const BirthInput& birth);

// The filter with the element restriction of each given-name character set to
// `elements` (the second character, and the third for a two-character given
// name), replacing whatever element restriction it held. Unchanged when
// `elements` is empty: a chart without pillars restricts nothing.
NameFilter restrictToElements(NameFilter filter, std::string_view elements, int nameLength);

// Whether every character of the given name has one of `elements` (a name
// from a run made before the restriction was chosen, say).
bool usesOnlyElements(std::string_view given, std::string_view elements,
                      const CharLookups& lookups = defaultLookups());

// The five element boxes (金 木 水 火 土) ticked for a text of element letters.
std::array<bool, 5> elementTicks(std::string_view elements);

}  // namespace langhe::naming
