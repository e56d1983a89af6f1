#include "names/name_checks.h"

#include "chars/gbk.h"
#include "chars/standard_chars.h"

namespace langhe::names {
namespace {

constexpr std::string_view kCharWarning = "\xD3\xC3\xD7\xD6\xCC\xE1\xD0\xD1\xA3\xBA";  // 用字提醒：
// 不在通用规范汉字表内，登记户口时可能无法使用
constexpr std::string_view kNotStandard =
    "\xB2\xBB\xD4\xDA\xCD\xA8\xD3\xC3\xB9\xE6\xB7\xB6\xBA\xBA\xD7\xD6\xB1\xED\xC4\xDA"
    "\xA3\xAC\xB5\xC7\xBC\xC7\xBB\xA7\xBF\xDA\xCA\xB1\xBF\xC9\xC4\xDC\xCE\xDE\xB7\xA8"
    "\xCA\xB9\xD3\xC3";

// Calls f(c) for each character of text until f returns false; runs on every
// generated name, so it allocates nothing.
template <typename F>
bool eachChar(std::string_view text, F f) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = gbk::charLength(text, i);
        if (!f(text.substr(i, n))) return false;
        i += n;
    }
    return true;
}

}  // namespace

std::vector<std::string> nameWarnings(std::string_view surname, std::string_view given) {
    std::vector<std::string> out;
    if (std::string w = homophoneWarning(surname, given); !w.empty()) out.push_back(std::move(w));
    if (std::string w = famousNameWarning(surname, given); !w.empty()) out.push_back(std::move(w));
    const std::string full = std::string(gbk::trim(surname)) + std::string(gbk::trim(given));
    if (const auto outside = NonStandardChars(full); !outside.empty())
        out.push_back(std::string(kCharWarning) + quotedList(outside) + std::string(kNotStandard));
    return out;
}

bool singleTone(std::string_view surname, std::string_view given) {
    int tone = -1, count = 0;
    const auto same = [&](std::string_view c) {
        const int t = toneOf(c);
        if (t == 0 || (tone >= 0 && t != tone)) return false;
        tone = t;
        ++count;
        return true;
    };
    return eachChar(gbk::trim(surname), same) && eachChar(gbk::trim(given), same) && count >= 3;
}

bool acceptableGivenName(std::string_view surname, std::string_view given) {
    if (!eachChar(gbk::trim(given), [](std::string_view c) { return StandardLevel(c) != 0; }))
        return false;
    // A famous opening (赵云诗) is only warned of: common two-character names
    // (王明, 王志) open too many ordinary names, a family's generation
    // character among them.
    if (hasHomophone(surname, given) || isFamousName(surname, given)) return false;
    return gbk::trim(surname).empty() || !singleTone(surname, given);
}

}  // namespace langhe::names
