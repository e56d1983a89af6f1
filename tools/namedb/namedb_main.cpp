// langhe-namedb --names DIR (--dir FOLDER | --out FILE) [--stamp FILE] [--text FILE]
// langhe-namedb --names DIR --report [--db FILE]
// langhe-namedb --acceptable < NAMES
// langhe-namedb --sourced < NAMES
// --acceptable prints the given names of standard input (UTF-8, one a line)
// that the builder would take from a reviewed list: standard characters and
// no homophone of the name alone. --sourced prints those that a clause of the
// program's poem library holds in order (the evidence of a combined pair).
// Builds the enciphered name database from the readable lists in DIR and
// writes it as the program's database file in FOLDER, or to FILE. --text also
// writes the deciphered text (GBK) for review. --report prints the figures of
// the built lists (or of the database file FILE) instead of writing anything.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "name_lists.h"
#include "names/name_checks.h"
#include "naming/name_source.h"
#include "online/name_database.h"
#include "platform/files.h"
#include "platform/gbk_convert.h"

namespace {

constexpr std::size_t kSample = 5000;
constexpr std::uint64_t kSeed = 18;

int report(const langhe::namedb::Sources& sources, const langhe::NameDatabase& db) {
    for (const int sex : {1, 2}) {
        const auto r = langhe::namedb::reportList(sources, db, sex, kSample, kSeed);
        char share[16];
        std::snprintf(
            share, sizeof share, "%.1f",
            r.sample ? 100.0 * static_cast<double>(r.sampleSameTone) / static_cast<double>(r.sample)
                     : 0.0);
        std::cout << (sex == 1 ? "boys" : "girls") << ": " << r.names
                  << " two-character names; same tone in " << r.sampleSameTone << " of " << r.sample
                  << " drawn (seed " << kSeed << ") = " << share << " %; with a poem source "
                  << r.sampleWithSource << "; fewest names for one restriction: " << r.fewest
                  << " (" << r.fewestWhat << "); a screenful for " << r.screenfulPositions << " of "
                  << r.positions << " characters at a position\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string names, dir, out, stamp, textOut, dbFile;
    bool wantReport = false;
    if (argc == 2 && std::string(argv[1]) == "--sourced") {
        std::vector<std::string> wanted;
        langhe::naming::PoemSourceFinder finder;
        for (std::string line; std::getline(std::cin, line);) {
            if (line.empty()) continue;
            wanted.push_back(line);
            finder.want(langhe::platform::utf8ToGbk(line));
        }
        for (const auto& p : langhe::namedb::embeddedPoemList())
            finder.scan(p.title, p.poet, p.text);
        for (const auto& n : wanted)
            if (finder.closestGap(langhe::platform::utf8ToGbk(n)) >= 0) std::cout << n << "\n";
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--acceptable") {
        for (std::string line; std::getline(std::cin, line);)
            if (!line.empty() &&
                langhe::names::acceptableGivenName("", langhe::platform::utf8ToGbk(line)))
                std::cout << line << "\n";
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--report") {
            wantReport = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "langhe-namedb: " << arg << " needs a value\n";
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--names")
            names = value;
        else if (arg == "--dir")
            dir = value;
        else if (arg == "--out")
            out = value;
        else if (arg == "--stamp")
            stamp = value;
        else if (arg == "--text")
            textOut = value;
        else if (arg == "--db")
            dbFile = value;
        else {
            std::cerr << "langhe-namedb: unknown option " << arg << "\n";
            return 2;
        }
    }
    if (names.empty() || (!wantReport && dir.empty() == out.empty()) ||
        (!dbFile.empty() && !wantReport)) {
        std::cerr << "usage: langhe-namedb --names DIR (--dir FOLDER | --out FILE) "
                     "[--stamp FILE] [--text FILE]\n"
                     "       langhe-namedb --names DIR --report [--db FILE]\n";
        return 2;
    }
    std::vector<std::string> errors;
    auto sources = langhe::namedb::readSources(names, errors);
    sources.poems = langhe::namedb::embeddedPoemList();
    const auto built = langhe::namedb::buildLists(sources, errors);
    for (const auto& e : errors) std::cerr << "langhe-namedb: " << e << "\n";
    if (!errors.empty()) return 1;

    if (wantReport) {
        if (dbFile.empty()) return report(sources, built.db);
        const auto bytes = langhe::platform::readFile(dbFile);
        const auto text = bytes ? langhe::decipherNameDatabase(*bytes) : std::nullopt;
        if (!text) {
            std::cerr << "langhe-namedb: cannot read or decipher " << dbFile << "\n";
            return 1;
        }
        return report(sources, langhe::parseNameDatabase(*text));
    }

    const std::string target = out.empty() ? langhe::nameDatabasePath(dir) : out;
    if (!langhe::platform::writeFileAtomic(target, langhe::encipherNameDatabase(built.db))) {
        std::cerr << "langhe-namedb: cannot write " << target << "\n";
        return 1;
    }
    if (!textOut.empty() &&
        !langhe::platform::writeFileAtomic(textOut, langhe::nameDatabaseText(built.db)))
        return 1;
    if (!stamp.empty()) std::ofstream(stamp) << target << "\n";
    std::cout << "langhe-namedb: version " << sources.version << "; boys " << built.boyOne
              << " one-character and " << built.boyTwo << " two-character names; girls "
              << built.girlOne << " and " << built.girlTwo << "; " << built.nicknames
              << " nicknames; " << built.sources << " names with a poem source; "
              << built.withoutEvidence << " combined pairs without evidence and "
              << built.twoThirdTones << " on two third tones dropped; tier: boys " << built.boyTier
              << ", girls " << built.girlTier << " -> " << target << "\n";
    return 0;
}
