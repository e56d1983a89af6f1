#include "names/famous_names.h"

#include <algorithm>
#include <vector>

#include "chars/embedded.h"
#include "chars/gbk.h"

LANGHE_DECLARE_EMBEDDED(famous_names_gbk)

namespace langhe::names {
namespace {

constexpr std::string_view kWarning =
    "\xCD\xAC\xC3\xFB\xCC\xE1\xD0\xD1\xA3\xBA\xD3\xEB\xD6\xAA\xC3\xFB\xC8\xCB\xCE\xEF"  // 同名提醒：与知名人物
    "\xA1\xB0";                                                                         // “
constexpr std::string_view kWarningEnd = "\xA1\xB1\xCD\xAC\xC3\xFB";  // ”同名
constexpr std::string_view kOpeningWarning =
    "\xCD\xAC\xC3\xFB\xCC\xE1\xD0\xD1\xA3\xBA\xC7\xB0\xC1\xBD\xD7\xD6"  // 同名提醒：前两字
    "\xD3\xEB\xD6\xAA\xC3\xFB\xC8\xCB\xCE\xEF\xA1\xB0";                 // 与知名人物“

// The table is sorted by bytes, so a lookup is a binary search over views.
const std::vector<std::string_view>& names() {
    static const std::vector<std::string_view> list = [] {
        std::vector<std::string_view> out =
            gbk::split(LANGHE_EMBEDDED(famous_names_gbk), "\r\n", false);
        std::sort(out.begin(), out.end());
        return out;
    }();
    return list;
}

}  // namespace

bool isFamousName(std::string_view surname, std::string_view given) {
    const std::string_view s = gbk::trim(surname), g = gbk::trim(given);
    if (s.empty() || g.empty() || s.size() + g.size() > 8) return false;
    char buffer[8];
    std::copy(s.begin(), s.end(), buffer);
    std::copy(g.begin(), g.end(), buffer + s.size());
    const std::string_view full(buffer, s.size() + g.size());
    const auto& list = names();
    return std::binary_search(list.begin(), list.end(), full);
}

std::string famousOpening(std::string_view surname, std::string_view given) {
    const std::string_view s = gbk::trim(surname), g = gbk::trim(given);
    // A one-character surname and a two-character given name: the surname
    // and the first given character.
    if (s.size() != 2 || g.size() != 4) return {};
    if (!isFamousName(s, g.substr(0, 2))) return {};
    return std::string(s) + std::string(g.substr(0, 2));
}

std::string famousNameWarning(std::string_view surname, std::string_view given) {
    if (isFamousName(surname, given))
        return std::string(kWarning) + std::string(gbk::trim(surname)) +
               std::string(gbk::trim(given)) + std::string(kWarningEnd);
    if (const std::string opening = famousOpening(surname, given); !opening.empty())
        return std::string(kOpeningWarning) + opening + std::string(kWarningEnd);
    return {};
}

}  // namespace langhe::names
