#include "naming/chart_filter.h"

#include <charconv>

#include "calendar/chart.h"
#include "calendar/chart_analysis.h"
#include "calendar/date.h"
#include "calendar/lunar_solar.h"
#include "chars/gbk.h"

namespace langhe::naming {
namespace {

constexpr std::string_view kLunarKind = "\xC5\xA9\xC0\xFA";            // 农历
constexpr std::string_view kSolarKind = "\xB9\xAB\xC0\xFA";            // 公历
constexpr std::string_view kDueDateKind = "\xD4\xA4\xB2\xFA\xC6\xDA";  // 预产期

// The number of a whole decimal text, or -1.
int number(std::string_view text) {
    text = gbk::trim(text);
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0 ? value : -1;
}

}  // namespace

bool suitsChart(std::string_view given, const ChartRule& rule, ElementLookup element) {
    const gbk::NamePart part = gbk::namePart(gbk::trim(given));
    if (part.count == 0 || part.first.empty()) return false;
    bool favoured = false;
    for (const std::string_view c : {part.first, part.second}) {
        if (c.empty()) continue;
        const std::string_view e = element(c);
        if (e.empty()) continue;
        if (gbk::contains(rule.unfavourable, e)) return false;
        favoured = favoured || gbk::contains(rule.favourable, e);
    }
    return favoured;
}

ChartRule chartRuleOf(std::string_view year, std::string_view month, std::string_view day,
                      std::string_view hour) {
    const ChartAnalysis analysis = AnalyseChart(ComputeBirthChart(year, month, day, hour));
    if (!analysis.valid) return {};
    return {FavourableInFilterOrder(analysis), UnfavourableInFilterOrder(analysis)};
}

BirthdayKind birthdayKindOf(std::string_view kindText) {
    kindText = gbk::trim(kindText);
    if (kindText == kLunarKind) return BirthdayKind::Lunar;
    if (kindText == kSolarKind || kindText == kDueDateKind) return BirthdayKind::Solar;
    return BirthdayKind::Unknown;
}

std::array<std::string, 4> ChartDate::texts() const {
    if (!valid()) return {};
    return {std::to_string(year), std::to_string(month), std::to_string(day), std::to_string(hour)};
}

ChartDate chartDateOf(BirthdayKind kind, std::string_view yearText, std::string_view monthText,
                      std::string_view dayText, std::string_view hourText, bool leapMonth) {
    const int year = number(yearText), month = number(monthText), day = number(dayText),
              hour = number(hourText);
    if (kind == BirthdayKind::Unknown || year <= 0 || hour < 0 || hour > 23) return {};
    if (kind == BirthdayKind::Solar) {
        if (!IsValidDate(year, month, day)) return {};
        return {year, month, day, hour};
    }
    const GregorianDate solar = LunarToGregorian({year, month, day, leapMonth});
    if (solar.year == 0) return {};
    return {solar.year, solar.month, solar.day, hour};
}

ChartRule chartRuleOf(const ChartDate& date) {
    if (!date.valid()) return {};
    const auto t = date.texts();
    return chartRuleOf(t[0], t[1], t[2], t[3]);
}

}  // namespace langhe::naming
