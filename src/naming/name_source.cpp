#include "naming/name_source.h"

#include <algorithm>

#include "chars/gbk.h"
#include "online/name_database.h"

namespace langhe::naming {
namespace {

constexpr std::string_view kSep = "/";

// A two-byte character outside the GBK symbol rows (lead bytes A1-A9).
bool isWordChar(std::string_view c) {
    if (c.size() != 2) return false;
    const auto lead = static_cast<unsigned char>(c[0]);
    return lead < 0xA1 || lead > 0xA9;
}

}  // namespace

std::vector<std::string_view> poemClauses(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0, pos = 0;
    auto close = [&](std::size_t end) {
        if (end > start) out.push_back(text.substr(start, end - start));
    };
    while (pos < text.size()) {
        const std::size_t n = gbk::charLength(text, pos);
        if (!isWordChar(text.substr(pos, n))) {
            close(pos);
            start = pos + n;
        }
        pos += n;
    }
    close(pos);
    return out;
}

PoemSourceFinder::PoemSourceFinder(SourceFame fame) : fame_(std::move(fame)) {}

void PoemSourceFinder::want(std::string_view given) {
    const auto chars = gbk::characters(given);
    if (chars.empty() || chars.size() > 2) return;
    for (const std::string_view c : chars)
        if (!isWordChar(c)) return;
    wanted_.try_emplace(std::string(given));
    for (const std::string_view c : chars) chars_.emplace(c);
}

namespace {

bool holdsAny(std::string_view text, const std::vector<std::string>& words) {
    for (const std::string& w : words)
        if (gbk::find(text, w) != std::string_view::npos) return true;
    return false;
}

std::size_t countOf(std::string_view text, std::string_view mark) {
    std::size_t n = 0;
    for (std::size_t at = gbk::find(text, mark); at != std::string_view::npos;
         at = gbk::find(text, mark, at + mark.size()))
        ++n;
    return n;
}

constexpr std::string_view kOpenTitle = "\xA1\xB6", kCloseTitle = "\xA1\xB7";  // 《 》
constexpr std::string_view kOpenParen = "\xA3\xA8", kCloseParen = "\xA3\xA9";  // （ ）
constexpr std::size_t kMaxTitleChars = 40;

// Byte ranges of the text inside （） (notes, prefaces, editors' remarks).
std::vector<std::pair<std::size_t, std::size_t>> noteRanges(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t open = gbk::find(text, kOpenParen); open != std::string_view::npos;) {
        const std::size_t close = gbk::find(text, kCloseParen, open);
        out.emplace_back(open, close == std::string_view::npos ? text.size() : close);
        if (close == std::string_view::npos) break;
        open = gbk::find(text, kOpenParen, close);
    }
    return out;
}

}  // namespace

bool fitSourcePoem(const SourceFame& fame, std::string_view title, std::string_view text) {
    if (gbk::characters(title).size() > kMaxTitleChars) return false;
    if (countOf(title, kOpenTitle) != countOf(title, kCloseTitle) ||
        countOf(title, kOpenParen) != countOf(title, kCloseParen))
        return false;
    return !holdsAny(title, fame.titleWords) && !holdsAny(title, fame.poemWords) &&
           !holdsAny(text, fame.poemWords);
}

bool fitSourceClause(const SourceFame& fame, std::string_view clause) {
    // 卷 followed by a numeral is a volume number of an editor's note.
    static const std::string_view numerals =
        "\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9\xC6\xDF\xB0\xCB\xBE\xC5"
        "\xCA\xAE\xA9\x96\xC1\xE3\xB0\xD9";      // 一二三四五六七八九十〇零百
    const std::string_view volume = "\xBE\xED";  // 卷
    for (std::size_t at = gbk::find(clause, volume); at != std::string_view::npos;
         at = gbk::find(clause, volume, at + 2)) {
        if (at + 4 > clause.size()) break;
        const std::string_view next = clause.substr(at + 2, 2);
        for (std::size_t i = 0; i + 1 < numerals.size(); i += 2)
            if (numerals.substr(i, 2) == next) return false;
    }
    return !holdsAny(clause, fame.clauseWords);
}

