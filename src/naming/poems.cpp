#include "naming/poems.h"

#include <algorithm>

#include "chars/embedded.h"
#include "chars/gbk.h"
#include "names/name_checks.h"
#include "naming/progress_bar.h"

LANGHE_DECLARE_EMBEDDED(poem_corpus_gbk)
LANGHE_DECLARE_EMBEDDED(poet_list_gbk)

namespace langhe::naming {
namespace {

constexpr std::string_view kComma = "\xA3\xAC";   // ，
constexpr std::string_view kPeriod = "\xA1\xA3";  // 。
constexpr std::string_view kLineEnd = "\r\n";

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out = gbk::split(text, kLineEnd, true);
    if (!out.empty() && out.back().empty()) out.pop_back();  // after the final CR LF
    return out;
}

}  // namespace

PoemLibrary::PoemLibrary(std::string_view poetList, std::string_view corpus)
    : poets_(lines(poetList)) {
    const std::vector<std::string_view> all = lines(corpus);
    lines_.reserve(all.size());
    for (const std::string_view line : all) {
        // As if "|||||" were appended: missing fields are empty.
        std::string_view field[3];
        std::size_t start = 0;
        for (int k = 0; k < 3 && start <= line.size(); ++k) {
            const std::size_t bar = gbk::find(line, "|", start);
            field[k] = line.substr(start, bar == std::string_view::npos ? bar : bar - start);
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        lines_.push_back({field[0], field[1], field[2]});
    }
}

std::vector<PoetEntry> PoemLibrary::listPoets(std::string_view filter) const {
    std::vector<PoetEntry> out;
    for (std::size_t i = 0; i < poets_.size(); ++i)
        if (filter.empty() || gbk::contains(poets_[i], filter))
            out.push_back({static_cast<int>(i) + 1, poets_[i]});
    return out;
}

std::vector<PoemRow> PoemLibrary::listPoems(PoemSearch by, std::string_view text) const {
    std::vector<PoemRow> out;
    for (const Line& l : lines_) {
        if (!gbk::contains(by == PoemSearch::ByPoet ? l.poet : l.title, text)) continue;
        std::string display;
        display.reserve(l.poet.size() + 1 + l.title.size());
        display.append(l.poet).append(":").append(l.title);
        out.push_back({std::move(display), l.title, l.poet, l.text});
    }
    return out;
}

PoemLibrary::SearchResult PoemLibrary::search(PoemSearch by, std::string_view boxText) const {
    SearchResult r;
    if (boxText.empty()) {
        r.poetRows = listPoets({});
    } else if (by == PoemSearch::ByTitle) {
        r.poets = false;
        r.poemRows = listPoems(PoemSearch::ByTitle, gbk::trim(boxText));
    } else {
        r.poetRows = listPoets(gbk::trim(boxText));
    }
    return r;
}

const PoemLibrary& embeddedPoems() {
    static const PoemLibrary library(LANGHE_EMBEDDED(poet_list_gbk),
                                     LANGHE_EMBEDDED(poem_corpus_gbk));
    return library;
}

std::string poemDisplayText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    for (;;) {
        const std::size_t hit = gbk::find(text, kPeriod, start);
        out.append(text.substr(start, hit == std::string_view::npos ? hit : hit - start));
        if (hit == std::string_view::npos) break;
        out.append(kLineEnd);
        start = hit + kPeriod.size();
    }
    return out;
}

std::vector<std::string> poemCharacters(std::string_view text) {
    std::vector<std::string> out;
    bool onlySpaces = true;
    for (const std::string_view c : gbk::characters(text)) {
        if (c == kComma || c == kPeriod) continue;
        onlySpaces = onlySpaces && c == " ";
        out.emplace_back(c);
    }
    if (onlySpaces) out.clear();
    return out;
}

BoxRect charBoxRect(int i, int frameLeft) {
    const int c = (i - 1) % kCharBoxesPerRow;
    const int r = (i - 1) / kCharBoxesPerRow;
    return {frameLeft + 40 * c, 10 + 20 * r, 38, 20};
}

bool passesPoemTest(std::string_view given, const std::vector<std::string>& ticked, bool precise) {
    auto isTicked = [&](std::string_view c) {
        return std::find(ticked.begin(), ticked.end(), c) != ticked.end();
    };
    if (!precise) {
        for (const std::string& c : ticked)
            if (gbk::contains(given, c)) return true;
        return false;
    }
    const std::string_view first = given.substr(0, 2);
    const std::string_view second =
        given.size() > 2 ? given.substr(given.size() - 2) : std::string_view();
    if (first.empty()) return false;
    return isTicked(first) && (second.empty() || isTicked(second));
}

std::string pickPoemNames(const BirthInput& saved, const NameLists& lists, int limit,
                          const std::vector<std::string>& ticked, bool precise,
                          const RunControl& control) {
    if (saved.sex <= 0 || saved.nameLength <= 0) return {};
    auto rng = control.seed ? std::mt19937_64(*control.seed) : clockSeededGenerator();
    const std::vector<std::string_view> names =
        shuffledEntries(listFor(lists, saved.sex, saved.nameLength), rng);
    std::string kept;
    int count = 0;
    detail::ProgressBar bar(control.progress, limit);
    for (const std::string_view name : names) {
        if (control.stop.stop_requested()) break;
        // As in pickNames: never a name that sounds like a listed word with
        // the surname, nor one outside the standard table.
        if (passesPoemTest(name, ticked, precise) && names::acceptableGivenName(saved.surname, name)) {
            if (count++) kept += '|';
            kept += name;
        }
        bar.at(count);
        if (count >= limit) break;
    }
    return kept;
}

}  // namespace langhe::naming
