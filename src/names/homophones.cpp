#include "names/homophones.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "chars/embedded.h"
#include "chars/gbk.h"

LANGHE_DECLARE_EMBEDDED(toned_readings_gbk)
LANGHE_DECLARE_EMBEDDED(homophones_gbk)

namespace langhe::names {
namespace {

constexpr std::string_view kWarning =
    "\xD0\xB3\xD2\xF4\xCC\xE1\xD0\xD1\xA3\xBA"  // 谐音提醒：
    "\xCC\xFD\xC6\xF0\xC0\xB4\xCF\xF1";         // 听起来像
constexpr std::string_view kOpenQuote = "\xA1\xB0", kCloseQuote = "\xA1\xB1";
constexpr std::string_view kListSeparator = "\xA1\xA2";  // 、

// Entries are at most this many syllables long (a full name has at most four
// characters, and a match needs two).
constexpr std::size_t kMaxSyllables = 4;

struct Sound {
    std::uint16_t syllable = 0;  // 0: no reading
    std::uint8_t tone = 0;       // 1-5
};

struct Entry {
    std::string_view word;
    std::vector<Sound> sounds;
    bool toneExact = false;
};

struct Tables {
    std::vector<std::string_view> syllables{""};  // id -> toneless text
    std::array<Sound, 65536> sounds{};            // per double-byte code
    std::vector<Entry> entries;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byKey;
    // Whether some entry opens with this pair of syllables (first * count +
    // second): most runs of a name are ruled out here, before any hashing.
    std::vector<bool> openings;

    std::uint16_t syllableId(std::string_view s,
                             std::unordered_map<std::string_view, std::uint16_t>& ids) {
        const auto [it, added] = ids.emplace(s, static_cast<std::uint16_t>(syllables.size()));
        if (added) syllables.push_back(s);
        return it->second;
    }
};

// A run of toneless syllables as one number: 16 bits per syllable.
std::uint64_t keyOf(const Sound* sounds, std::size_t n) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < n; ++i) key = key << 16 | sounds[i].syllable;
    return key;
}

unsigned codeOf(std::string_view c) {
    return static_cast<unsigned char>(c[0]) << 8 | static_cast<unsigned char>(c[1]);
}

// "zhang1" -> ("zhang", 1); tone 0 when the last byte is not a digit 1-5.
std::pair<std::string_view, int> splitTone(std::string_view s) {
    if (s.empty() || s.back() < '1' || s.back() > '5') return {s, 0};
    return {s.substr(0, s.size() - 1), s.back() - '0'};
}

const Tables& tables() {
    static const Tables* t = [] {
        auto* out = new Tables;
        std::unordered_map<std::string_view, std::uint16_t> ids;
        // Entries: GBK character, letters, tone digit, comma.
        for (const std::string_view e :
             gbk::split(LANGHE_EMBEDDED(toned_readings_gbk), ",", false)) {
            if (e.size() < 4 || !gbk::isLeadByte(e[0])) continue;
            const auto [letters, tone] = splitTone(e.substr(2));
            if (tone == 0) continue;
            out->sounds[codeOf(e)] = {out->syllableId(letters, ids),
                                      static_cast<std::uint8_t>(tone)};
        }
        // Lines: word|syllables|any or tone.
        for (const std::string_view line :
             gbk::split(LANGHE_EMBEDDED(homophones_gbk), "\r\n", false)) {
            const auto fields = gbk::split(line, "|", true);
            if (fields.size() != 3) continue;
            Entry entry{fields[0], {}, fields[2] == "tone"};
            for (const std::string_view s : gbk::split(fields[1], " ", false)) {
                const auto [letters, tone] = splitTone(s);
                entry.sounds.push_back(
                    {out->syllableId(letters, ids), static_cast<std::uint8_t>(tone)});
            }
            if (entry.sounds.size() < 2 || entry.sounds.size() > kMaxSyllables) continue;
            out->byKey[keyOf(entry.sounds.data(), entry.sounds.size())].push_back(
                static_cast<std::uint32_t>(out->entries.size()));
            out->entries.push_back(std::move(entry));
        }
        const std::size_t count = out->syllables.size();
        out->openings.assign(count * count, false);
        for (const Entry& e : out->entries)
            out->openings[e.sounds[0].syllable * count + e.sounds[1].syllable] = true;
        return out;
    }();
    return *t;
}

