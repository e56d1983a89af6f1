#include "calendar/date.h"
#include "calendar/lunar.h"
#include "cli/cli.h"
#include "cli/json.h"

namespace langhe::cli {
namespace {

int runLunar(const Args& args, std::ostream& os) {
    if (args.positional.size() != 3) throw UsageError{"expected 'lunar <year> <month> <day>'"};
    const long long y = parseInteger(args.positional[0], "year");
    const long long m = parseInteger(args.positional[1], "month");
    const long long d = parseInteger(args.positional[2], "day");
    if (y < -99999 || y > 99999 ||
        !IsValidDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)))
        throw UsageError{"not a date: " + args.positional[0] + "-" + args.positional[1] + "-" +
                         args.positional[2]};
    const int year = static_cast<int>(y), month = static_cast<int>(m), day = static_cast<int>(d);
    const std::string text = out(LunarDateText(year, month, day));
    if (args.json) {
        const LunarDate lunar = GregorianToLunar(year, month, day);
        os << JsonObject()
                  .addInt("year", year)
                  .addInt("month", month)
                  .addInt("day", day)
                  .addInt("lunarYear", lunar.year)
                  .addInt("lunarMonth", lunar.month)
                  .addInt("lunarDay", lunar.day)
                  .addBool("leapMonth", lunar.leap)
                  .addString("text", text)
                  .str()
           << "\n";
    } else {
        os << text << "\n";
    }
    return 0;
}

LANGHE_COMMAND(Command{
    "lunar",
    "lunar <year> <month> <day>",
    "Prints the lunar date of a Gregorian date, e.g. 'lunar 2014 7 8' -> 甲午年 六月十二.\n"
    "Dates outside 1900-01-31 ... 2050-01-22 have no lunar date: the text is empty\n"
    "(and the lunar fields 0). A date that does not exist is an error.\n"
    "--json: {\"year\", \"month\", \"day\", \"lunarYear\", \"lunarMonth\", \"lunarDay\": int,\n"
    "         \"leapMonth\": bool, \"text\": string}",
    {},
    runLunar});

}  // namespace
}  // namespace langhe::cli
