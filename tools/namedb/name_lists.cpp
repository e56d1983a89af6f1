#include "name_lists.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "chars/lookup.h"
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
            (!c.first && !c.second && w[2] != "单") ||
            (c.sex != "男" && c.sex != "女" && c.sex != "通"))
            errors.push_back("chars.txt: bad line: " + line);
        else
            s.chars.push_back(c);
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
    }

    Built out;
    out.db.version = platform::utf8ToGbk(s.version);
    for (const std::string sex : {"男", "女"}) {
        std::vector<const NameChar*> pool;
        std::set<std::string> poolSeen;
        for (const NameChar& c : s.chars)
            if ((c.sex == sex || c.sex == "通") && poolSeen.insert(c.ch).second) pool.push_back(&c);

        std::vector<std::string> one;
        for (const NameChar* c : pool)
            if (c->single) one.push_back(c->ch);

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

    // Everything must survive the trip to GBK.
    for (const std::string* list : {&out.db.boyOneChar, &out.db.girlOneChar, &out.db.boyTwoChar,
                                    &out.db.girlTwoChar, &out.db.nicknames})
        if (list->find('?') != std::string::npos) errors.push_back("a name is not GBK");
    return out;
}

}  // namespace langhe::namedb
