#include <algorithm>
#include <iostream>

#include "cli/cli.h"
#include "platform/gbk_convert.h"

namespace langhe::cli {
namespace {

std::map<std::string, Command>& registry() {
    static std::map<std::string, Command> commands;
    return commands;
}

void printUsage(std::ostream& os) {
    os << "langhe-cli: the naming, scoring and calendar core on the command line.\n"
          "Text in and out is UTF-8. Every command accepts --json for machine-readable\n"
          "output and --help for its own description; --version prints the version.\n\n"
          "Commands:\n";
    for (const auto& [name, cmd] : registry()) os << "  " << cmd.synopsis << "\n";
    os << "\nRun 'langhe-cli <command> --help' for the fields of its --json output.\n";
}

Args parse(const Command& cmd, const std::vector<std::string>& argv) {
    Args args;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        if (a == "--json") {
            args.json = true;
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
            const std::string name = a.substr(2);
            if (std::find(cmd.flags.begin(), cmd.flags.end(), name) != cmd.flags.end()) {
                args.options[name] = "1";
            } else if (i + 1 < argv.size()) {
                args.options[name] = argv[++i];
            } else {
                throw UsageError{"option --" + name + " needs a value"};
            }
        } else {
            args.positional.push_back(a);
        }
    }
    return args;
}

}  // namespace

std::string Args::get(const std::string& name, const std::string& fallback) const {
    const auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

std::optional<long long> Args::integer(const std::string& name) const {
    const auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return parseInteger(it->second, "--" + name);
}

long long parseInteger(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (...) {
        used = 0;
    }
    if (used == 0 || used != text.size()) throw UsageError{what + " must be an integer: " + text};
    return value;
}

bool registerCommand(Command command) {
    const std::string name = command.name;
    return registry().emplace(name, std::move(command)).second;
}

std::string in(const std::string& utf8) {
    return platform::utf8ToGbk(utf8);
}
std::string out(const std::string& gbk) {
    return platform::gbkToUtf8(gbk);
}

}  // namespace langhe::cli

int main(int argc, char** argv) {
    using namespace langhe::cli;
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);  // batch commands read and write millions of lines
    const std::vector<std::string> all(argv + 1, argv + argc);
    if (all.empty() || all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
        printUsage(all.empty() ? std::cerr : std::cout);
        return all.empty() ? 2 : 0;
    }
    if (all[0] == "--version") {
        std::cout << "langhe-cli " LANGHE_VERSION "\n";
        return 0;
    }
    const auto it = registry().find(all[0]);
    if (it == registry().end()) {
        std::cerr << "langhe-cli: unknown command '" << all[0] << "'\n\n";
        printUsage(std::cerr);
        return 2;
    }
    const Command& cmd = it->second;
    const std::vector<std::string> rest(all.begin() + 1, all.end());
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        std::cout << "usage: langhe-cli " << cmd.synopsis << "\n\n" << cmd.help << "\n";
        return 0;
    }
    try {
        return cmd.run(parse(cmd, rest), std::cout);
    } catch (const UsageError& e) {
        std::cerr << "langhe-cli " << cmd.name << ": " << e.message << "\n"
                  << "usage: langhe-cli " << cmd.synopsis << "\n";
        return 2;
    }
}
