#include "calendar/solar_terms.h"

#include <cstddef>
#include <string_view>

#include "chars/embedded.h"
#include "platform/gbk_convert.h"

LANGHE_DECLARE_EMBEDDED(solar_terms_bin)

namespace langhe {
namespace {

constexpr std::size_t kRecordSize = 5;
constexpr std::size_t kYears = kTermTableLastYear - kTermTableFirstYear + 1;

}  // namespace

std::optional<TermInstant> SolarTermInstant(int year, int term) {
    if (year < kTermTableFirstYear || year > kTermTableLastYear || term < 1 || term > 24)
        return std::nullopt;
    const std::string_view table = LANGHE_EMBEDDED(solar_terms_bin);
    const std::size_t at = (static_cast<std::size_t>(year - kTermTableFirstYear) * 24 +
                            static_cast<std::size_t>(term - 1)) *
                           kRecordSize;
    if (table.size() < kYears * 24 * kRecordSize) return std::nullopt;
    const auto byte = [&](std::size_t i) {
        return static_cast<int>(static_cast<unsigned char>(table[at + i]));
    };
    return TermInstant{byte(0), byte(1), byte(2), byte(3), byte(4)};
}

std::string SolarTermName(int term) {
    static const std::string names = platform::utf8ToGbk(
        "小寒大寒立春雨水惊蛰春分清明谷雨立夏小满芒种夏至"
        "小暑大暑立秋处暑白露秋分寒露霜降立冬小雪大雪冬至");
    if (term < 1 || term > 24) return {};
    return names.substr(static_cast<std::size_t>(term - 1) * 4, 4);
}

}  // namespace langhe
