#include "cli/cli.h"
#include "cli/json.h"
#include "tools/dream.h"

namespace langhe::cli {
namespace {

int runDreamUrl(const Args& args, std::ostream& os) {
    if (args.positional.size() != 1 || !args.has("template"))
        throw UsageError{"expected <keyword> --template <address>"};
    const std::string address =
        dreamSearchAddress(in(args.get("template")), in(args.positional[0]));
    if (args.json)
        os << JsonObject()
                  .addString("keyword", args.positional[0])
                  .addString("encoded", out(EncodeKeyword(in(args.positional[0]))))
                  .addString("address", out(address))
                  .str()
           << "\n";
    else
        os << out(address) << "\n";
    return 0;
}

LANGHE_COMMAND(Command{
    "dream-url",
    "dream-url <keyword> --template <address>",
    "Prints the dream-search address: the template with every {关键词} replaced\n"
    "by the keyword's GBK bytes in address form.\n"
    "--json: {\"keyword\": string, \"encoded\": string, \"address\": string}",
    {},
    runDreamUrl});

}  // namespace
}  // namespace langhe::cli
