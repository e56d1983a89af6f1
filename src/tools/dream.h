// Dream lookup: the keyword vocabulary, the search address and the decision
// on the fetched page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace langhe {

// The GBK bytes of keyword in address form: ASCII letters and digits as they
// are, every other byte as "%" and two uppercase hex digits.
std::string EncodeKeyword(std::string_view keyword);

// The search template with every "{关键词}" replaced by the encoded keyword.
std::string dreamSearchAddress(std::string_view searchTemplate, std::string_view keyword);

enum class DreamOutcome {
    NotFound,  // the page says it has no interpretation
    Found,     // the page is an interpretation page
    NoAnswer,  // neither (a failed fetch included)
};

// The not-found text wins over the interpretation marker.
DreamOutcome decideDreamPage(std::string_view page);

// One category of the keyword tree: its name and its items (an item may hold
// several words joined by "、"; repeated items stay repeated). GBK.
struct DreamCategory {
    std::string name;
    std::vector<std::string> items;
};
const std::vector<DreamCategory>& dreamCategories();

}  // namespace langhe
