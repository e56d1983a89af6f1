#include <algorithm>
#include <array>
#include <iostream>
#include <utility>

#include "chars/gbk.h"
#include "chars/lookup.h"
#include "cli/cli.h"
#include "cli/json.h"
#include "eval/grids.h"
#include "eval/score.h"
#include "naming/chart_filter.h"
#include "naming/generator.h"
#include "names/name_checks.h"
#include "naming/name_source.h"
#include "naming/params.h"
#include "online/name_database.h"
#include "platform/files.h"

namespace langhe::cli {
namespace {

// The given-name lists: one plain "|"-separated UTF-8 file standing for all
// four, or the name database beside the program.
// The words the full name sounds like: always empty for names the generator
// kept, which is what the field shows.
std::string homophonesJson(const std::string& surname, const std::string& given) {
    std::vector<std::string> words;
    for (const std::string& w : names::homophonesOf(surname, given)) words.push_back(out(w));
    return jsonStringArray(words);
}

// The poem source of a given name: {"title", "poet", "line"}, or null.
std::string sourceJson(std::string_view given) {
    const auto s = naming::sourceOf(given);
    if (!s) return "null";
    return JsonObject()
        .addString("title", out(s->title))
        .addString("poet", out(s->poet))
        .addString("line", out(s->line))
        .str();
}

naming::NameLists nameLists(const Args& args) {
    naming::NameLists lists;
    if (args.has("names")) {
        const auto bytes = platform::readFile(args.get("names"));
        if (!bytes) throw UsageError{"cannot read --names " + args.get("names")};
        std::string text = in(*bytes);
        for (char& c : text)
            if (c == '\r' || c == '\n') c = '|';
        lists.boyOneChar = lists.girlOneChar = lists.boyTwoChar = lists.girlTwoChar = text;
        return lists;
    }
    loadNameDatabase();
    const NameDatabase db = currentNameDatabase();
    lists.boyOneChar = db.boyOneChar;
    lists.girlOneChar = db.girlOneChar;
    lists.boyTwoChar = db.boyTwoChar;
    lists.girlTwoChar = db.girlTwoChar;
    lists.boyTwoCharTier = db.boyTwoCharTier;
    lists.girlTwoCharTier = db.girlTwoCharTier;
    return lists;
}

int oneOrTwo(const Args& args, const std::string& name) {
    const auto v = args.integer(name);
    if (!v) throw UsageError{"--" + name + " is required"};
    if (*v != 1 && *v != 2) throw UsageError{"--" + name + " must be 1 or 2"};
    return static_cast<int>(*v);
}

// Element letters in the fixed order 金木水火土, as the filter boxes give them.
std::string elements(const Args& args, const std::string& name) {
    const std::string text = in(args.get(name));
    std::array<bool, 5> ticked{};
    for (const std::string_view c : gbk::characters(text)) {
        const auto it = std::find(naming::kElementOrder.begin(), naming::kElementOrder.end(), c);
        if (it == naming::kElementOrder.end())
            throw UsageError{"--" + name + " takes elements among 金木水火土"};
        ticked[static_cast<std::size_t>(it - naming::kElementOrder.begin())] = true;
    }
    std::string out;
    for (std::size_t i = 0; i < ticked.size(); ++i)
        if (ticked[i]) out += naming::kElementOrder[i];
    return out;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

int runGenerate(const Args& args, std::ostream& os) {
    // --chart Y M D H: the option takes the year, the three values after it stay positional.
    const std::size_t chartValues = args.has("chart") ? 3 : 0;
    if (args.positional.size() != chartValues) {
        if (chartValues) throw UsageError{"--chart takes four values: year month day hour"};
        throw UsageError{"unexpected argument " + args.positional[0]};
    }
    naming::PickRequest r;
    r.surname = in(args.get("surname"));
    if (r.surname.empty()) throw UsageError{"--surname is required"};
    r.sex = oneOrTwo(args, "sex");
    r.nameLength = oneOrTwo(args, "length");
    r.filter.secondPinyin = lower(args.get("pinyin2"));
    r.filter.thirdPinyin = lower(args.get("pinyin3"));
    r.filter.secondElements = elements(args, "elements2");
    r.filter.thirdElements = elements(args, "elements3");
    r.filter.secondFixed = in(args.get("fixed2"));
    r.filter.thirdFixed = in(args.get("fixed3"));
    r.filter.minStrokes = static_cast<int>(std::max(0LL, args.integer("min-strokes").value_or(0)));
    r.filter.maxStrokes = static_cast<int>(std::max(0LL, args.integer("max-strokes").value_or(0)));
    if (chartValues) {
        naming::ChartRule rule = naming::chartRuleOf(args.get("chart"), args.positional[0],
                                                     args.positional[1], args.positional[2]);
        if (rule.empty()) throw UsageError{"--chart: the date has no birth chart"};
        r.chart = std::move(rule);
    }
    r.highScore = args.has("high-score");
    r.limit = static_cast<int>(args.integer("limit").value_or(naming::generationLimit()));
    if (r.limit <= 0) throw UsageError{"--limit must be positive"};
    naming::RunControl control;
    if (const auto seed = args.integer("seed")) control.seed = static_cast<std::uint64_t>(*seed);

    const naming::NameLists lists = nameLists(args);
    if (naming::listFor(lists, r.sex, r.nameLength).empty()) {
        std::cerr << "langhe-cli generate: no name list (no name database beside the program; "
                     "use --names FILE)\n";
        return 1;
    }
    const std::vector<std::string> kept = naming::splitNames(naming::pickNames(r, lists, control));
    if (!args.json) {
        for (const std::string& g : kept) os << out(r.surname + g) << "\n";
        return 0;
    }
    std::vector<std::string> rows;
    for (const std::string& g : kept) {
        const FiveGrids f = ComputeFiveGrids(r.surname, g);
        rows.push_back(JsonObject()
                           .addString("name", out(r.surname + g))
                           .addString("given", out(g))
                           .addString("pinyin", out(PinyinOf(r.surname + g)))
                           .addString("elements", out(NameElements(r.surname, g)))
                           .add("grids", JsonObject()
                                             .addInt("heaven", f.heaven)
                                             .addInt("person", f.person)
                                             .addInt("earth", f.earth)
                                             .addInt("total", f.total)
                                             .addInt("outer", f.outer)
                                             .str())
                           .addInt("score", NameScore(r.surname, g))
                           .addString("meaning", out(meaningOf(g)))
                           .add("source", sourceJson(g))
                           .add("homophones", homophonesJson(r.surname, g))
                           .str());
    }
    os << jsonArray(rows) << "\n";
    return 0;
}

LANGHE_COMMAND(Command{
    "generate",
    "generate --surname S --sex 1|2 --length 1|2 [--pinyin2 P] [--pinyin3 P] [--elements2 E] "
    "[--elements3 E] [--fixed2 C] [--fixed3 C] [--min-strokes N] [--max-strokes N] "
    "[--chart Y M D H] [--high-score] [--limit N] [--seed N] [--names FILE]",
    "Draws given names from the name lists in random order and prints the kept full\n"
    "names, surname in front. --length 1 gives one-character given names, 2 two.\n"
    "The restrictions concern the second and third character of the full name:\n"
    "pinyin without tone, elements among 金木水火土 (any of them), a fixed character,\n"
    "and a range of modern stroke counts for every given-name character.\n"
    "--chart Y M D H (Gregorian birth date, hour 0-23) keeps the names that suit that\n"
    "birth chart: at least one given-name character of a favourable element (喜用神)\n"
    "and none of an unfavourable one (忌神); the other restrictions still apply.\n"
    "--high-score keeps only names scoring at least 90. --limit defaults to the\n"
    "generation limit; --seed makes the order reproducible. The lists come from the\n"
    "name database beside the program, or from --names FILE: one UTF-8 text of\n"
    "names separated by '|' (or lines), used for every sex and length.\n"
    "--json: [{\"name\", \"given\", \"pinyin\", \"elements\", \"grids\": {\"heaven\",\n"
    "\"person\", \"earth\", \"total\", \"outer\"}, \"score\", \"meaning\", \"source\",\n"
    "\"homophones\"}]; homophones lists the words the full name sounds like (never\n"
    "any: names that sound like one are not generated; see langhe-cli advice);\n"
    "the meaning and the source (a poem clause holding the given name's characters in\n"
    "order: {\"title\", \"poet\", \"line\"}, or null) come from the name database\n"
    "(empty and null with --names).",
    {"high-score"},
    runGenerate});

}  // namespace
}  // namespace langhe::cli
