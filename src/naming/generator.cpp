#include "naming/generator.h"

#include <atomic>
#include <chrono>
#include <utility>

#include "chars/gbk.h"
#include "chars/lookup.h"
#include "chars/messages.h"
#include "eval/score.h"
#include "names/name_checks.h"
#include "naming/progress_bar.h"
#include "store/settings.h"

namespace langhe::naming {
namespace {

constexpr std::string_view kPoints = "\xB7\xD6";  // 分

std::string elementOfChar(std::string_view c) {
    return std::string(ElementOf(c));
}

}  // namespace

const std::string& listFor(const NameLists& lists, int sex, int nameLength) {
    if (nameLength == 1) return sex == 1 ? lists.boyOneChar : lists.girlOneChar;
    return sex == 1 ? lists.boyTwoChar : lists.girlTwoChar;
}

const CharLookups& defaultLookups() {
    static const CharLookups lookups{&ModernStrokeCount, &ElementOf, &PinyinOf, &NameScore};
    return lookups;
}

std::mt19937_64 clockSeededGenerator() {
    static std::atomic<std::uint64_t> calls{0};
    const auto now =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const std::uint64_t call = calls.fetch_add(1);
    // seed_seq keeps 32 bits of each value.
    std::seed_seq seq{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32),
                      static_cast<std::uint32_t>(call)};
    return std::mt19937_64(seq);
}

std::vector<std::string_view> shuffledEntries(std::string_view list, std::mt19937_64& rng) {
    std::vector<std::string_view> pool = gbk::split(list, "|", false);
    // Drawing a uniform position among the entries not yet taken, one by one.
    for (std::size_t taken = 0; taken + 1 < pool.size(); ++taken) {
        std::uniform_int_distribution<std::size_t> pick(taken, pool.size() - 1);
        std::swap(pool[taken], pool[pick(rng)]);
    }
    return pool;
}

namespace {
std::string joinShuffled(std::string_view list, std::mt19937_64& rng) {
    std::string out;
    out.reserve(list.size() + 1);
    for (const std::string_view e : shuffledEntries(list, rng)) {
        out += e;
        out += '|';
    }
    return out;
}
}  // namespace

std::string shuffleNames(std::string_view list) {
    auto rng = clockSeededGenerator();
    return joinShuffled(list, rng);
}

std::string shuffleNames(std::string_view list, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    return joinShuffled(list, rng);
}

std::string_view givenNameChar(std::string_view given, int k) {
    const gbk::NamePart part = gbk::namePart(gbk::trim(given));
    if (part.count == 0 || part.first.empty()) return {};
    if (k == 1) return part.first;
    if (k == 2 && part.count == 2) return part.second;
    return {};
}

bool matchesPinyin(std::string_view given, std::string_view p2, std::string_view p3,
                   const CharLookups& lookups) {
    p2 = gbk::trim(p2);
    p3 = gbk::trim(p3);
    if (p2.empty() && p3.empty()) return true;
    if (gbk::trim(given).empty()) return false;
    auto same = [&](int k, std::string_view want) {
        const std::string reading = lookups.pinyin(givenNameChar(given, k));
        return gbk::trim(reading) == want;
    };
    return (p2.empty() || same(1, p2)) && (p3.empty() || same(2, p3));
}

bool matchesStrokeRange(std::string_view given, int lo, int hi, const CharLookups& lookups) {
    const bool hasLo = lo > 0, hasHi = hi > 0;
    if (!hasLo && !hasHi) return true;
    const gbk::NamePart part = gbk::namePart(given);
    if (given.empty() || part.count == 0) return false;
    auto within = [&](std::string_view c) {
        const int n = lookups.modernStrokes(c);
        return (!hasLo || n >= lo) && (!hasHi || n <= hi);
    };
    return within(part.first) && (part.count == 1 || within(part.second));
}

bool matchesElements(std::string_view given, std::string_view e2, std::string_view e3,
                     const CharLookups& lookups) {
    auto holds = [&](std::string_view allowed, int k) {
        return allowed.empty() || gbk::contains(allowed, lookups.element(givenNameChar(given, k)));
    };
    return holds(e2, 1) && holds(e3, 2);
}

bool matchesFixedChar(std::string_view given, std::string_view f2, std::string_view f3) {
    f2 = gbk::trim(f2);
    f3 = gbk::trim(f3);
    if (f2.empty() && f3.empty()) return true;
    if (gbk::trim(given).empty()) return false;
    return (f2.empty() || givenNameChar(given, 1) == f2) &&
           (f3.empty() || givenNameChar(given, 2) == f3);
}

bool passesFilter(std::string_view given, const NameFilter& f, const CharLookups& lookups) {
    return matchesPinyin(given, f.secondPinyin, f.thirdPinyin, lookups) &&
           matchesStrokeRange(given, f.minStrokes, f.maxStrokes, lookups) &&
           matchesElements(given, f.secondElements, f.thirdElements, lookups) &&
           matchesFixedChar(given, f.secondFixed, f.thirdFixed);
}

