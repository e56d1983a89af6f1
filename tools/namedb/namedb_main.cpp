// langhe-namedb --names DIR (--dir FOLDER | --out FILE) [--stamp FILE] [--text FILE]
// Builds the enciphered name database from the readable lists in DIR and
// writes it as the program's database file in FOLDER, or to FILE. --text also
// writes the deciphered text (GBK) for review.
#include <fstream>
#include <iostream>
#include <string>

#include "app/name_database.h"
#include "name_lists.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    std::string names, dir, out, stamp, textOut;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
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
        else {
            std::cerr << "langhe-namedb: unknown option " << arg << "\n";
            return 2;
        }
    }
    if (names.empty() || (dir.empty() == out.empty()) || argc % 2 == 0) {
        std::cerr << "usage: langhe-namedb --names DIR (--dir FOLDER | --out FILE) "
                     "[--stamp FILE] [--text FILE]\n";
        return 2;
    }
    std::vector<std::string> errors;
    const auto sources = langhe::namedb::readSources(names, errors);
    const auto built = langhe::namedb::buildLists(sources, errors);
    for (const auto& e : errors) std::cerr << "langhe-namedb: " << e << "\n";
    if (!errors.empty()) return 1;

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
              << " nicknames -> " << target << "\n";
    return 0;
}
