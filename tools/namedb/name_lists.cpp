#include "name_lists.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "chars/lookup.h"
#include "naming/generator.h"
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
std::vector<std::string> contentLines(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    if (!in) {
        errors.push_back("cannot read " + path);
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

// One-character names take every shared character whatever its lean.
bool singleFor(const NameChar& c, const std::string& sex) {
    return c.sex == sex || (c.sex != "男" && c.sex != "女");
}

// Texts of the database must not hold its separators.
bool plainText(const std::string& s) {
    return s.find_first_of("[]|=") == std::string::npos;
}

// Keeps the first occurrence of each item.
void pushUnique(std::vector<std::string>& list, std::set<std::string>& seen, const std::string& s) {
    if (seen.insert(s).second) list.push_back(s);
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
            (!c.first && !c.second && w[2] != "单") || !knownSex(c.sex))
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

    for (const std::string& line : contentLines(folder + "/real-names.txt", errors)) {
        auto w = words(line);
        if (w.empty() || (w[0] != "男:" && w[0] != "女:")) {
            errors.push_back("real-names.txt: a line starts with 男: or 女:: " + line);
            continue;
        }
        auto& list = w[0] == "男:" ? s.boyNames : s.girlNames;
        list.insert(list.end(), w.begin() + 1, w.end());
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
    for (const std::string sex : {"男", "女"}) {
        std::vector<const NameChar*> pool;
        std::vector<std::string> one;
        std::set<std::string> poolSeen, oneSeen;
        for (const NameChar& c : s.chars) {
            if (pairsWith(c, sex) && poolSeen.insert(c.ch).second) pool.push_back(&c);
            if (c.single && singleFor(c, sex) && oneSeen.insert(c.ch).second) one.push_back(c.ch);
        }

        std::vector<std::string> two;
        std::set<std::string> seen;
        for (const std::string& name : sex == std::string("男") ? s.boyNames : s.girlNames) {
            const auto chars = utf8Chars(name);
            if (chars.size() != 2) {
                errors.push_back("real-names.txt: not a two-character name: " + name);
                continue;
            }
            for (const auto& ch : chars)
                if (avoidChars.count(ch)) errors.push_back("real-names.txt: avoided " + name);
            pushUnique(two, seen, name);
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
                pushUnique(two, seen, name);
            }
        }
        if (sex == std::string("男")) {
            out.db.boyOneChar = joinGbk(one);
            out.db.boyTwoChar = joinGbk(two);
            out.boyOne = one.size();
            out.boyTwo = two.size();
        } else {
            out.db.girlOneChar = joinGbk(one);
            out.db.girlTwoChar = joinGbk(two);
            out.girlOne = one.size();
            out.girlTwo = two.size();
        }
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
         {&s.boyNames, &s.girlNames, const_cast<const std::vector<std::string>*>(&nick)})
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
          &out.db.nicknames, &out.db.charMeanings, &out.db.nameMeanings})
        if (list->find('?') != std::string::npos) errors.push_back("a name is not GBK");
    return out;
}

ListReport reportList(const Sources& s, const NameDatabase& db, int sex, std::size_t sampleSize,
                      std::uint64_t seed) {
    naming::NameLists lists{db.boyOneChar, db.girlOneChar, db.boyTwoChar, db.girlTwoChar};
    const std::string& list = naming::listFor(lists, sex, 2);
    const std::vector<std::string> names = naming::splitNames(list);
    ListReport r;
    r.names = names.size();

    auto toneOf = [&](std::string_view gbkChar) {
        const auto it = s.tones.find(platform::gbkToUtf8(std::string(gbkChar)));
        return it == s.tones.end() ? 0 : it->second;
    };
    naming::PickRequest request;
    request.surname = platform::utf8ToGbk("王");
    request.sex = sex;
    request.nameLength = 2;
    request.limit = static_cast<int>(sampleSize);
    naming::RunControl control;
    control.seed = seed;
    for (const std::string& n : naming::splitNames(naming::pickNames(request, lists, control))) {
        ++r.sample;
        const int a = toneOf(naming::givenNameChar(n, 1)), b = toneOf(naming::givenNameChar(n, 2));
        if (a != 0 && a == b) ++r.sampleSameTone;
    }

    auto count = [&](const naming::NameFilter& f, const std::string& what) {
        std::size_t n = 0;
        for (const std::string& name : names) n += naming::passesFilter(name, f) ? 1 : 0;
        if (r.fewestWhat.empty() || n < r.fewest) {
            r.fewest = n;
            r.fewestWhat = what;
        }
    };
    for (const std::string e : {"金", "木", "水", "火", "土"}) {
        naming::NameFilter f;
        f.secondElements = platform::utf8ToGbk(e);
        count(f, "first character " + e);
        f = naming::NameFilter{};
        f.thirdElements = platform::utf8ToGbk(e);
        count(f, "second character " + e);
    }
    naming::NameFilter strokes;
    strokes.minStrokes = 5;
    strokes.maxStrokes = 15;
    count(strokes, "strokes 5-15");
    const std::string sexText = sex == 1 ? "男" : "女";
    for (const NameChar& c : s.chars) {
        if (!pairsWith(c, sexText)) continue;
        naming::NameFilter f;
        if (c.first) {
            f.secondFixed = platform::utf8ToGbk(c.ch);
            count(f, "first character " + c.ch);
        }
        f = naming::NameFilter{};
        if (c.second) {
            f.thirdFixed = platform::utf8ToGbk(c.ch);
            count(f, "second character " + c.ch);
        }
    }
    return r;
}

}  // namespace langhe::namedb
