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

std::string famousNameWarning(std::string_view surname, std::string_view given) {
    if (!isFamousName(surname, given)) return {};
    return std::string(kWarning) + std::string(gbk::trim(surname)) + std::string(gbk::trim(given)) +
           std::string(kWarningEnd);
}

}  // namespace langhe::names
