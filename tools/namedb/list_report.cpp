// The builder's report: what the built lists leave a parent who restricts a
// run, and how often a drawn sample repeats a tone.
#include <map>

#include "name_lists.h"
#include "naming/generator.h"
#include "naming/name_source.h"
#include "platform/gbk_convert.h"

namespace langhe::namedb {
namespace {

// Whether a character of chars.txt may stand in two-character names of sex.
bool suitsSex(const NameChar& c, const std::string& sex) {
    return c.sex == sex || c.sex == "偏" + sex || c.sex == "中";
}

}  // namespace

ListReport reportList(const Sources& s, const NameDatabase& db, int sex, std::size_t sampleSize,
                      std::uint64_t seed) {
    naming::NameLists lists{db.boyOneChar,  db.girlOneChar,    db.boyTwoChar,
                            db.girlTwoChar, db.boyTwoCharTier, db.girlTwoCharTier};
    const std::string& list = naming::listFor(lists, sex, 2);
    const std::vector<std::string> names = naming::splitNames(list);
    ListReport r;
    r.names = names.size();

    auto toneOf = [&](std::string_view gbkChar) {
        const auto it = s.tones.find(platform::gbkToUtf8(std::string(gbkChar)));
        return it == s.tones.end() ? 0 : it->second;
    };
    const naming::NameSources sources(db.nameSources);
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
        if (sources.of(n)) ++r.sampleWithSource;
    }

    std::map<std::string, std::size_t> atPosition;  // position digit + character
    naming::NameFilter fixing;
    fixing.secondFixed = "x";  // any fixed character reaches the tier
    for (const std::string& name : naming::splitNames(naming::drawListFor(lists, sex, 2, fixing)))
        for (const int pos : {1, 2})
            ++atPosition[std::to_string(pos) + std::string(naming::givenNameChar(name, pos))];
    r.positions = atPosition.size();
    for (const auto& [key, n] : atPosition) r.screenfulPositions += n >= kScreenful ? 1 : 0;

    auto count = [&](const naming::NameFilter& f, const std::string& what) {
        std::size_t n = 0;
        for (const std::string& name : naming::splitNames(naming::drawListFor(lists, sex, 2, f)))
            n += naming::passesFilter(name, f) ? 1 : 0;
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
        if (!suitsSex(c, sexText)) continue;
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
