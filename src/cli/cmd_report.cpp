#include <cstdio>

#include "cli/cli.h"
#include "cli/json.h"
#include "eval/report.h"
#include "interp/interpretation.h"
#include "interp/star_sign.h"

namespace langhe::cli {
namespace {

std::string hexColour(std::uint32_t c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", c & 0xFFFFFF);
    return buf;
}

void printLines(const RichText& lines, bool json, std::ostream& os) {
    if (!json) {
        for (const auto& l : lines) os << out(l.text) << "\n";
        return;
    }
    std::vector<std::string> items;
    for (const auto& l : lines)
        items.push_back(JsonObject()
                            .addString("text", out(l.text))
                            .addString("colour", hexColour(l.colour))
                            .str());
    os << JsonObject().add("lines", jsonArray(items)).str() << "\n";
}

int monthDay(const Args& args, const char* name) {
    return static_cast<int>(args.integer(name).value_or(0));
}

int runReport(const Args& args, std::ostream& os) {
    if (args.positional.size() != 2) throw UsageError{"expected <surname> <given>"};
    printLines(WriteNameReport(in(args.positional[0]), in(args.positional[1]),
                               monthDay(args, "month"), monthDay(args, "day")),
               args.json, os);
    return 0;
}

LANGHE_COMMAND(Command{"report",
                       "report <surname> <given> [--month M --day D]",
                       "Writes the name report; without --month the star-sign block is left out.\n"
                       "--json: {lines: [{text, colour: \"#RRGGBB\"}]}",
                       {},
                       runReport});

std::pair<int, int> parseMonthDay(const Args& args, std::size_t first) {
    if (args.positional.size() != first + 2) throw UsageError{"expected <month> <day>"};
    return {static_cast<int>(parseInteger(args.positional[first], "month")),
            static_cast<int>(parseInteger(args.positional[first + 1], "day"))};
}

int runStarSign(const Args& args, std::ostream& os) {
    const auto [m, d] = parseMonthDay(args, 0);
    const std::string name = out(StarSignName(m, d)), text = out(StarSignText(m, d));
    if (args.json)
        os << JsonObject()
                  .addInt("sign", StarSignIndex(m, d))
                  .addString("name", name)
                  .addString("text", text)
                  .str()
           << "\n";
    else
        os << name << "\n" << text << "\n";
    return 0;
}

LANGHE_COMMAND(Command{
    "starsign",
    "starsign <month> <day>",
    "Prints the star sign's name and text (\"日期有错误\" for an impossible day).\n"
    "--json: {sign: 0-12, name, text}",
    {},
    runStarSign});

int runInterpret(const Args& args, std::ostream& os) {
    static const std::pair<const char*, Topic> topics[] = {{"personality", Topic::Personality},
                                                           {"love", Topic::Love},
                                                           {"career", Topic::Career},
                                                           {"traits", Topic::Traits}};
    if (args.positional.empty()) throw UsageError{"expected <topic> <month> <day>"};
    const Topic* topic = nullptr;
    for (const auto& [name, t] : topics)
        if (args.positional[0] == name) topic = &t;
    if (!topic) throw UsageError{"topic must be personality, love, career or traits"};
    const auto [m, d] = parseMonthDay(args, 1);
    printLines(InterpretationLines(*topic, m, d), args.json, os);
    return 0;
}

LANGHE_COMMAND(Command{"interpret",
                       "interpret <personality|love|career|traits> <month> <day>",
                       "Prints the heading and text that the topic's button shows.\n"
                       "--json: {lines: [{text, colour: \"#RRGGBB\"}]}",
                       {},
                       runInterpret});

}  // namespace
}  // namespace langhe::cli
