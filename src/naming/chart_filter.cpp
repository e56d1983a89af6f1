#include "naming/chart_filter.h"

#include <string>

#include "calendar/chart.h"
#include "calendar/chart_analysis.h"

namespace langhe::naming {

std::string chartFavourableElements(std::string_view year, std::string_view month,
                                    std::string_view day, std::string_view hour) {
    return FavourableInFilterOrder(AnalyseChart(ComputeBirthChart(year, month, day, hour)));
}

std::string chartFavourableElements(const BirthInput& birth) {
    if (birth.year.empty()) return {};
    return chartFavourableElements(birth.year, std::to_string(birth.month + 1),
                                   std::to_string(birth.day + 1), std::to_string(birth.hour));
}

NameFilter restrictToElements(NameFilter filter, std::string_view elements, int nameLength) {
    if (elements.empty()) return filter;
    filter.secondElements = elements;
    // A one-character given name has no third character; restricting it would
    // keep nothing.
    filter.thirdElements = nameLength == 1 ? std::string() : std::string(elements);
    return filter;
}

bool usesOnlyElements(std::string_view given, std::string_view elements,
                      const CharLookups& lookups) {
    const int length = givenNameChar(given, 2).empty() ? 1 : 2;
    return passesFilter(given, restrictToElements({}, elements, length), lookups);
}

std::array<bool, 5> elementTicks(std::string_view elements) {
    std::array<bool, 5> ticks{};
    for (std::size_t e = 0; e < kElementOrder.size(); ++e)
        for (std::size_t i = 0; i + 1 < elements.size(); i += 2)
            if (elements.substr(i, 2) == kElementOrder[e]) ticks[e] = true;
    return ticks;
}

}  // namespace langhe::naming
