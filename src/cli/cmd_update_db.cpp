#include "cli/cli.h"
#include "cli/json.h"
#include "online/name_database.h"
#include "online/remote_config.h"

namespace langhe::cli {
namespace {

int runUpdateDb(const Args& args, std::ostream& os) {
    if (!args.positional.empty() || !args.has("config") || !args.has("dir"))
        throw UsageError{"expected --config <address> --dir <folder>"};
    ConfigSource source = defaultConfigSource();
    source.primary = source.backup = in(args.get("config"));
    const RemoteConfig config = fetchRemoteConfig(source);

    NameDatabaseUpdate update = defaultNameDatabaseUpdate();
    update.folder = args.get("dir");
    const std::string before = localNameDatabaseVersion(update.folder);
    const bool ok = updateNameDatabase(config, update);
    const std::string after = localNameDatabaseVersion(update.folder);
    const char* outcome = !ok ? "failed" : (after == before ? "current" : "updated");
    if (args.json)
        os << JsonObject()
                  .addBool("ok", ok)
                  .addString("outcome", outcome)
                  .addString("version", out(after))
                  .addString("serverVersion", out(config.nameDatabaseVersion))
                  .str()
           << "\n";
    else
        os << outcome << " " << out(after) << "\n";
    return ok ? 0 : 1;
}

LANGHE_COMMAND(Command{
    "update-db",
    "update-db --config <address> --dir <folder>",
    "Fetches the remote configuration from <address> and brings the name database\n"
    "in <folder> up to date. Prints the outcome (updated, current or failed) and\n"
    "the local version afterwards; exit code 1 on failure.\n"
    "--json: {\"ok\": bool, \"outcome\": string, \"version\": string,\n"
    "\"serverVersion\": string}",
    {},
    runUpdateDb});

}  // namespace
}  // namespace langhe::cli
