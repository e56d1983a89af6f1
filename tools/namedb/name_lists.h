// Builds the name lists of the name database from the readable sources in
// site/names/ (UTF-8). All results are GBK.
#pragma once

#include <string>
#include <vector>

#include "app/name_database.h"

namespace langhe::namedb {

struct NameChar {
    std::string ch;       // UTF-8
    std::string pinyin;   // first reading without tone, from the program's tables
    std::string sex;      // 男, 女 or 通 (both)
    bool first = false;   // may stand first in a two-character name
    bool second = false;  // may stand second
    bool single = true;   // is a one-character name by itself
    std::string meaning;
};

struct Sources {
    std::string version;
    std::vector<NameChar> chars;
    std::vector<std::string> boyNames, girlNames;                  // well-loved real names, UTF-8
    std::vector<std::string> avoidChars;                           // never in a name
    std::vector<std::pair<std::string, std::string>> avoidSounds;  // syllable pairs
    std::vector<std::string> avoidNames;                           // two-character names to drop
    // Nickname characters by shape label ("全", "AA", "小A", ...), in file order.
    std::vector<std::pair<std::string, std::vector<std::string>>> nicknameShapes;
    std::vector<std::string> nicknames;  // listed as they are
};

// Reads every source file of folder; errors are appended to `errors`.
Sources readSources(const std::string& folder, std::vector<std::string>& errors);

struct Built {
    NameDatabase db;  // GBK lists joined with "|"
    std::size_t boyOne = 0, girlOne = 0, boyTwo = 0, girlTwo = 0, nicknames = 0;
};

// The lists, after the combination rules; errors for sources that break them.
Built buildLists(const Sources& sources, std::vector<std::string>& errors);

// Initial and final of a toneless syllable ("zhang" -> "zh", "ang"); y and w
// count as part of the final.
std::pair<std::string, std::string> splitSyllable(const std::string& syllable);

}  // namespace langhe::namedb
