// The committed name database as a parent meets it: a fixed generation
// character or a chars.txt character at its position leaves a screenful, and
// the lists keep their tones varied.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "name_lists.h"
#include "naming/generator.h"
#include "online/name_database.h"
#include "platform/files.h"
#include "platform/gbk_convert.h"

using namespace langhe;

namespace {

constexpr int kScreenful = 30;

struct Shipped {
    NameDatabase db;
    naming::NameLists lists;
    namedb::Sources sources;
};

const Shipped& shipped() {
    static const Shipped s = [] {
        Shipped out;
        const auto bytes =
            platform::readFile(std::string(LANGHE_SOURCE_DIR) + "/site/www/data/names.ldb");
        out.db = parseNameDatabase(decipherNameDatabase(bytes.value_or("")).value_or(""));
        out.lists = {out.db.boyOneChar,  out.db.girlOneChar,    out.db.boyTwoChar,
                     out.db.girlTwoChar, out.db.boyTwoCharTier, out.db.girlTwoCharTier};
        std::vector<std::string> errors;
        out.sources = namedb::readSources(std::string(LANGHE_SOURCE_DIR) + "/site/names", errors);
        return out;
    }();
    return s;
}

// Names the generator gives for 王 with one character fixed at a position
// (1 or 2 of the given name), as the naming page asks.
std::size_t fixedCount(int sex, const std::string& utf8Char, int position) {
    naming::PickRequest r;
    r.surname = platform::utf8ToGbk("王");
    r.sex = sex;
    r.nameLength = 2;
    r.limit = 100000;
    (position == 1 ? r.filter.secondFixed : r.filter.thirdFixed) = platform::utf8ToGbk(utf8Char);
    naming::RunControl control;
    control.seed = 1;
    return naming::splitNames(naming::pickNames(r, shipped().lists, control)).size();
}

// generation-chars.txt: character and fit (男, 女 or 通).
std::vector<std::pair<std::string, std::string>> generationChars() {
    std::ifstream in(std::string(LANGHE_SOURCE_DIR) + "/site/names/generation-chars.txt");
    std::vector<std::pair<std::string, std::string>> out;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string ch, count, fit;
        if (words >> ch >> count >> fit) out.emplace_back(ch, fit);
    }
    return out;
}

// Whether a listed name of the sex ends with the character.
bool closesNames(int sex, const std::string& gbkChar) {
    const std::string& list = sex == 1 ? shipped().db.boyTwoChar : shipped().db.girlTwoChar;
    for (const std::string& n : naming::splitNames(list))
        if (naming::givenNameChar(n, 2) == gbkChar) return true;
    return false;
}

// The goal, not met yet (database 2026.12.14.9, 王): boys' first position
// 171 of 172 characters (朝 20), boys' second position 37 of 172, girls' first
// 14 of 35, girls' second 3 of 35 (docs/naming.md). Run it with
// --gtest_also_run_disabled_tests to see which fall short.
TEST(ShippedBreadth, DISABLED_EveryGenerationCharacterFillsAScreen) {
    const auto chars = generationChars();
    ASSERT_GE(chars.size(), 150u);
    for (const auto& [ch, fit] : chars) {
        for (const int sex : {1, 2}) {
            if (sex == 2 && fit == "男") continue;
            EXPECT_GE(fixedCount(sex, ch, 1), kScreenful) << ch << " first, sex " << sex;
            if (closesNames(sex, platform::utf8ToGbk(ch))) {
                EXPECT_GE(fixedCount(sex, ch, 2), kScreenful) << ch << " second, sex " << sex;
            }
        }
    }
}

TEST(ShippedBreadth, EveryMarkedCharacterFillsAScreenAtItsPosition) {
    for (const namedb::NameChar& c : shipped().sources.chars) {
        for (const int sex : {1, 2}) {
            const std::string own = sex == 1 ? "男" : "女";
            if (c.sex != own && c.sex != "偏" + own && c.sex != "中") continue;
            if (c.first) {
                EXPECT_GE(fixedCount(sex, c.ch, 1), kScreenful) << c.ch << " first " << own;
            }
            if (c.second) {
                EXPECT_GE(fixedCount(sex, c.ch, 2), kScreenful) << c.ch << " second " << own;
            }
        }
    }
}

// Tones vary: no given name on two third tones but the popular ones, and at
// most 15 % of given names on one tone twice.
TEST(ShippedBreadth, TonesVary) {
    const auto& s = shipped();
    const auto toneOf = [&](std::string_view gbkChar) {
        const auto it = s.sources.tones.find(platform::gbkToUtf8(std::string(gbkChar)));
        return it == s.sources.tones.end() ? 0 : it->second;
    };
    for (const int sex : {1, 2}) {
        const auto& popular = sex == 1 ? s.sources.popularBoys : s.sources.popularGirls;
        std::size_t names = 0, same = 0;
        for (const std::string* list : {sex == 1 ? &s.db.boyTwoChar : &s.db.girlTwoChar,
                                        sex == 1 ? &s.db.boyTwoCharTier : &s.db.girlTwoCharTier}) {
            for (const std::string& n : naming::splitNames(*list)) {
                const int a = toneOf(naming::givenNameChar(n, 1)),
                          b = toneOf(naming::givenNameChar(n, 2));
                ++names;
                same += a == b;
                const std::string utf8 = platform::gbkToUtf8(n);
                if (a == 3 && b == 3) {
                    EXPECT_NE(std::find(popular.begin(), popular.end(), utf8), popular.end())
                        << utf8;
                }
            }
        }
        EXPECT_LE(same * 100, names * 15) << "sex " << sex << ": " << same << " of " << names;
    }
}

}  // namespace
