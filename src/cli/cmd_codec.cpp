#include <random>

#include "chars/message_codec.h"
#include "cli/cli.h"
#include "cli/json.h"

namespace langhe::cli {
namespace {

int runCodec(const Args& args, std::ostream& os) {
    if (args.positional.size() != 2 ||
        (args.positional[0] != "encode" && args.positional[0] != "decode"))
        throw UsageError{"expected 'encode <text>' or 'decode <stored>'"};
    const bool encode = args.positional[0] == "encode";
    std::string result;
    if (encode) {
        std::uint64_t seed = std::random_device{}();
        if (const auto s = args.integer("seed")) seed = static_cast<std::uint64_t>(*s);
        result = encodeMessage(in(args.positional[1]), seed);
    } else {
        result = out(MessageCodec(args.positional[1]));
    }
    if (args.json)
        os << JsonObject().addString("input", args.positional[1]).addString("output", result).str()
           << "\n";
    else
        os << result << "\n";
    return 0;
}

LANGHE_COMMAND(Command{
    "codec",
    "codec encode <text> [--seed N] | codec decode <stored>",
    "Encodes a text as a stored message (random keys unless --seed is given) or\n"
    "decodes a stored message. A malformed stored text decodes to the empty text.\n"
    "--json: {\"input\": string, \"output\": string}",
    {},
    runCodec});

}  // namespace
}  // namespace langhe::cli
