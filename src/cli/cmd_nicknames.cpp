#include <iostream>

#include "cli/cli.h"
#include "cli/json.h"
#include "naming/nicknames.h"
#include "online/name_database.h"
#include "platform/files.h"

namespace langhe::cli {
namespace {

int runNicknames(const Args& args, std::ostream& os) {
    if (!args.positional.empty()) throw UsageError{"unexpected argument " + args.positional[0]};
    const std::string shapeName = args.get("shape", "all");
    naming::NicknameShape shape;
    if (shapeName == "all")
        shape = naming::NicknameShape::All;
    else if (shapeName == "AA")
        shape = naming::NicknameShape::AA;
    else if (shapeName == "xiaoA")
        shape = naming::NicknameShape::XiaoA;
    else if (shapeName == "Aer")
        shape = naming::NicknameShape::AEr;
    else
        throw UsageError{"--shape must be all, AA, xiaoA or Aer"};
    const int limit = static_cast<int>(args.integer("limit").value_or(naming::nicknameLimit()));
    if (limit <= 0) throw UsageError{"--limit must be positive"};
    naming::RunControl control;
    if (const auto seed = args.integer("seed")) control.seed = static_cast<std::uint64_t>(*seed);

    std::string list;
    if (args.has("names")) {
        const auto bytes = platform::readFile(args.get("names"));
        if (!bytes) throw UsageError{"cannot read --names " + args.get("names")};
        list = in(*bytes);
        for (char& c : list)
            if (c == '\r' || c == '\n') c = '|';
    } else {
        loadNameDatabase();
        list = currentNameDatabase().nicknames;
        if (list.empty()) {
            std::cerr << "langhe-cli nicknames: no nickname list (no name database beside the "
                         "program; use --names FILE)\n";
            return 1;
        }
    }
    const auto rows = naming::nicknameRows(naming::pickNicknames(list, shape, limit, control));
    if (!args.json) {
        for (const naming::NicknameRow& r : rows)
            os << out(r.nickname) << "\t" << out(r.pinyin) << "\t" << r.strokes << "\t"
               << out(r.meaning) << "\n";
        return 0;
    }
    std::vector<std::string> items;
    for (const naming::NicknameRow& r : rows)
        items.push_back(JsonObject()
                            .addInt("position", r.position)
                            .addString("nickname", out(r.nickname))
                            .addString("pinyin", out(r.pinyin))
                            .addString("strokes", r.strokes)
                            .addString("meaning", out(r.meaning))
                            .str());
    os << jsonArray(items) << "\n";
    return 0;
}

LANGHE_COMMAND(Command{
    "nicknames",
    "nicknames --shape all|AA|xiaoA|Aer [--limit N] [--seed N] [--names FILE]",
    "Draws nicknames of one shape in random order: all, AA (宝宝), xiaoA (小米) or\n"
    "Aer (宝儿). Each line: nickname, pinyin, numerology strokes of its characters\n"
    "and the meaning of their total. The list is the name database's, or --names\n"
    "FILE (UTF-8, separated by '|' or lines).\n"
    "--json: [{\"position\", \"nickname\", \"pinyin\", \"strokes\", \"meaning\"}]",
    {},
    runNicknames});

}  // namespace
}  // namespace langhe::cli
