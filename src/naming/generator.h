// The candidate generator: given names drawn from the name lists, shuffled,
// filtered by the restrictions and, in high-score mode, by the score.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "naming/chart_filter.h"
#include "naming/params.h"
#include "naming/run_control.h"

namespace langhe::naming {

// The four given-name lists, each "|"-separated GBK text.
struct NameLists {
    std::string boyOneChar;
    std::string girlOneChar;
    std::string boyTwoChar;
    std::string girlTwoChar;
    // Two-character names written around generation characters (字辈): a run
    // reaches them only when it fixes a character, so open runs stay fresh.
    std::string boyTwoCharTier;
    std::string girlTwoCharTier;

    bool anyEmpty() const {
        return boyOneChar.empty() || girlOneChar.empty() || boyTwoChar.empty() ||
               girlTwoChar.empty();
    }
};

// Any sex other than 1 takes the girls' list, any length other than 1 the
// two-character list.
const std::string& listFor(const NameLists& lists, int sex, int nameLength);
// The list a run draws from: listFor, joined with the sex's tier when the
// filter fixes a character of a two-character name.
std::string drawListFor(const NameLists& lists, int sex, int nameLength, const NameFilter& filter);

// The lookups the predicates and the score use. Tests may pass their own; the
// default is the character knowledge base and the name score.
struct CharLookups {
    int (*modernStrokes)(std::string_view c);
    std::string_view (*element)(std::string_view c);
    std::string (*pinyin)(std::string_view c);
    int (*score)(std::string_view surname, std::string_view given);
};
const CharLookups& defaultLookups();

// A generator seeded from the clock (distinct seeds for calls in the same tick).
std::mt19937_64 clockSeededGenerator();

// The non-empty entries of a "|"-separated list in random order.
std::vector<std::string_view> shuffledEntries(std::string_view list, std::mt19937_64& rng);

// The same as a text: every entry followed by "|".
std::string shuffleNames(std::string_view list);
std::string shuffleNames(std::string_view list, std::uint64_t seed);

// Character k (1 or 2) of the trimmed given name; empty when the name is empty
// or longer than two characters, and for k = 2 of a one-character name.
std::string_view givenNameChar(std::string_view given, int k);

bool matchesPinyin(std::string_view given, std::string_view p2, std::string_view p3,
                   const CharLookups& lookups = defaultLookups());
bool matchesStrokeRange(std::string_view given, int lo, int hi,
                        const CharLookups& lookups = defaultLookups());
bool matchesElements(std::string_view given, std::string_view e2, std::string_view e3,
                     const CharLookups& lookups = defaultLookups());
bool matchesFixedChar(std::string_view given, std::string_view f2, std::string_view f3);

// All four predicates, in the order a run tests them.
bool passesFilter(std::string_view given, const NameFilter& filter,
                  const CharLookups& lookups = defaultLookups());

inline constexpr int kHighScore = 90;

struct PickRequest {
    std::string surname;
    int sex = 1;
    int nameLength = 1;
    NameFilter filter;
    int limit = 0;
    bool highScore = false;  // keep only names scoring at least kHighScore
    // Naming by the chart: keep only names that suit it (suitsChart).
    std::optional<ChartRule> chart;
};

// Shuffles the chosen list and keeps, in shuffled order, the names that pass
// the filter, the chart rule when there is one, acceptableGivenName
// (names/name_checks.h: standard characters, no homophone with the surname, no famous name, not one
// tone), and the score in high-score mode, stopping at the limit. The score is computed only for
// names that passed the other tests. Returns the kept given names joined with "|"; empty for a sex
// or length <= 0.
std::string pickNames(const PickRequest& request, const NameLists& lists,
                      const RunControl& control = {},
                      const CharLookups& lookups = defaultLookups());

// The generation limit (a stored text, read at every call).
int generationLimit();

// The result grid: six columns, ceil(n / 6) rows; cell k (from 0) at row k / 6,
// column k % 6 holds surname + the k-th name. Rows are padded with empty cells.
inline constexpr int kGridColumns = 6;
std::vector<std::vector<std::string>> resultGrid(std::string_view surname,
                                                 const std::vector<std::string>& names);

// What the name card shows for the text of a clicked grid cell.
struct NameCard {
    std::string fullName;               // the trimmed cell text
    std::string surname, given;         // fullName split by splitFullName
    int score = 0;                      // NameScore of surname and given name
    std::string scoreText;              // score + "分"
    std::string pinyin;                 // PinyinOf the full name
    std::string traditional;            // TraditionalForm of the full name
    std::string elements;               // element of each character joined by ","
    std::vector<std::string> warnings;  // nameWarnings (names/name_checks.h)
};
// False (the card is hidden) for an empty cell or a text of 9 bytes or more.
// `surname` is the run's surname: the cell text is split after it (splitFullName).
bool nameCardFor(std::string_view cellText, NameCard& card, std::string_view surname = {});

// Splits a full name into (surname, given name): after `surname` (trimmed) when
// the name starts with it and goes on past it, so that a compound surname
// stays whole (欧阳 + 天祺); otherwise after its first character.
std::pair<std::string_view, std::string_view> splitFullName(std::string_view fullName,
                                                            std::string_view surname = {});

// Entries of a "|"-joined result, empty ones skipped.
std::vector<std::string> splitNames(std::string_view joined);

}  // namespace langhe::naming
