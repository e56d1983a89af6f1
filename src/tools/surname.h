// Surname origins: the list of surnames that have a page on the content site,
// and the addresses of the pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace langhe {

// Pieces of the list text split at every single blank; a piece that is empty
// after trimming is dropped, the others are kept untrimmed.
std::vector<std::string> parseSurnameList(std::string_view text);

// A list is usable only with more than 100 names (a failed download is empty).
bool surnameListAccepted(const std::vector<std::string>& list);

std::string surnameListAddress(std::string_view base);
std::string surnamePageAddress(std::string_view base, std::string_view surname);
std::string surnameIndexAddress(std::string_view base);
std::string allSurnamesAddress(std::string_view base);

// The page the origin window opens with: the surname's page when the typed
// text equals a listed name exactly, otherwise the index page.
std::string surnameOriginAddress(std::string_view base, const std::vector<std::string>& list,
                                 std::string_view typed);

// The search address for a typed surname; the typed text is percent-encoded so
// that it can only ever name a page, never change the address around it.
std::string findSurnameAddress(std::string_view base, std::string_view typed);

}  // namespace langhe