namespace {

// The sex's tier when the run reaches it (a two-character run that fixes a
// character), else nothing.
std::string_view reachedTier(const NameLists& lists, int sex, int nameLength,
                             const NameFilter& filter) {
    if (nameLength == 1 || (filter.secondFixed.empty() && filter.thirdFixed.empty())) return {};
    return sex == 1 ? lists.boyTwoCharTier : lists.girlTwoCharTier;
}

}  // namespace

std::string drawListFor(const NameLists& lists, int sex, int nameLength, const NameFilter& filter) {
    std::string list = listFor(lists, sex, nameLength);
    if (const std::string_view tier = reachedTier(lists, sex, nameLength, filter); !tier.empty())
        list.append("|").append(tier);
    return list;
}

std::string pickNames(const PickRequest& req, const NameLists& lists, const RunControl& control,
                      const CharLookups& lookups) {
    if (req.sex <= 0 || req.nameLength <= 0) return {};
    auto rng = control.seed ? std::mt19937_64(*control.seed) : clockSeededGenerator();
    // Copy the list only when the tier joins it: most runs draw from it alone.
    std::string joined;
    std::string_view list = listFor(lists, req.sex, req.nameLength);
    if (!reachedTier(lists, req.sex, req.nameLength, req.filter).empty()) {
        joined = drawListFor(lists, req.sex, req.nameLength, req.filter);
        list = joined;
    }
    const std::vector<std::string_view> names = shuffledEntries(list, rng);
    std::string kept;
    int count = 0;
    {
        detail::ProgressBar bar(control.progress, req.limit);
        for (const std::string_view name : names) {
            if (control.stop.stop_requested()) break;
            // Never offer a name outside the standard table or one that
            // sounds like an unpleasant word with this surname.
            if (passesFilter(name, req.filter, lookups) &&
                (!req.chart || suitsChart(name, *req.chart, lookups.element)) &&
                names::acceptableGivenName(req.surname, name) &&
                (!req.highScore || lookups.score(req.surname, name) >= kHighScore)) {
                if (count++) kept += '|';
                kept += name;
            }
            bar.at(count);
            if (count >= req.limit) break;
        }
    }
    return kept;
}

int generationLimit() {
    return settingToInt(message("naming.generation_limit"));
}

std::vector<std::vector<std::string>> resultGrid(std::string_view surname,
                                                 const std::vector<std::string>& names) {
    const std::size_t rows = (names.size() + kGridColumns - 1) / kGridColumns;
    std::vector<std::vector<std::string>> grid(rows, std::vector<std::string>(kGridColumns));
    for (std::size_t k = 0; k < names.size(); ++k)
        grid[k / kGridColumns][k % kGridColumns] = std::string(surname) + names[k];
    return grid;
}

std::pair<std::string_view, std::string_view> splitFullName(std::string_view fullName,
                                                            std::string_view surname) {
    surname = gbk::trim(surname);
    std::size_t cut = fullName.empty() ? 0 : gbk::charLength(fullName, 0);
    if (!surname.empty() && fullName.size() > surname.size() && fullName.starts_with(surname)) {
        // Only where a character of the full name ends.
        std::size_t at = 0;
        while (at < surname.size()) at += gbk::charLength(fullName, at);
        if (at == surname.size()) cut = at;
    }
    return {fullName.substr(0, cut), fullName.substr(cut)};
}

bool nameCardFor(std::string_view cellText, NameCard& card, std::string_view runSurname) {
    const std::string_view name = gbk::trim(cellText);
    if (name.empty() || name.size() >= 9) return false;
    const auto [surname, given] = splitFullName(name, runSurname);
    card = NameCard{};
    card.fullName = std::string(name);
    card.surname = std::string(surname);
    card.given = std::string(given);
    card.score = NameScore(surname, given);
    card.scoreText = std::to_string(card.score) + std::string(kPoints);
    card.pinyin = PinyinOf(name);
    card.traditional = TraditionalForm(name);
    const gbk::NamePart part = gbk::namePart(given);
    if (part.count > 0) {
        for (const std::string_view c : gbk::characters(surname)) {
            if (!card.elements.empty()) card.elements += ',';
            card.elements += elementOfChar(c);
        }
        for (const std::string_view c : {part.first, part.second})
            if (!c.empty()) card.elements += "," + elementOfChar(c);
    }
    card.warnings = names::nameWarnings(surname, given);
    return true;
}

std::vector<std::string> splitNames(std::string_view joined) {
    std::vector<std::string> out;
    for (const std::string_view e : gbk::split(joined, "|", false)) out.emplace_back(e);
    return out;
}

}  // namespace langhe::naming
