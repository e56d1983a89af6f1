// Poem naming: the poet list and the poem corpus, their searches, the
// character boxes of a chosen poem, and the names drawn with its characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "naming/generator.h"
#include "naming/params.h"
#include "naming/run_control.h"

namespace langhe::naming {

struct PoetEntry {
    int line = 0;  // 1-based line of the poet list
    std::string_view name;
};

struct PoemRow {
    std::string display;  // poet + ":" + title
    std::string_view title;
    std::string_view poet;
    std::string_view text;
};

enum class PoemSearch { ByPoet, ByTitle };

// A poet list (names separated by CR LF) and a corpus (lines "title|poet|text"
// ending with CR LF). Lines are indexed once; every search equals a scan of
// the lines. The texts must outlive the object.
class PoemLibrary {
  public:
    PoemLibrary(std::string_view poetList, std::string_view corpus);

    std::size_t poemCount() const { return lines_.size(); }
    std::size_t poetCount() const { return poets_.size(); }

    // Every poet whose name contains filter (all for an empty filter).
    std::vector<PoetEntry> listPoets(std::string_view filter) const;
    // Every poem whose poet or title field contains text, in corpus order.
    std::vector<PoemRow> listPoems(PoemSearch by, std::string_view text) const;

    // The "查找" button: an empty box lists all poets; otherwise poems by
    // title or poets by name, with the trimmed box text.
    struct SearchResult {
        bool poets = true;
        std::vector<PoetEntry> poetRows;
        std::vector<PoemRow> poemRows;
    };
    SearchResult search(PoemSearch by, std::string_view boxText) const;

  private:
    struct Line {
        std::string_view title, poet, text;
    };
    std::vector<std::string_view> poets_;
    std::vector<Line> lines_;
};

// The library over the embedded tables (indexed on first use, thread-safe).
const PoemLibrary& embeddedPoems();

// The poem as the text box shows it: every "。" becomes CR LF.
std::string poemDisplayText(std::string_view text);

// The captions of the character boxes: the text without "，" and "。", cut
// into characters (other punctuation and repeats kept); none when the text is
// only blanks.
std::vector<std::string> poemCharacters(std::string_view text);

inline constexpr int kCharBoxesPerRow = 18;
struct BoxRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// Place of box i (from 1) inside the frame whose left coordinate is frameLeft.
BoxRect charBoxRect(int i, int frameLeft);

inline constexpr int kPoemLimit = 600;

// Normal mode: the given name holds at least one ticked character. Precise
// mode: each of its characters (first two bytes, and last two when longer) is
// ticked, so a one-character name passes when its character is ticked.
bool passesPoemTest(std::string_view given, const std::vector<std::string>& ticked, bool precise);

// Like pickNames, with the character test in place of the filter and score
// (acceptableGivenName still applies).
std::string pickPoemNames(const BirthInput& saved, const NameLists& lists, int limit,
                          const std::vector<std::string>& ticked, bool precise,
                          const RunControl& control = {});

}  // namespace langhe::naming
