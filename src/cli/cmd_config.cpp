#include "cli/cli.h"
#include "cli/json.h"
#include "online/remote_config.h"

namespace langhe::cli {
namespace {

int runConfig(const Args& args, std::ostream& os) {
    if (args.positional.size() != 1) throw UsageError{"expected one configuration address"};
    ConfigSource source = defaultConfigSource();
    source.primary = in(args.positional[0]);
    source.backup = args.has("backup") ? in(args.get("backup")) : source.primary;
    bool valid = false;
    const HttpGetter get = source.get;
    source.get = [&](std::string_view address) {
        std::string text = get(address);
        valid = valid || isValidConfig(text);
        return text;
    };
    const RemoteConfig c = fetchRemoteConfig(source);
    const std::pair<const char*, const std::string*> fields[] = {
        {"contentBaseAddress", &c.contentBaseAddress},
        {"dreamSearchAddress", &c.dreamSearchAddress},
        {"newsAddress", &c.newsAddress},
        {"aboutAddress", &c.aboutAddress},
        {"remoteVersion", &c.remoteVersion},
        {"backupVersion", &c.backupVersion},
        {"updateAddress", &c.updateAddress},
        {"bannerText", &c.bannerText},
        {"nameDatabaseAddress", &c.nameDatabaseAddress},
        {"nameDatabaseVersion", &c.nameDatabaseVersion}};
    std::vector<std::string> videos;
    for (const std::string& v : c.videos) videos.push_back(out(v));
    if (args.json) {
        JsonObject o;
        for (const auto& [name, value] : fields) o.addString(name, out(*value));
        o.add("videos", jsonStringArray(videos));
        os << o.str() << "\n";
    } else {
        for (const auto& [name, value] : fields) os << name << ": " << out(*value) << "\n";
        for (const std::string& v : videos) os << "video: " << v << "\n";
    }
    return valid ? 0 : 1;
}

LANGHE_COMMAND(Command{
    "config",
    "config <address> [--backup <address>]",
    "Fetches the remote configuration (two attempts at the address, then two at\n"
    "--backup, which defaults to the same address) and prints its values; all\n"
    "values are empty when no attempt gave a valid configuration (exit code 1).\n"
    "--json: {\"contentBaseAddress\", \"dreamSearchAddress\", \"newsAddress\",\n"
    "\"aboutAddress\", \"remoteVersion\", \"backupVersion\", \"updateAddress\",\n"
    "\"bannerText\", \"nameDatabaseAddress\", \"nameDatabaseVersion\": string,\n"
    "\"videos\": [string]}",
    {},
    runConfig});

}  // namespace
}  // namespace langhe::cli
