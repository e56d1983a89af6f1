#include "interp/star_sign.h"

#include <array>
#include <string_view>

#include "chars/messages.h"

namespace langhe {
namespace {

struct SignRange {
    int fromMonth, fromDay, toMonth, toDay;
    std::string_view name;  // GBK
};

// Names in GBK: each character followed by two spaces, as displayed.
constexpr std::array<SignRange, 12> kSigns = {{
    {1, 20, 2, 18, "\xCB\xAE  \xC6\xBF  \xD7\xF9"},    // 水瓶座
    {2, 19, 3, 20, "\xCB\xAB  \xD3\xE3  \xD7\xF9"},    // 双鱼座
    {3, 21, 4, 19, "\xB0\xD7  \xD1\xF2  \xD7\xF9"},    // 白羊座
    {4, 20, 5, 20, "\xBD\xF0  \xC5\xA3  \xD7\xF9"},    // 金牛座
    {5, 21, 6, 21, "\xCB\xAB  \xD7\xD3  \xD7\xF9"},    // 双子座
    {6, 22, 7, 22, "\xBE\xDE  \xD0\xB7  \xD7\xF9"},    // 巨蟹座
    {7, 23, 8, 22, "\xCA\xA8  \xD7\xD3  \xD7\xF9"},    // 狮子座
    {8, 23, 9, 22, "\xB4\xA6  \xC5\xAE  \xD7\xF9"},    // 处女座
    {9, 23, 10, 22, "\xCC\xEC  \xE8\xD2  \xD7\xF9"},   // 天枰座
    {10, 23, 11, 21, "\xCC\xEC  \xD0\xAB  \xD7\xF9"},  // 天蝎座
    {11, 22, 12, 21, "\xC9\xE4  \xCA\xD6  \xD7\xF9"},  // 射手座
    {12, 22, 1, 19, "\xC4\xA6  \xF4\xC9  \xD7\xF9"},   // 摩羯座
}};

constexpr std::string_view kDateError = "\xC8\xD5\xC6\xDA\xD3\xD0\xB4\xED\xCE\xF3";  // 日期有错误

}  // namespace

bool ImpossibleDay(int month, int day) {
    if (month == 2) return day == 30 || day == 31;
    return day == 31 && (month == 4 || month == 6 || month == 9 || month == 11);
}

int StarSignIndex(int month, int day) {
    if (ImpossibleDay(month, day)) return 0;
    for (std::size_t i = 0; i < kSigns.size(); ++i) {
        const SignRange& s = kSigns[i];
        if ((month == s.fromMonth && day >= s.fromDay) || (month == s.toMonth && day <= s.toDay))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string StarSignName(int month, int day) {
    const int sign = StarSignIndex(month, day);
    return sign == 0 ? std::string() : std::string(kSigns[sign - 1].name);
}

std::string StarSignText(int month, int day) {
    if (ImpossibleDay(month, day)) return std::string(kDateError);
    const int sign = StarSignIndex(month, day);
    return sign == 0 ? std::string() : message("starsign.sign" + std::to_string(sign));
}

}  // namespace langhe
