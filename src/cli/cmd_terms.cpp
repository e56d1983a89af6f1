#include <cstdio>

#include "calendar/solar_terms.h"
#include "cli/cli.h"
#include "cli/json.h"

namespace langhe::cli {
namespace {

int runTerms(const Args& args, std::ostream& os) {
    if (args.positional.size() != 1) throw UsageError{"expected 'terms <year>'"};
    const long long year = parseInteger(args.positional[0], "year");
    if (year < kTermTableFirstYear || year > kTermTableLastYear)
        throw UsageError{"the table covers the years " + std::to_string(kTermTableFirstYear) +
                         " to " + std::to_string(kTermTableLastYear)};
    std::vector<std::string> items;
    for (int term = 1; term <= 24; ++term) {
        const TermInstant t = *SolarTermInstant(static_cast<int>(year), term);
        char instant[32];
        std::snprintf(instant, sizeof instant, "%02d-%02d %02d:%02d:%02d", t.month, t.day, t.hour,
                      t.minute, t.second);
        if (args.json)
            items.push_back(JsonObject()
                                .addInt("term", term)
                                .addString("name", out(SolarTermName(term)))
                                .addString("instant", instant)
                                .str());
        else
            os << instant << "\n";
    }
    if (args.json)
        os << JsonObject().addInt("year", year).add("terms", jsonArray(items)).str() << "\n";
    return 0;
}

LANGHE_COMMAND(Command{
    "terms",
    "terms <year>",
    "Prints the instants of the 24 solar terms of a year (小寒 first, 冬至 last) in\n"
    "China Standard Time, one \"MM-DD HH:MM:SS\" a line; years 1880 to 2079.\n"
    "--json: {\"year\": int, \"terms\": [{\"term\": int, \"name\": string, \"instant\": string}]}",
    {},
    runTerms});

}  // namespace
}  // namespace langhe::cli
