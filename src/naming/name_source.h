// The poem source (出处) of a given name: a clause of a poem that holds the
// name's characters in order, with the poem's title and poet. The name
// database carries the best source of every name, found when it is built, so
// showing a name only looks it up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace langhe::naming {

struct PoemSource {
    std::string title, poet, line;  // GBK; line is the clause
    bool operator==(const PoemSource&) const = default;
};

// The clauses of a poem text: runs of characters between punctuation marks
// (any GBK symbol, ASCII or blank ends a clause).
std::vector<std::string_view> poemClauses(std::string_view text);

// What makes a source better: a well-known poem (named by its poet and first
// clause), then a famous poet, then a shorter clause, then the earlier poem.
struct SourceFame {
    std::unordered_set<std::string> poets;  // GBK poet names
    std::unordered_set<std::string> poems;  // GBK poet + "|" + first clause
    // What a source shown to a parent must not be (GBK words): a poem whose
    // text or title holds one of poemWords, a poem whose title holds one of
    // titleWords (laments, epitaphs), a clause holding one of clauseWords.
    // Such poems still count as evidence of a pair (closestGap).
    std::vector<std::string> poemWords, titleWords, clauseWords;
};

// Whether a poem may give sources at all: its title is at most 40
// characters, its 《》 and （） pairs are balanced, and no word of fame's
// poemWords or titleWords is in it.
bool fitSourcePoem(const SourceFame& fame, std::string_view title, std::string_view text);
// Whether a clause may be shown: no word of fame's clauseWords, no volume
// number of an editor's note (卷六七一).
bool fitSourceClause(const SourceFame& fame, std::string_view clause);

// Finds the best source of each wanted given name in one pass over poems.
class PoemSourceFinder {
  public:
    explicit PoemSourceFinder(SourceFame fame = {});

    // A given name of one or two characters (GBK); others are ignored.
    void want(std::string_view given);
    // One poem, in corpus order; the texts are copied when kept.
    void scan(std::string_view title, std::string_view poet, std::string_view text);

    std::optional<PoemSource> best(std::string_view given) const;
    // The fewest characters standing between the two characters of a wanted
    // two-character name in any clause; -1 when no clause holds them in order.
    int closestGap(std::string_view given) const;

  private:
    struct Found {
        std::uint64_t rank = UINT64_MAX;
        int gap = -1;
        PoemSource source;
    };
    SourceFame fame_;
    std::unordered_map<std::string, Found> wanted_;
    std::unordered_set<std::string> chars_;
    std::uint64_t poems_ = 0;
};

// "名=标题/诗人/句子" entries joined by "|" (the name database's form) and back.
std::string sourceEntry(std::string_view given, const PoemSource& source);

// A stored value "标题/诗人/句子" as a source; nothing when it is malformed.
std::optional<PoemSource> parseSource(std::string_view value);

// The source of a given name in the loaded name database; no search runs.
std::optional<PoemSource> sourceOf(std::string_view given);

// A source as the windows show it after "出处：": the clause, then the poet
// and the title, 床前明月光——李白《静夜思》; empty without a source.
std::string sourceCaption(const std::optional<PoemSource>& source);

// The sources of a database text, indexed once.
class NameSources {
  public:
    NameSources() = default;
    explicit NameSources(std::string_view entries);
    std::optional<PoemSource> of(std::string_view given) const;
    std::size_t size() const { return sources_.size(); }

  private:
    std::unordered_map<std::string, PoemSource> sources_;
};

}  // namespace langhe::naming
