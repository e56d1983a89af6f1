#include "cli/cli.h"
#include "cli/json.h"
#include "naming/poems.h"

namespace langhe::cli {
namespace {

int runPoets(const Args& args, std::ostream& os) {
    if (args.positional.size() > 1) throw UsageError{"expected at most one filter"};
    const std::string filter = args.positional.empty() ? std::string() : in(args.positional[0]);
    const auto poets = naming::embeddedPoems().listPoets(filter);
    if (!args.json) {
        for (const naming::PoetEntry& p : poets) os << out(std::string(p.name)) << "\n";
        return 0;
    }
    std::vector<std::string> rows;
    for (const naming::PoetEntry& p : poets)
        rows.push_back(
            JsonObject().addInt("line", p.line).addString("name", out(std::string(p.name))).str());
    os << jsonArray(rows) << "\n";
    return 0;
}

LANGHE_COMMAND(Command{"poets",
                       "poets [filter]",
                       "Lists the poets of the poem corpus in the order of the poet list,\n"
                       "only those whose name contains the filter when one is given.\n"
                       "--json: [{\"line\": 1-based line of the poet list, \"name\"}]",
                       {},
                       runPoets});

}  // namespace
}  // namespace langhe::cli
