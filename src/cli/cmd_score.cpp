#include <iostream>

#include "cli/cli.h"
#include "cli/json.h"
#include "eval/grids.h"
#include "eval/number_tables.h"
#include "eval/relations.h"
#include "eval/score.h"

namespace langhe::cli {
namespace {

int runBatch(std::ostream& os) {
    // "surname<TAB>given" per line in, "surname<TAB>given<TAB>score" out.
    std::string line, result;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            if (!line.empty()) std::cerr << "langhe-cli score: skipped line without a tab\n";
            continue;
        }
        const int score = NameScore(in(line.substr(0, tab)), in(line.substr(tab + 1)));
        result.assign(line).append("\t").append(std::to_string(score)).append("\n");
        os << result;
    }
    os.flush();
    return 0;
}

int runScore(const Args& args, std::ostream& os) {
    if (args.has("batch")) {
        if (!args.positional.empty()) throw UsageError{"--batch takes no names"};
        return runBatch(os);
    }
    if (args.positional.size() != 2) throw UsageError{"expected <surname> <given>"};
    const std::string s = in(args.positional[0]), g = in(args.positional[1]);
    const FiveGrids f = ComputeFiveGrids(s, g);
    const std::string talents = ThreeTalents(s, g);
    const std::string talentFortune(ThreeTalentsLookup(talents, 2));
    std::vector<std::string> relations;
    for (std::string_view r : NameRelations(s, g)) relations.push_back(out(std::string(r)));
    const int gridPoints = GridFortunePoints(s, g), relationPoints = RelationPoints(s, g),
              talentPoints = ThreeTalentsPoints(s, g), score = NameScore(s, g);
    const std::pair<const char*, int> grids[] = {{"heaven", f.heaven},
                                                 {"person", f.person},
                                                 {"earth", f.earth},
                                                 {"total", f.total},
                                                 {"outer", f.outer}};
    // Fortunes as scored: a grid outside 1-81 shows the fortune of the number
    // it is scored by, so that the breakdown adds up.
    if (args.json) {
        JsonObject g5, fortunes, scoredAs;
        for (const auto& [name, n] : grids) {
            g5.addInt(name, n);
            fortunes.addString(name, out(std::string(ScoringFortune(n))));
            scoredAs.addInt(name, ScoredNumber(n));
        }
        os << JsonObject()
                  .addString("surname", args.positional[0])
                  .addString("given", args.positional[1])
                  .add("grids", g5.str())
                  .add("fortunes", fortunes.str())
                  .add("scoredAs", scoredAs.str())
                  .addString("threeTalents", out(talents))
                  .addString("talentFortune", out(talentFortune))
                  .add("relations", jsonStringArray(relations))
                  .addInt("gridPoints", gridPoints)
                  .addInt("relationPoints", relationPoints)
                  .addInt("talentPoints", talentPoints)
                  .addInt("score", score)
                  .str()
           << "\n";
        return 0;
    }
    const char* labels[] = {"天格", "人格", "地格", "总格", "外格"};
    for (int i = 0; i < 5; ++i) {
        const int n = grids[i].second, scored = ScoredNumber(n);
        os << labels[i] << " " << n << " " << out(std::string(ScoringFortune(n)));
        if (n < 1 || scored != n)
            os << (scored == 0 ? " (计为凶)" : " (计为 " + std::to_string(scored) + ")");
        os << "\n";
    }
    os << "三才 " << out(talents) << " " << out(talentFortune) << "\n";
    os << "关系";
    for (const auto& r : relations) os << " " << r;
    os << "\n";
    os << "得分 " << gridPoints << " + " << relationPoints << " + " << talentPoints << " = "
       << score << "\n";
    return 0;
}

LANGHE_COMMAND(Command{
    "score",
    "score <surname> <given> | score --batch",
    "Scores a name: the five grids with their fortunes, the three talents and\n"
    "their fortune, the relations of neighbouring characters, the three point\n"
    "components and the score (62-100). A grid outside 1-81 is scored as its\n"
    "place in the 80-number cycle (below 1: as 凶) and shows that fortune.\n"
    "--batch reads lines \"surname<TAB>given\" from standard input and writes\n"
    "\"surname<TAB>given<TAB>score\" lines.\n"
    "--json: {surname, given, grids: {heaven, person, earth, total, outer},\n"
    "  fortunes: {heaven, ...}, scoredAs: {heaven, ...}, threeTalents, talentFortune,\n"
    "  relations: [string],\n"
    "  gridPoints, relationPoints, talentPoints, score}",
    {"batch"},
    runScore});

}  // namespace
}  // namespace langhe::cli
