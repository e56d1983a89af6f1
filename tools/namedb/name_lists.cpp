#include "name_lists.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "chars/lookup.h"
#include "names/name_checks.h"
#include "naming/generator.h"
#include "naming/name_source.h"
#include "naming/poems.h"
#include "platform/gbk_convert.h"

namespace langhe::namedb {
namespace {

// Nickname shapes: each label of nicknames.txt expands a character into the
// nicknames of its templates ("A" stands for the character).
const std::pair<const char*, std::vector<const char*>> kNicknameShapes[] = {
    {"全", {"AA", "小A", "A儿", "小AA"}},
    {"AA", {"AA"}},
    {"小A", {"小A"}},
    {"A儿", {"A儿"}},
    {"小AA", {"小AA"}},
    {"阿A", {"阿A"}},
    {"A宝", {"A宝"}},
    {"大A", {"大A"}},
};

std::string expand(const std::string& pattern, const std::string& ch) {
    std::string out;
    for (char c : pattern) {
        if (c == 'A')
            out += ch;
        else
            out += c;
    }
    return out;
}

// The reading of one UTF-8 character from the program's own tables.
std::string readingOf(const std::string& ch) {
    return platform::gbkToUtf8(PinyinOf(platform::utf8ToGbk(ch)));
}

// A character the program cannot count or classify must not be in a name.
bool covered(const std::string& ch) {
    const std::string g = platform::utf8ToGbk(ch);
    return g.size() == 2 && StrokeCount(g) > 0 && ModernStrokeCount(g) > 0 &&
           ElementOf(g) != platform::utf8ToGbk("空");
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Lines without comments ('#' to the end) and without blank lines.
std::vector<std::string> contentLines(const std::string& path, std::vector<std::string>& errors,
                                      bool optional = false) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    if (!in) {
        if (!optional) errors.push_back("cannot read " + path);
        return lines;
    }
    for (std::string line; std::getline(in, line);) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

// The UTF-8 characters of a word.
std::vector<std::string> utf8Chars(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string joinGbk(const std::vector<std::string>& utf8Items) {
    std::string out;
    for (const std::string& item : utf8Items) {
        if (!out.empty()) out += "|";
        out += platform::utf8ToGbk(item);
    }
    return out;
}

bool knownSex(const std::string& sex) {
    return sex == "男" || sex == "女" || sex == "偏男" || sex == "偏女" || sex == "中";
}

// Whether a character of chars.txt may stand in two-character names of sex
// (男 or 女): its own sex, its lean, or no lean.
bool pairsWith(const NameChar& c, const std::string& sex) {
    return c.sex == sex || c.sex == "偏" + sex || c.sex == "中";
}

// Texts of the database must not hold its separators.
bool plainText(const std::string& s) {
    return s.find_first_of("[]|=") == std::string::npos;
}

// Keeps the first occurrence of each item.
void pushUnique(std::vector<std::string>& list, std::set<std::string>& seen, const std::string& s) {
    if (seen.insert(s).second) list.push_back(s);
}

// A file of "男: names" and "女: names" lines.
void readSexedNames(const std::string& folder, const std::string& file,
                    std::vector<std::string>& boys, std::vector<std::string>& girls,
                    std::vector<std::string>& errors) {
    for (const std::string& line : contentLines(folder + "/" + file, errors)) {
        auto w = words(line);
        if (w.empty() || (w[0] != "男:" && w[0] != "女:")) {
            errors.push_back(file + ": a line starts with 男: or 女:: " + line);
            continue;
        }
        auto& list = w[0] == "男:" ? boys : girls;
        list.insert(list.end(), w.begin() + 1, w.end());
    }
}

}  // namespace

std::pair<std::string, std::string> splitSyllable(const std::string& syllable) {
    static const char* const initials[] = {"zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l",
                                           "g",  "k",  "h",  "j", "q", "x", "r", "z", "c", "s"};
    for (const char* i : initials) {
        const std::string ini(i);
        if (syllable.size() > ini.size() && syllable.compare(0, ini.size(), ini) == 0)
            return {ini, syllable.substr(ini.size())};
    }
    return {"", syllable};
}

Sources readSources(const std::string& folder, std::vector<std::string>& errors) {
    Sources s;
    const auto version = contentLines(folder + "/version.txt", errors);
    if (version.size() == 1)
        s.version = words(version[0]).at(0);
    else
        errors.push_back("version.txt must hold one line");

    for (const std::string& line : contentLines(folder + "/chars.txt", errors)) {
        const auto w = words(line);
        NameChar c;
        if (w.size() >= 4) {
            c.ch = w[0];
            c.pinyin = readingOf(w[0]);
            c.sex = w[1];
            c.first = w[2].find("首") != std::string::npos;
            c.second = w[2].find("尾") != std::string::npos;
            c.single = w[2].find("双") == std::string::npos;
            for (std::size_t i = 3; i < w.size(); ++i) c.meaning += (i > 3 ? " " : "") + w[i];
        }
        if (w.size() < 4 || utf8Chars(c.ch).size() != 1 ||
            (!c.first && !c.second && w[2] != "单" && w[2] != "双") || !knownSex(c.sex))
            errors.push_back("chars.txt: bad line: " + line);
        else
            s.chars.push_back(c);
    }

    for (const std::string& line : contentLines(folder + "/tones.txt", errors)) {
        const auto w = words(line);
        if (w.size() < 2 || utf8Chars(w[0]).size() != 1 || w[1].size() != 1 || w[1][0] < '1' ||
            w[1][0] > '4' || !s.tones.emplace(w[0], w[1][0] - '0').second)
            errors.push_back("tones.txt: bad line: " + line);
    }
    for (NameChar& c : s.chars)
        if (const auto it = s.tones.find(c.ch); it != s.tones.end()) c.tone = it->second;

    for (const std::string& line : contentLines(folder + "/meanings.txt", errors)) {
        const auto w = words(line);
        if (w.size() != 2)
            errors.push_back("meanings.txt: a name and its meaning: " + line);
        else
            s.nameMeanings.emplace_back(w[0], w[1]);
    }

    readSexedNames(folder, "real-names.txt", s.boyNames, s.girlNames, errors);
    readSexedNames(folder, "pairs.txt", s.boyPairs, s.girlPairs, errors);
    readSexedNames(folder, "generation-pairs.txt", s.boyTier, s.girlTier, errors);
    for (const std::string& line : contentLines(folder + "/generation-chars.txt", errors, true)) {
        const auto w = words(line);
        if (w.size() < 3 || utf8Chars(w[0]).size() != 1)
            errors.push_back("generation-chars.txt: a line is a character, a count and a fit: " +
                             line);
        else
            s.generationChars.insert(w[0]);
    }

    for (const std::string& line : contentLines(folder + "/avoid.txt", errors)) {
        auto w = words(line);
        if (w.size() >= 2 && w[0] == "字:") {
            s.avoidChars.insert(s.avoidChars.end(), w.begin() + 1, w.end());
        } else if (w.size() >= 2 && w[0] == "名:") {
            s.avoidNames.insert(s.avoidNames.end(), w.begin() + 1, w.end());
        } else if (w.size() >= 2 && w[0] == "音:") {
            for (std::size_t i = 1; i < w.size(); ++i) {
                const auto dash = w[i].find('-');
                if (dash == std::string::npos)
                    errors.push_back("avoid.txt: sound pairs are written a-b: " + w[i]);
                else
                    s.avoidSounds.emplace_back(w[i].substr(0, dash), w[i].substr(dash + 1));
            }
        } else {
            errors.push_back("avoid.txt: bad line: " + line);
        }
    }

    for (const std::string& line : contentLines(folder + "/sources.txt", errors)) {
        std::vector<std::string> f;
        for (std::size_t start = 0;;) {
            const auto tab = line.find('\t', start);
            f.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (f.size() != 4 || utf8Chars(f[0]).size() != 2 || f[3].empty() ||
            !s.moreSources.emplace(f[0], Sources::Poem{f[1], f[2], f[3]}).second)
            errors.push_back("sources.txt: a line is name, title, poet and clause: " + line);
    }
    for (const std::string& line : contentLines(folder + "/popular.txt", errors)) {
        auto w = words(line);
        if (w.size() < 3 || (w[1] != "男:" && w[1] != "女:")) {
            errors.push_back("popular.txt: a line is a year, 男: or 女:, and names: " + line);
            continue;
        }
        auto& list = w[1] == "男:" ? s.popularBoys : s.popularGirls;
        list.insert(list.end(), w.begin() + 2, w.end());
    }
    for (const std::string& line : contentLines(folder + "/source-avoid.txt", errors)) {
        auto w = words(line);
        auto* list = w.empty()       ? nullptr
                     : w[0] == "诗:" ? &s.unfitPoemWords
                     : w[0] == "题:" ? &s.unfitTitleWords
                     : w[0] == "句:" ? &s.unfitClauseWords
                                     : nullptr;
        if (!list)
            errors.push_back("source-avoid.txt: a line starts with 诗:, 题: or 句:: " + line);
        else
            list->insert(list->end(), w.begin() + 1, w.end());
    }
    for (const std::string& line : contentLines(folder + "/famous-poets.txt", errors))
        for (const std::string& poet : words(line)) s.famousPoets.push_back(poet);
    for (const std::string& line : contentLines(folder + "/famous-poems.txt", errors)) {
        if (line.find('|') == std::string::npos)
            errors.push_back("famous-poems.txt: a line is poet|first clause: " + line);
        else
            s.famousPoems.push_back(line);
    }

    for (const std::string& line : contentLines(folder + "/nicknames.txt", errors)) {
        auto w = words(line);
        if (w.empty()) continue;
        bool known = false;
        for (const auto& [label, patterns] : kNicknameShapes) {
            if (w[0] == std::string(label) + ":") {
                s.nicknameShapes.emplace_back(label,
                                              std::vector<std::string>(w.begin() + 1, w.end()));
                known = true;
            }
        }
        if (w[0] == "名:") {
            s.nicknames.insert(s.nicknames.end(), w.begin() + 1, w.end());
            known = true;
        }
        if (!known) errors.push_back("nicknames.txt: bad line: " + line);
    }
    return s;
}

Built buildLists(const Sources& s, std::vector<std::string>& errors) {
    const std::set<std::string> avoidChars(s.avoidChars.begin(), s.avoidChars.end());
    const std::set<std::string> avoidNames(s.avoidNames.begin(), s.avoidNames.end());
    std::set<std::pair<std::string, std::string>> avoidSounds;
    for (const auto& [a, b] : s.avoidSounds) {
        avoidSounds.emplace(a, b);
    }
    std::set<std::string> seenChars;
    for (const NameChar& c : s.chars) {
        if (avoidChars.count(c.ch)) errors.push_back("chars.txt: avoided character " + c.ch);
        if (!seenChars.insert(c.ch).second) errors.push_back("chars.txt: listed twice: " + c.ch);
        if (c.pinyin.empty()) errors.push_back("chars.txt: no reading for " + c.ch);
        if (c.tone == 0) errors.push_back("tones.txt: no tone for " + c.ch);
        if (!plainText(c.meaning)) errors.push_back("chars.txt: [ ] | = in a meaning: " + c.ch);
    }

    Built out;
    out.db.version = platform::utf8ToGbk(s.version);
    out.db.format = std::to_string(kNameDatabaseFormat);

    // Every name first, with how it came: hand-listed, reviewed and popular
    // names are kept as they are; a combined pair needs a clause of the poem
    // library.
    struct Lists {
        std::vector<std::string> one, two;
        std::vector<bool> combined;  // per entry of two
    } lists[2];
    std::map<std::string, const NameChar*> charOf;
    for (const NameChar& c : s.chars) charOf.emplace(c.ch, &c);
    naming::SourceFame fame;
    for (const auto& p : s.famousPoets) fame.poets.insert(platform::utf8ToGbk(p));
    for (const auto& p : s.famousPoems) fame.poems.insert(platform::utf8ToGbk(p));
    for (const auto& w : s.unfitPoemWords) fame.poemWords.push_back(platform::utf8ToGbk(w));
    for (const auto& w : s.unfitTitleWords) fame.titleWords.push_back(platform::utf8ToGbk(w));
    for (const auto& w : s.unfitClauseWords) fame.clauseWords.push_back(platform::utf8ToGbk(w));
    const naming::SourceFame fitness = fame;
    naming::PoemSourceFinder finder(std::move(fame));
    std::vector<std::string> tier[2];
    std::set<std::string> tierSeen[2];
    for (int k = 0; k < 2; ++k) {
        const std::string sex = k == 0 ? "男" : "女";
        Lists& l = lists[k];
        std::vector<const NameChar*> pool;
        std::set<std::string> poolSeen, oneSeen;
        for (const NameChar& c : s.chars) {
            if (!pairsWith(c, sex)) continue;
            if (poolSeen.insert(c.ch).second) pool.push_back(&c);
            if (c.single && oneSeen.insert(c.ch).second) l.one.push_back(c.ch);
        }

        std::set<std::string> seen;
        // Two third tones in a row do not survive speech (the first turns
        // second): such names are left out, the popular ones excepted.
        auto twoThirds = [&](const std::string& name) {
            const auto chars = utf8Chars(name);
            const auto tone = [&](const std::string& c) {
                const auto it = s.tones.find(c);
                return it == s.tones.end() ? 0 : it->second;
            };
            return chars.size() == 2 && tone(chars[0]) == 3 && tone(chars[1]) == 3;
        };
        auto add = [&](const std::string& name, bool combined) {
            if (twoThirds(name)) {
                ++out.twoThirdTones;
                return;
            }
            if (!seen.insert(name).second) return;
            l.two.push_back(name);
            l.combined.push_back(combined);
        };
        for (const std::string& name : k == 0 ? s.popularBoys : s.popularGirls) {
            if (utf8Chars(name).size() != 2)
                errors.push_back("popular.txt: not a two-character name: " + name);
            else if (seen.insert(name).second) {
                l.two.push_back(name);
                l.combined.push_back(false);
            }
        }
        for (const std::string& name : k == 0 ? s.boyNames : s.girlNames) {
            const auto chars = utf8Chars(name);
            if (chars.size() != 2) {
                errors.push_back("real-names.txt: not a two-character name: " + name);
                continue;
            }
            for (const auto& ch : chars)
                if (avoidChars.count(ch)) errors.push_back("real-names.txt: avoided " + name);
            if (!names::acceptableGivenName("", platform::utf8ToGbk(name)))
                errors.push_back("real-names.txt: a homophone or a non-standard character: " +
                                 name);
            add(name, false);
        }
        for (const std::string& name : k == 0 ? s.boyPairs : s.girlPairs) {
            const auto chars = utf8Chars(name);
            bool fits = chars.size() == 2;
            for (const auto& c : chars) {
                const auto it = charOf.find(c);
                fits = fits && it != charOf.end() && pairsWith(*it->second, sex);
            }
            if (!fits)
                errors.push_back("pairs.txt: not two characters of chars.txt fit for " + sex +
                                 ": " + name);
            else if (!names::acceptableGivenName("", platform::utf8ToGbk(name)))
                errors.push_back("pairs.txt: a homophone or a non-standard character: " + name);
            else
                add(name, false);
        }
        for (const NameChar* a : pool) {
            if (!a->first) continue;
            const auto [ia, fa] = splitSyllable(a->pinyin);
            for (const NameChar* b : pool) {
                if (!b->second || a->ch == b->ch) continue;  // no doubled characters
                const auto [ib, fb] = splitSyllable(b->pinyin);
                if (a->pinyin == b->pinyin) continue;   // same sound twice
                if (a->tone == b->tone) continue;       // flat: the tones should vary
                if (!ia.empty() && ia == ib) continue;  // same initial: a tongue-twister
                if (fa == fb) continue;                 // rhyming pair: sing-song
                if (avoidSounds.count({a->pinyin, b->pinyin})) continue;
                const std::string name = a->ch + b->ch;
                if (avoidNames.count(name)) continue;
                // Sounds like an unpleasant word by itself, or uses a character
                // outside the standard table (the generator also checks the
                // word it makes with the surname).
                if (!names::acceptableGivenName("", platform::utf8ToGbk(name))) continue;
                add(name, true);
            }
        }
        // The tier: a generation character with a chars.txt character of
        // the sex, neither listed in the main list nor a homophone.
        for (const std::string& name : k == 0 ? s.boyTier : s.girlTier) {
            const auto chars = utf8Chars(name);
            // The family's character stands whatever its lean; the other
            // character must suit the sex.
            bool fits = chars.size() == 2 && chars[0] != chars[1];
            for (std::size_t i = 0; fits && i < 2; ++i) {
                const auto it = charOf.find(chars[i]);
                const auto other = charOf.find(chars[1 - i]);
                fits = it != charOf.end() && other != charOf.end();
                if (fits && s.generationChars.count(chars[i]) && pairsWith(*other->second, sex))
                    break;
                if (i == 1) fits = false;
            }
            if (!fits)
                errors.push_back(
                    "generation-pairs.txt: not a generation character with a "
                    "chars.txt character fit for " +
                    sex + ": " + name);
            else if (!names::acceptableGivenName("", platform::utf8ToGbk(name)))
                errors.push_back("generation-pairs.txt: a homophone or a non-standard character: " +
                                 name);
            else if (!seen.count(name) && !twoThirds(name) && tierSeen[k].insert(name).second)
                tier[k].push_back(name);
        }
        for (const auto* names : {&l.one, &l.two, &tier[k]})
            for (const std::string& n : *names) finder.want(platform::utf8ToGbk(n));
    }
    for (const Sources::Poem& p : s.poems) finder.scan(p.title, p.poet, p.text);

    std::set<std::string> kept;  // GBK, for the sources
    for (int k = 0; k < 2; ++k) {
        Lists& l = lists[k];
        std::vector<std::string> two;
        for (std::size_t i = 0; i < l.two.size(); ++i) {
            // Evidence: a clause of the library holds both characters in order.
            if (l.combined[i] && finder.closestGap(platform::utf8ToGbk(l.two[i])) < 0) {
                ++out.withoutEvidence;
                continue;
            }
            two.push_back(l.two[i]);
        }
        for (const auto* names : {&l.one, &two, &tier[k]})
            for (const std::string& n : *names) kept.insert(platform::utf8ToGbk(n));
        (k == 0 ? out.db.boyTwoCharTier : out.db.girlTwoCharTier) = joinGbk(tier[k]);
        (k == 0 ? out.boyTier : out.girlTier) = tier[k].size();
        (k == 0 ? out.db.boyOneChar : out.db.girlOneChar) = joinGbk(l.one);
        (k == 0 ? out.db.boyTwoChar : out.db.girlTwoChar) = joinGbk(two);
        (k == 0 ? out.boyOne : out.girlOne) = l.one.size();
        (k == 0 ? out.boyTwo : out.girlTwo) = two.size();
    }

    // The best source of every kept name, in name order.
    for (const std::string& name : kept) {
        auto source = finder.best(name);
        if (!source) {
            const auto it = s.moreSources.find(platform::gbkToUtf8(name));
            if (it == s.moreSources.end()) continue;
            source = naming::PoemSource{platform::utf8ToGbk(it->second.title),
                                        platform::utf8ToGbk(it->second.poet),
                                        platform::utf8ToGbk(it->second.text)};
            // The same fitness as the library's sources; the clause is all
            // of the poem this file keeps.
            if (!naming::fitSourcePoem(fitness, source->title, source->line) ||
                !naming::fitSourceClause(fitness, source->line))
                continue;
        }
        const std::string entry = naming::sourceEntry(name, *source);
        if (naming::NameSources(entry).of(name) != source) {
            errors.push_back("a poem source does not survive the database's form: " +
                             platform::gbkToUtf8(entry));
            continue;
        }
        if (!out.db.nameSources.empty()) out.db.nameSources += "|";
        out.db.nameSources += entry;
        ++out.sources;
    }

    // Meanings: every name character's, and the written ones of real names;
    // every other name's is composed from its characters'.
    std::vector<std::string> charMeanings, nameMeanings;
    std::map<std::string, std::string> meaningOfChar;
    for (const NameChar& c : s.chars) {
        charMeanings.push_back(c.ch + "=" + c.meaning);
        meaningOfChar.emplace(c.ch, c.meaning);
    }
    std::set<std::string> realNames(s.boyNames.begin(), s.boyNames.end());
    realNames.insert(s.girlNames.begin(), s.girlNames.end());
    realNames.insert(s.popularBoys.begin(), s.popularBoys.end());
    realNames.insert(s.popularGirls.begin(), s.popularGirls.end());
    std::set<std::string> written;
    for (const auto& [name, meaning] : s.nameMeanings) {
        if (!realNames.count(name)) errors.push_back("meanings.txt: not a real name: " + name);
        if (!plainText(meaning)) errors.push_back("meanings.txt: [ ] | = in a meaning: " + name);
        if (!written.insert(name).second) errors.push_back("meanings.txt: listed twice: " + name);
        nameMeanings.push_back(name + "=" + meaning);
    }
    for (const std::string& name : realNames) {
        bool composed = true;
        for (const auto& ch : utf8Chars(name)) composed = composed && meaningOfChar.count(ch);
        if (!composed && !written.count(name))
            errors.push_back("meanings.txt: no meaning for " + name);
    }
    out.db.charMeanings = joinGbk(charMeanings);
    out.db.nameMeanings = joinGbk(nameMeanings);

    std::vector<std::string> nick;
    std::set<std::string> nickSeen;
    for (const auto& [label, chars] : s.nicknameShapes) {
        for (const auto& [shapeLabel, patterns] : kNicknameShapes) {
            if (label != shapeLabel) continue;
            for (const auto& ch : chars) {
                if (utf8Chars(ch).size() != 1)
                    errors.push_back("nicknames.txt: not one character: " + ch);
                for (const char* pattern : patterns)
                    pushUnique(nick, nickSeen, expand(pattern, ch));
            }
        }
    }
    for (const auto& n : s.nicknames) pushUnique(nick, nickSeen, n);
    for (const auto& n : nick) {
        const auto chars = utf8Chars(n);
        if (chars.empty() || chars.size() > 3)
            errors.push_back("nicknames.txt: one to three characters: " + n);
        for (const auto& ch : chars)
            if (avoidChars.count(ch)) errors.push_back("nicknames.txt: avoided character in " + n);
    }
    out.db.nicknames = joinGbk(nick);
    out.nicknames = nick.size();

    // Every character must be known to the program's tables.
    std::set<std::string> used;
    for (const NameChar& ch : s.chars) used.insert(ch.ch);
    for (const std::vector<std::string>* names :
         {&s.boyNames, &s.girlNames, &s.popularBoys, &s.popularGirls,
          const_cast<const std::vector<std::string>*>(&nick)})
        for (const auto& n : *names)
            for (const auto& ch : utf8Chars(n)) used.insert(ch);
    for (const auto& ch : used)
        if (!covered(ch)) errors.push_back("no strokes or element for " + ch);
    for (const std::vector<std::string>* names : {&s.boyNames, &s.girlNames})
        for (const auto& n : *names)
            for (const auto& ch : utf8Chars(n))
                if (!s.tones.count(ch)) errors.push_back("tones.txt: no tone for " + ch);

    // Everything must survive the trip to GBK.
    for (const std::string* list :
         {&out.db.boyOneChar, &out.db.girlOneChar, &out.db.boyTwoChar, &out.db.girlTwoChar,
          &out.db.nicknames, &out.db.charMeanings, &out.db.nameMeanings, &out.db.nameSources})
        if (list->find('?') != std::string::npos) errors.push_back("a name is not GBK");
    return out;
}

std::vector<Sources::Poem> embeddedPoemList() {
    std::vector<Sources::Poem> out;
    for (const naming::PoemRow& row :
         naming::embeddedPoems().listPoems(naming::PoemSearch::ByPoet, ""))
        out.push_back({std::string(row.title), std::string(row.poet), std::string(row.text)});
    return out;
}

}  // namespace langhe::namedb