Sound soundOf(const Tables& t, std::string_view c) {
    return c.size() == 2 && gbk::isLeadByte(c[0]) ? t.sounds[codeOf(c)] : Sound{};
}

bool tonesMatch(const Entry& e, const Sound* name) {
    if (!e.toneExact) return true;
    for (std::size_t i = 0; i < e.sounds.size(); ++i)
        if (e.sounds[i].tone != 5 && e.sounds[i].tone != name[i].tone) return false;
    return true;
}

// Calls f(c) for each character of the trimmed text (one or two bytes),
// without allocating; false from f stops the walk and is returned.
template <typename F>
bool eachChar(std::string_view text, F f) {
    const std::string_view t = gbk::trim(text);
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t n = gbk::charLength(t, i);
        if (!f(t.substr(i, n))) return false;
        i += n;
    }
    return true;
}

// Calls found(entry) for every match, in the order of the runs; stops when
// found returns false. Runs on every generated name, so it allocates nothing.
template <typename Found>
void forEachMatch(std::string_view surname, std::string_view given, Found found) {
    const Tables& t = tables();
    std::array<Sound, 8> sounds{};
    std::size_t n = 0;
    const auto add = [&](std::string_view c) {
        if (n == sounds.size()) return false;  // not a name
        sounds[n++] = soundOf(t, c);
        return true;
    };
    if (!eachChar(surname, add)) return;
    const std::size_t surnameChars = n;
    if (!eachChar(given, add)) return;
    const std::size_t count = t.syllables.size();
    for (std::size_t start = 0; start + 1 < n; ++start) {
        if (sounds[start].syllable == 0 || sounds[start + 1].syllable == 0) continue;
        if (!t.openings[sounds[start].syllable * count + sounds[start + 1].syllable]) continue;
        for (std::size_t len = 2; len <= kMaxSyllables && start + len <= n; ++len) {
            if (sounds[start + len - 1].syllable == 0) break;
            if (start + len <= surnameChars) continue;  // the surname alone
            const auto it = t.byKey.find(keyOf(&sounds[start], len));
            if (it == t.byKey.end()) continue;
            for (const std::uint32_t i : it->second)
                if (tonesMatch(t.entries[i], &sounds[start]) && !found(t.entries[i], start, len))
                    return;
        }
    }
}

}  // namespace

std::vector<std::string> homophonesOf(std::string_view surname, std::string_view given) {
    struct Match {
        std::string_view word;
        std::size_t start, len;
    };
    std::vector<Match> matches;
    forEachMatch(surname, given, [&](const Entry& e, std::size_t start, std::size_t len) {
        matches.push_back({e.word, start, len});
        return true;
    });
    // A word inside a longer match says nothing more (肚子 in 肚子疼).
    std::vector<std::string> words;
    for (const Match& m : matches) {
        bool inside = false;
        for (const Match& o : matches)
            inside = inside ||
                     (o.len > m.len && o.start <= m.start && m.start + m.len <= o.start + o.len);
        if (!inside && std::find(words.begin(), words.end(), m.word) == words.end())
            words.emplace_back(m.word);
    }
    return words;
}

bool hasHomophone(std::string_view surname, std::string_view given) {
    bool any = false;
    forEachMatch(surname, given, [&](const Entry&, std::size_t, std::size_t) {
        any = true;
        return false;
    });
    return any;
}

std::string quotedList(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += kListSeparator;
        out.append(kOpenQuote).append(items[i]).append(kCloseQuote);
    }
    return out;
}

std::string homophoneWarning(std::string_view surname, std::string_view given) {
    const std::vector<std::string> words = homophonesOf(surname, given);
    if (words.empty()) return {};
    return std::string(kWarning) + quotedList(words);
}

int toneOf(std::string_view c) {
    return soundOf(tables(), c).tone;
}

std::string tonedPinyin(std::string_view text) {
    const Tables& t = tables();
    std::string out;
    bool first = true;
    for (const std::string_view c : gbk::characters(text)) {
        if (!first) out += ' ';
        first = false;
        const Sound s = soundOf(t, c);
        if (s.syllable != 0) out.append(t.syllables[s.syllable]).push_back(char('0' + s.tone));
    }
    return out;
}

}  // namespace langhe::names
