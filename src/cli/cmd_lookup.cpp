#include <string>
#include <vector>

#include "chars/gbk.h"
#include "chars/lookup.h"
#include "cli/cli.h"
#include "cli/json.h"

namespace langhe::cli {
namespace {

int runLookup(const Args& args, std::ostream& os) {
    if (args.positional.size() != 1) throw UsageError{"expected one text: lookup <text>"};
    const std::string text = in(args.positional[0]);
    const std::string whole = out(std::string(ElementOf(text)));

    if (args.json) {
        std::vector<std::string> rows;
        for (const auto c : gbk::characters(text)) {
            rows.push_back(JsonObject()
                               .addString("char", out(std::string(c)))
                               .addInt("strokes", StrokeCount(c))
                               .addInt("modernStrokes", ModernStrokeCount(c))
                               .addString("element", out(std::string(ElementOf(c))))
                               .addString("pinyin", PinyinOf(c))
                               .addString("traditional", out(TraditionalForm(c)))
                               .str());
        }
        os << JsonObject()
                  .addString("text", out(text))
                  .addString("wholeElement", whole)
                  .add("chars", jsonArray(rows))
                  .str()
           << "\n";
        return 0;
    }
    os << "char\tstrokes\tmodern\telement\tpinyin\ttraditional\n";
    for (const auto c : gbk::characters(text)) {
        os << out(std::string(c)) << '\t' << StrokeCount(c) << '\t' << ModernStrokeCount(c) << '\t'
           << out(std::string(ElementOf(c))) << '\t' << PinyinOf(c) << '\t'
           << out(TraditionalForm(c)) << '\n';
    }
    os << "whole text element: " << whole << '\n';
    return 0;
}

LANGHE_COMMAND(Command{
    "lookup",
    "lookup <text>",
    "Looks up each character of the text: its name-numerology stroke count, its\n"
    "modern stroke count, its element, its pinyin and its traditional form; then\n"
    "the element of the whole text (found only as a run inside one element list).\n"
    "--json: {\"text\": string, \"wholeElement\": string, \"chars\": [{\"char\": string,\n"
    "\"strokes\": int, \"modernStrokes\": int, \"element\": string, \"pinyin\": string,\n"
    "\"traditional\": string}]}",
    {},
    runLookup});

}  // namespace
}  // namespace langhe::cli
