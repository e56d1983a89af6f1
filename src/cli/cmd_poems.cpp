#include "cli/cli.h"
#include "cli/json.h"
#include "naming/poems.h"

namespace langhe::cli {
namespace {

int runPoems(const Args& args, std::ostream& os) {
    if (!args.positional.empty()) throw UsageError{"unexpected argument " + args.positional[0]};
    if (args.has("poet") == args.has("title"))
        throw UsageError{"expected exactly one of --poet and --title"};
    const bool byPoet = args.has("poet");
    const auto poems = naming::embeddedPoems().listPoems(
        byPoet ? naming::PoemSearch::ByPoet : naming::PoemSearch::ByTitle,
        in(args.get(byPoet ? "poet" : "title")));
    if (!args.json) {
        for (const naming::PoemRow& p : poems)
            os << out(p.display) << "\n" << out(std::string(p.text)) << "\n";
        return 0;
    }
    std::vector<std::string> rows;
    for (const naming::PoemRow& p : poems)
        rows.push_back(JsonObject()
                           .addString("title", out(std::string(p.title)))
                           .addString("poet", out(std::string(p.poet)))
                           .addString("text", out(std::string(p.text)))
                           .str());
    os << jsonArray(rows) << "\n";
    return 0;
}

LANGHE_COMMAND(Command{"poems",
                       "poems --poet X | --title X",
                       "Lists the poems whose poet (or title) contains the text, in corpus\n"
                       "order: a line \"poet:title\", then the poem text.\n"
                       "--json: [{\"title\", \"poet\", \"text\"}]",
                       {},
                       runPoems});

}  // namespace
}  // namespace langhe::cli
