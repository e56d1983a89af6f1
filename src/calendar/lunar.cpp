#include "calendar/lunar.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#include "calendar/date.h"

namespace langhe {
namespace {

// The widely published lunar-year table (Chinese lunar years 1900-2049).
// Bits 0-3: the month followed by a leap month; bits 15..4: months 1..12 of
// 30 days; bit 16: a leap month of 30 days. Kept as first published, also
// where it departs from the astronomical calendar (1906, 1933, 1996, 2033;
// see gen_solar_terms.py --lunar-table).
constexpr std::array<std::uint32_t, 150> kLunarInfo = {
    0x04bd8, 0x04ae0, 0x0a570, 0x054d5, 0x0d260,
    0x0d950, 0x16554, 0x056a0, 0x09ad0, 0x055d2,  // 1900
    0x04ae0, 0x0a5b6, 0x0a4d0, 0x0d250, 0x1d255,
    0x0b540, 0x0d6a0, 0x0ada2, 0x095b0, 0x14977,  // 1910
    0x04970, 0x0a4b0, 0x0b4b5, 0x06a50, 0x06d40,
    0x1ab54, 0x02b60, 0x09570, 0x052f2, 0x04970,  // 1920
    0x06566, 0x0d4a0, 0x0ea50, 0x06e95, 0x05ad0,
    0x02b60, 0x186e3, 0x092e0, 0x1c8d7, 0x0c950,  // 1930
    0x0d4a0, 0x1d8a6, 0x0b550, 0x056a0, 0x1a5b4,
    0x025d0, 0x092d0, 0x0d2b2, 0x0a950, 0x0b557,  // 1940
    0x06ca0, 0x0b550, 0x15355, 0x04da0, 0x0a5b0,
    0x14573, 0x052b0, 0x0a9a8, 0x0e950, 0x06aa0,  // 1950
    0x0aea6, 0x0ab50, 0x04b60, 0x0aae4, 0x0a570,
    0x05260, 0x0f263, 0x0d950, 0x05b57, 0x056a0,  // 1960
    0x096d0, 0x04dd5, 0x04ad0, 0x0a4d0, 0x0d4d4,
    0x0d250, 0x0d558, 0x0b540, 0x0b6a0, 0x195a6,  // 1970
    0x095b0, 0x049b0, 0x0a974, 0x0a4b0, 0x0b27a,
    0x06a50, 0x06d40, 0x0af46, 0x0ab60, 0x09570,  // 1980
    0x04af5, 0x04970, 0x064b0, 0x074a3, 0x0ea50,
    0x06b58, 0x055c0, 0x0ab60, 0x096d5, 0x092e0,  // 1990
    0x0c960, 0x0d954, 0x0d4a0, 0x0da50, 0x07552,
    0x056a0, 0x0abb7, 0x025d0, 0x092d0, 0x0cab5,  // 2000
    0x0a950, 0x0b4a0, 0x0baa4, 0x0ad50, 0x055d9,
    0x04ba0, 0x0a5b0, 0x15176, 0x052b0, 0x0a930,  // 2010
    0x07954, 0x06aa0, 0x0ad50, 0x05b52, 0x04b60,
    0x0a6e6, 0x0a4e0, 0x0d260, 0x0ea65, 0x0d530,  // 2020
    0x05aa0, 0x076a3, 0x096d0, 0x04bd7, 0x04ad0,
    0x0a4d0, 0x1d0b6, 0x0d250, 0x0d520, 0x0dd45,  // 2030
    0x0b5a0, 0x056d0, 0x055b2, 0x049b0, 0x0a577,
    0x0a4b0, 0x0aa50, 0x1b255, 0x06d20, 0x0ada0,  // 2040
};

constexpr int yearDays(std::uint32_t info) {
    const int leap = (info & 0xF) == 0 ? 0 : ((info & 0x10000) ? 30 : 29);
    return 348 + std::popcount(info & 0xFFF0u) + leap;
}

// Day offset (from 1900-01-31) of the first day of each lunar year, plus the
// day after the table.
constexpr std::array<long, 151> kYearStart = [] {
    std::array<long, 151> starts{};
    for (std::size_t i = 0; i < kLunarInfo.size(); ++i)
        starts[i + 1] = starts[i] + yearDays(kLunarInfo[i]);
    return starts;
}();

constexpr long kBaseDay = DaysFromCivil(1900, 1, 31);

constexpr std::string_view kGan =
    "\xBC\xD7\xD2\xD2\xB1\xFB\xB6\xA1\xCE\xEC\xBC\xBA\xB8\xFD\xD0\xC1\xC8\xC9\xB9\xEF";  // 甲乙丙丁戊己庚辛壬癸
constexpr std::string_view kZhi =
    "\xD7\xD3\xB3\xF3\xD2\xFA\xC3\xAE\xB3\xBD\xCB\xC8\xCE\xE7\xCE\xB4\xC9\xEA\xD3\xCF\xD0\xE7\xBA"
    "\xA5";  // 子丑寅卯辰巳午未申酉戌亥
constexpr std::string_view kNumerals =
    "\xC8\xD5\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9\xC6\xDF\xB0\xCB\xBE\xC5\xCA"
    "\xAE";  // 日一二三四五六七八九十
constexpr std::string_view kDecades = "\xB3\xF5\xCA\xAE\xD8\xA5\xD8\xA6";  // 初十廿卅
constexpr std::string_view kMonthNames =
    "\xD5\xFD\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9\xC6\xDF\xB0\xCB\xBE\xC5\xCA\xAE";  // 正二…十
constexpr std::string_view kNian = "\xC4\xEA";                                           // 年
constexpr std::string_view kYue = "\xD4\xC2";                                            // 月
constexpr std::string_view kShiYi = "\xCA\xAE\xD2\xBB";                                  // 十一
constexpr std::string_view kShiEr = "\xCA\xAE\xB6\xFE";                                  // 十二
constexpr std::string_view kChuShi = "\xB3\xF5\xCA\xAE";                                 // 初十
constexpr std::string_view kErShi = "\xB6\xFE\xCA\xAE";                                  // 二十
constexpr std::string_view kSanShi = "\xC8\xFD\xCA\xAE";                                 // 三十

std::string_view nth(std::string_view table, int index) {
    return table.substr(static_cast<std::size_t>(index) * 2, 2);
}

}  // namespace

std::uint32_t LunarYearInfo(int lunarYear) {
    if (lunarYear < kLunarFirstYear || lunarYear > kLunarLastYear) return 0;
    return kLunarInfo[static_cast<std::size_t>(lunarYear - kLunarFirstYear)];
}

int LeapMonth(int lunarYear) {
    return static_cast<int>(LunarYearInfo(lunarYear) & 0xF);
}

int LeapDays(int lunarYear) {
    if (LeapMonth(lunarYear) == 0) return 0;
    return (LunarYearInfo(lunarYear) & 0x10000) ? 30 : 29;
}

int MonthDays(int lunarYear, int month) {
    if (month < 1 || month > 12) return 0;
    return (LunarYearInfo(lunarYear) & (0x10000u >> month)) ? 30 : 29;
}

int LunarYearDays(int lunarYear) {
    const std::uint32_t info = LunarYearInfo(lunarYear);
    return info == 0 ? 0 : yearDays(info);
}

LunarDate GregorianToLunar(int year, int month, int day) {
    LunarDate result;
    if (!IsValidDate(year, month, day)) return result;
    long offset = DaysFromCivil(year, month, day) - kBaseDay;
    if (offset < 0 || offset >= kYearStart.back()) return result;

    const auto next = std::upper_bound(kYearStart.begin(), kYearStart.end(), offset);
    const int index = static_cast<int>(next - kYearStart.begin()) - 1;
    const int y = kLunarFirstYear + index;
    offset -= kYearStart[static_cast<std::size_t>(index)];

    const int leapMonth = LeapMonth(y);
    for (int m = 1; m <= 12; ++m) {
        const int ordinary = MonthDays(y, m);
        if (offset < ordinary) return {y, m, static_cast<int>(offset) + 1, false};
        offset -= ordinary;
        if (m == leapMonth) {
            if (offset < LeapDays(y)) return {y, m, static_cast<int>(offset) + 1, true};
            offset -= LeapDays(y);
        }
    }
    return result;  // unreachable: the year's length bounds the offset
}

std::string LunarDateText(int year, int month, int day) {
    const LunarDate lunar = GregorianToLunar(year, month, day);
    if (lunar.year == 0) return {};
    const int n = lunar.year - 1900 + 36;
    std::string text;
    text.reserve(20);
    text.append(nth(kGan, n % 10)).append(nth(kZhi, n % 12)).append(kNian).push_back(' ');

    if (lunar.month == 11)
        text.append(kShiYi);
    else if (lunar.month == 12)
        text.append(kShiEr);
    else
        text.append(nth(kMonthNames, lunar.month - 1));
    text.append(kYue);

    const int d = lunar.day;
    if (d == 10)
        text.append(kChuShi);
    else if (d == 20)
        text.append(kErShi);
    else if (d == 30)
        text.append(kSanShi);
    else
        text.append(nth(kDecades, d / 10)).append(nth(kNumerals, d % 10));
    return text;
}

}  // namespace langhe
