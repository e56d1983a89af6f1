// langhe-cli: subcommands register themselves with LANGHE_COMMAND. Text on the
// command line and on output is UTF-8; the core is called with GBK.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace langhe::cli {

// Parsed arguments of one subcommand: positionals in order, "--name value"
// options, and bare "--flag"s (a flag is any option listed in `flags`).
struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    bool json = false;

    bool has(const std::string& name) const { return options.count(name) != 0; }
    std::string get(const std::string& name, const std::string& fallback = {}) const;
    // Integer option; throws UsageError when present and not an integer.
    std::optional<long long> integer(const std::string& name) const;
};

// Thrown for bad arguments: main prints the message and exits with code 2.
struct UsageError {
    std::string message;
};

long long parseInteger(const std::string& text, const std::string& what);

struct Command {
    std::string name;
    std::string synopsis;            // one line: "name <args> [--options]"
    std::string help;                // several lines, including the --json fields
    std::vector<std::string> flags;  // options without a value (besides --json)
    std::function<int(const Args&, std::ostream&)> run;
};

bool registerCommand(Command command);

#define LANGHE_CLI_CONCAT2(a, b) a##b
#define LANGHE_CLI_CONCAT(a, b) LANGHE_CLI_CONCAT2(a, b)
#define LANGHE_COMMAND(...)                                                          \
    static const bool LANGHE_CLI_CONCAT(langheCommand_, __LINE__) [[maybe_unused]] = \
        ::langhe::cli::registerCommand(__VA_ARGS__)

// UTF-8 <-> GBK at the command-line boundary.
std::string in(const std::string& utf8);
std::string out(const std::string& gbk);

}  // namespace langhe::cli
