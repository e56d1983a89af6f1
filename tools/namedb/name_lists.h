// Builds the name lists of the name database from the readable sources in
// site/names/ (UTF-8). All results are GBK.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "online/name_database.h"

namespace langhe::namedb {

struct NameChar {
    std::string ch;      // UTF-8
    std::string pinyin;  // first reading without tone, from the program's tables
    int tone = 0;        // 1-4, from tones.txt
    // 男 or 女; shared characters lean: 偏男, 偏女, or 中 (none). A leaning
    // character is combined into names of its lean only.
    std::string sex;
    bool first = false;   // may stand first in a two-character name
    bool second = false;  // may stand second
    bool single = true;   // is a one-character name by itself
    std::string meaning;
};

struct Sources {
    std::string version;
    std::vector<NameChar> chars;
    std::vector<std::string> boyNames, girlNames;  // well-loved real names, UTF-8
    // Pairs of chars.txt characters that readers kept; like hand-listed names
    // they need no poem clause, but both characters must suit the sex. UTF-8.
    std::vector<std::string> boyPairs, girlPairs;
    // Generation characters (字辈) of clan poems, and the names readers kept
    // around them for a family that must use one: the database's tier that
    // only a run fixing a character reaches. UTF-8.
    std::set<std::string> generationChars;
    std::vector<std::string> boyTier, girlTier;
    std::map<std::string, int> tones;                               // character -> tone 1-4
    std::vector<std::pair<std::string, std::string>> nameMeanings;  // written for real names
    std::vector<std::string> avoidChars;                            // never in a name
    std::vector<std::pair<std::string, std::string>> avoidSounds;   // syllable pairs
    std::vector<std::string> avoidNames;                            // two-character names to drop
    // Nickname characters by shape label ("全", "AA", "小A", ...), in file order.
    std::vector<std::pair<std::string, std::vector<std::string>>> nicknameShapes;
    std::vector<std::string> nicknames;  // listed as they are
    // Popular names of the national name reports: always kept, exempt from
    // every rule. UTF-8.
    std::vector<std::string> popularBoys, popularGirls;
    // What makes a poem a better source: famous poets, and well-known poems
    // as "poet|first clause". UTF-8.
    std::vector<std::string> famousPoets, famousPoems;
    // Words that make a poem, title or clause unfit to show as a source
    // (source-avoid.txt: 诗:, 题:, 句:). UTF-8.
    std::vector<std::string> unfitPoemWords, unfitTitleWords, unfitClauseWords;
    // The poem library searched for evidence and sources, in corpus order (GBK).
    struct Poem {
        std::string title, poet, text;
    };
    std::vector<Poem> poems;
    // Sources from collections outside the library, for names the library
    // has none for (name -> title, poet, clause as text). UTF-8.
    std::map<std::string, Poem> moreSources;
};

// The poems of the program's embedded corpus, for Sources::poems.
std::vector<Sources::Poem> embeddedPoemList();

// Reads every source file of folder; errors are appended to `errors`.
Sources readSources(const std::string& folder, std::vector<std::string>& errors);

struct Built {
    NameDatabase db;  // GBK lists joined with "|"
    std::size_t boyOne = 0, girlOne = 0, boyTwo = 0, girlTwo = 0, nicknames = 0;
    std::size_t boyTier = 0, girlTier = 0;
    std::size_t sources = 0;          // names with a poem source
    std::size_t withoutEvidence = 0;  // combined pairs dropped for want of one
    std::size_t twoThirdTones = 0;    // listed or combined names on tones 3-3, left out
};

// The lists, after the combination rules; errors for sources that break them.
Built buildLists(const Sources& sources, std::vector<std::string>& errors);

// Figures of a database for the builder's report: per sex, the size of the
// two-character list, the same-tone share of a seeded sample drawn as the
// generator draws, and the fewest names any single restriction of the naming
// page leaves (an element at either position, strokes 5-15, a fixed
// character of chars.txt at a position it may take).
struct ListReport {
    std::size_t names = 0, sample = 0, sampleSameTone = 0;
    std::size_t sampleWithSource = 0;  // drawn names with a poem source
    std::size_t fewest = 0;
    std::string fewestWhat;  // UTF-8
    // Of every character at every position it takes in the list, how many
    // leave a screenful (kScreenful names) when fixed there.
    std::size_t positions = 0, screenfulPositions = 0;
};
constexpr std::size_t kScreenful = 30;
ListReport reportList(const Sources& sources, const NameDatabase& db, int sex,
                      std::size_t sampleSize, std::uint64_t seed);

// Initial and final of a toneless syllable ("zhang" -> "zh", "ang"); y and w
// count as part of the final.
std::pair<std::string, std::string> splitSyllable(const std::string& syllable);

}  // namespace langhe::namedb