void PoemSourceFinder::scan(std::string_view title, std::string_view poet, std::string_view text) {
    const std::uint64_t index = poems_++;
    const std::vector<std::string_view> clauses = poemClauses(text);
    if (clauses.empty()) return;
    const bool fitPoem = fitSourcePoem(fame_, title, text);
    const auto notes = noteRanges(text);
    const bool famousPoem = fame_.poems.count(std::string(poet) + "|" + std::string(clauses[0]));
    const bool famousPoet = fame_.poets.count(std::string(poet));
    const std::uint64_t base =
        (std::uint64_t(famousPoem ? 0 : 1) << 62) | (std::uint64_t(famousPoet ? 0 : 1) << 61);

    std::string key;
    std::vector<std::size_t> at;  // byte offsets of wanted characters in the clause
    for (const std::string_view clause : clauses) {
        const std::uint64_t length = std::min<std::uint64_t>(clause.size() / 2, 4095);
        const std::uint64_t rank = base | (length << 40) | index;
        const std::size_t offset = static_cast<std::size_t>(clause.data() - text.data());
        bool fit = fitPoem && fitSourceClause(fame_, clause);
        for (const auto& [from, to] : notes) fit = fit && !(offset > from && offset < to);
        auto offer = [&](const std::string& name, int gap) {
            const auto it = wanted_.find(name);
            if (it == wanted_.end()) return;
            Found& f = it->second;
            if (gap >= 0 && (f.gap < 0 || gap < f.gap)) f.gap = gap;
            if (!fit || rank >= f.rank) return;
            f.rank = rank;
            f.source = {std::string(title), std::string(poet), std::string(clause)};
        };
        at.clear();
        for (std::size_t p = 0; p + 1 < clause.size(); p += 2)
            if (chars_.count(std::string(clause.substr(p, 2)))) at.push_back(p);
        for (std::size_t i = 0; i < at.size(); ++i) {
            offer(std::string(clause.substr(at[i], 2)), -1);
            for (std::size_t j = i + 1; j < at.size(); ++j) {
                key.assign(clause.substr(at[i], 2)).append(clause.substr(at[j], 2));
                offer(key, static_cast<int>((at[j] - at[i]) / 2 - 1));
            }
        }
    }
}

std::optional<PoemSource> PoemSourceFinder::best(std::string_view given) const {
    const auto it = wanted_.find(std::string(given));
    if (it == wanted_.end() || it->second.rank == UINT64_MAX) return std::nullopt;
    return it->second.source;
}

int PoemSourceFinder::closestGap(std::string_view given) const {
    const auto it = wanted_.find(std::string(given));
    return it == wanted_.end() ? -1 : it->second.gap;
}

std::string sourceEntry(std::string_view given, const PoemSource& s) {
    std::string out(given);
    out.append("=").append(s.title).append(kSep).append(s.poet).append(kSep).append(s.line);
    return out;
}

std::optional<PoemSource> parseSource(std::string_view value) {
    const auto parts = gbk::split(value, kSep, true);
    if (parts.size() != 3 || parts[2].empty()) return std::nullopt;
    return PoemSource{std::string(parts[0]), std::string(parts[1]), std::string(parts[2])};
}

std::optional<PoemSource> sourceOf(std::string_view given) {
    return parseSource(nameSourceText(given));
}

std::string sourceCaption(const std::optional<PoemSource>& s) {
    if (!s) return {};
    // ——, 《 and 》 in GBK.
    return s->line + "\xA1\xAA\xA1\xAA" + s->poet + "\xA1\xB6" + s->title + "\xA1\xB7";
}

NameSources::NameSources(std::string_view entries) {
    for (const std::string_view entry : gbk::split(entries, "|", false)) {
        const std::size_t eq = gbk::find(entry, "=");
        if (eq == std::string_view::npos || eq == 0) continue;
        if (auto source = parseSource(entry.substr(eq + 1)))
            sources_.emplace(std::string(entry.substr(0, eq)), std::move(*source));
    }
}

std::optional<PoemSource> NameSources::of(std::string_view given) const {
    const auto it = sources_.find(std::string(gbk::trim(given)));
    if (it == sources_.end()) return std::nullopt;
    return it->second;
}

}  // namespace langhe::naming
