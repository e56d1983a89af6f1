#include "online/name_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "chars/gbk.h"
#include "chars/lookup.h"
#include "naming/generator.h"
#include "naming/params.h"
#include "platform/cipher.h"
#include "platform/files.h"
#include "store/settings.h"
#include "test_util.h"

using namespace langhe;
using langhe::test::G;
using langhe::test::U;
namespace fs = std::filesystem;

namespace {

NameDatabase sample(const std::string& version) {
    NameDatabase db;
    db.version = version;
    db.boyOneChar = G("浩|轩");
    db.girlOneChar = G("雪|琳");
    db.boyTwoChar = G("浩然|子轩");
    db.girlTwoChar = G("欣怡|雨桐");
    db.nicknames = G("宝宝|小米|宝儿");
    return db;
}

class NameDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = temp_.path(); }
    void TearDown() override { platform::setProgramFolderForTesting(""); }
    std::string folder() const { return dir_.string(); }
    void install(const std::string& bytes) {
        ASSERT_TRUE(platform::writeFileAtomic(nameDatabasePath(folder()), bytes));
    }
    std::string installed() {
        return platform::readFile(nameDatabasePath(folder())).value_or("<missing>");
    }

    // An update against a fake server that answers `download`.
    bool update(const std::string& serverVersion, const std::string& download, int* gets = nullptr,
                std::string* label = nullptr) {
        RemoteConfig config;
        config.nameDatabaseAddress = "http://s/db";
        config.nameDatabaseVersion = serverVersion;
        NameDatabaseUpdate u{folder(),
                             [&](std::string_view address) {
                                 EXPECT_EQ(address, "http://s/db");
                                 if (gets) ++*gets;
                                 return download;
                             },
                             [](std::chrono::milliseconds) {},
                             [&](const std::string& text) {
                                 if (label) *label = text;
                             }};
        return updateNameDatabase(config, u);
    }

    test::TempFolder temp_{"namedb"};

    fs::path dir_;
};

}  // namespace

TEST(Cipher, RefusesEveryDamagedForm) {
    const std::string plain = G("名库版本[1]男单字名[浩]");
    const std::string file = platform::encipher(plain, "key");
    ASSERT_EQ(platform::decipher(file, "key").value_or(""), plain);
    EXPECT_EQ(platform::encipher(plain, "key"), file) << "builds must be reproducible";
    EXPECT_FALSE(platform::decipher(file, "other key"));
    EXPECT_FALSE(platform::decipher(file.substr(0, file.size() - 1), "key"));
    EXPECT_FALSE(platform::decipher(file.substr(0, 20), "key"));
    EXPECT_FALSE(platform::decipher("", "key"));
    EXPECT_FALSE(platform::decipher(plain, "key"));
    for (std::size_t i = 0; i < file.size(); ++i) {
        std::string forged = file;
        forged[i] ^= 0x01;
        EXPECT_FALSE(platform::decipher(forged, "key")) << "byte " << i;
    }
}

TEST_F(NameDatabaseTest, KeyTextComesFromTheSettingWithTheStoredDefault) {
    const std::string shipped = encipherNameDatabase(sample("1"));
    platform::setProgramFolderForTesting(folder());
    EXPECT_TRUE(decipherNameDatabase(shipped)) << "no setting: the stored key text";
    ASSERT_TRUE(writeSetting(serverIniPath(), G("云服务"), G("名库密钥"), "rotated"));
    EXPECT_EQ(nameDatabaseKeyText(), "rotated");
    EXPECT_FALSE(decipherNameDatabase(shipped));
    const std::string rotated = encipherNameDatabase(sample("2"));
    EXPECT_EQ(platform::decipher(rotated, "rotated").value_or(""), nameDatabaseText(sample("2")));
}

TEST_F(NameDatabaseTest, LoadsTheListsAndReportsTheVersion) {
    EXPECT_EQ(localNameDatabaseVersion(folder()), "");
    EXPECT_FALSE(loadNameDatabase(folder()));
    install(encipherNameDatabase(sample("7")));
    EXPECT_EQ(localNameDatabaseVersion(folder()), "7");
    ASSERT_TRUE(loadNameDatabase(folder()));
    const NameDatabase db = currentNameDatabase();
    EXPECT_EQ(db.boyTwoChar, G("浩然|子轩"));
    EXPECT_EQ(db.girlTwoChar, G("欣怡|雨桐"));
    EXPECT_EQ(db.nicknames, G("宝宝|小米|宝儿"));
    // The stored file is no readable text.
    EXPECT_FALSE(gbk::contains(installed(), G("浩然")));
}

TEST_F(NameDatabaseTest, MissingFileKeepsTheListsAndDamagedFileEmptiesThem) {
    install(encipherNameDatabase(sample("7")));
    ASSERT_TRUE(loadNameDatabase(folder()));
    fs::remove(nameDatabasePath(folder()));
    EXPECT_FALSE(loadNameDatabase(folder()));
    EXPECT_EQ(currentNameDatabase().boyOneChar, G("浩|轩"));
    install("garbage");
    EXPECT_FALSE(loadNameDatabase(folder()));
    EXPECT_EQ(currentNameDatabase().boyOneChar, "");
    EXPECT_EQ(localNameDatabaseVersion(folder()), "");
}

TEST_F(NameDatabaseTest, UpdateDownloadsOnlyAnotherVersion) {
    install(encipherNameDatabase(sample("1")));
    int gets = 0;
    EXPECT_TRUE(update("1", "unused", &gets));
    EXPECT_EQ(gets, 0) << "an up-to-date database is not downloaded again";

    const std::string fresh = encipherNameDatabase(sample("2"));
    std::string label;
    EXPECT_TRUE(update("2", fresh, &gets, &label));
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(installed(), fresh);
    EXPECT_EQ(label, "(2)");
    EXPECT_EQ(currentNameDatabase().version, "2");
}

TEST_F(NameDatabaseTest, UpdateRefusesBadDownloadsAndKeepsTheOldFile) {
    const std::string old = encipherNameDatabase(sample("1"));
    install(old);
    const std::string fresh = encipherNameDatabase(sample("2"));
    std::string tampered = fresh;
    tampered[tampered.size() / 2] ^= 0x20;
    const std::string cases[] = {
        "",                                 // failed download
        fresh.substr(0, fresh.size() - 5),  // truncated
        tampered,                           // damaged or forged
        G("名库版本[2]"),                   // plain text
        encipherNameDatabase(sample("")),   // no version entry
        platform::encipher(nameDatabaseText(sample("2")), "another key"),
    };
    for (const std::string& download : cases) {
        EXPECT_FALSE(update("2", download));
        EXPECT_EQ(installed(), old);
    }
    EXPECT_FALSE(update("", fresh)) << "no server version, no update";
    EXPECT_EQ(installed(), old);
}

// The database the program ships: its targets, and every character known to the
// character tables (strokes and element), so generated names always score.
TEST(ShippedNameDatabase, MeetsTheTargetsAndUsesOnlyKnownCharacters) {
    const auto bytes =
        platform::readFile(std::string(LANGHE_SOURCE_DIR) + "/site/www/data/names.ldb");
    ASSERT_TRUE(bytes);
    const auto text = decipherNameDatabase(*bytes);
    ASSERT_TRUE(text);
    const NameDatabase db = parseNameDatabase(*text);
    EXPECT_FALSE(db.version.empty());

    struct List {
        const char* name;
        const std::string* text;
        std::size_t chars;
        std::size_t minimum;
        // Two-character lists hold only names with evidence (a poem clause, a
        // hand list or a reader's keep), so they are smaller than plain
        // combinations would give; a run still fills its grid of
        // generationLimit() names. One-character names that three blind
        // readers all called characters almost no one is named with are out
        // (王瑟, 王纱), so those lists are shorter than they were (400).
    } lists[] = {{"boyOneChar", &db.boyOneChar, 1, 300},
                 {"girlOneChar", &db.girlOneChar, 1, 300},
                 {"boyTwoChar", &db.boyTwoChar, 2, 3000},
                 {"girlTwoChar", &db.girlTwoChar, 2, 3000},
                 {"nicknames", &db.nicknames, 0, 1500}};
    std::set<std::string> characters;
    for (const List& l : lists) {
        const auto names = gbk::split(*l.text, "|", false);
        EXPECT_GE(names.size(), l.minimum) << l.name;
        std::set<std::string_view> distinct(names.begin(), names.end());
        EXPECT_EQ(distinct.size(), names.size()) << l.name << " holds duplicates";
        for (std::string_view name : names) {
            const auto chars = gbk::characters(name);
            if (l.chars) {
                EXPECT_EQ(chars.size(), l.chars) << l.name << " " << U(std::string(name));
            }
            for (std::string_view c : chars) {
                EXPECT_EQ(c.size(), 2u) << U(std::string(name));
                characters.emplace(c);
            }
        }
    }
    for (const std::string& c : characters) {
        EXPECT_GT(StrokeCount(c), 0) << U(c);
        EXPECT_GT(ModernStrokeCount(c), 0) << U(c);
        EXPECT_NE(ElementOf(c), G("空")) << U(c);
    }

    // Every nickname shape has plenty of entries.
    std::size_t doubled = 0, little = 0, er = 0;
    for (std::string_view n : gbk::split(db.nicknames, "|", false)) {
        const auto chars = gbk::characters(n);
        if (chars.size() == 2 && chars[0] == chars[1]) ++doubled;
        if (chars.front() == G("小")) ++little;
        if (chars.back() == G("儿")) ++er;
    }
    EXPECT_GE(doubled, 200u);
    EXPECT_GE(little, 200u);
    EXPECT_GE(er, 200u);
}

TEST_F(NameDatabaseTest, AHigherFormatIsNeitherLoadedNorDownloaded) {
    NameDatabase newer = sample("2");
    newer.format = std::to_string(kNameDatabaseFormat + 1);
    install(encipherNameDatabase(newer));
    EXPECT_FALSE(loadNameDatabase(folder()));
    EXPECT_EQ(currentNameDatabase().boyOneChar, "");

    const std::string old = encipherNameDatabase(sample("1"));
    install(old);
    EXPECT_FALSE(update("2", encipherNameDatabase(newer)));
    EXPECT_EQ(installed(), old);
    NameDatabase current = sample("3");
    current.format = std::to_string(kNameDatabaseFormat);
    EXPECT_TRUE(update("3", encipherNameDatabase(current)));
}

TEST_F(NameDatabaseTest, MeaningsComeWithTheLoadedDatabase) {
    NameDatabase db = sample("1");
    db.charMeanings = G("浩=浩然正气|然=自然而然|轩=气宇轩昂|坏|=无字|瑭=美玉之名|璐=美玉之名");
    db.nameMeanings = G("浩然=胸怀坦荡");
    install(encipherNameDatabase(db));
    ASSERT_TRUE(loadNameDatabase(folder()));
    EXPECT_EQ(meaningOf(G("浩然")), G("胸怀坦荡")) << "a written meaning comes first";
    EXPECT_EQ(meaningOf(G(" 然轩 ")), G("自然而然，气宇轩昂"));
    EXPECT_EQ(meaningOf(G("轩轩")), G("气宇轩昂"));
    EXPECT_EQ(meaningOf(G("璐瑭")), G("美玉之名")) << "one phrase for both is said once";
    EXPECT_EQ(meaningOf(G("浩")), G("浩然正气"));
    EXPECT_EQ(meaningOf(G("浩子")), "") << "a character without a meaning";
    EXPECT_EQ(meaningOf(G("浩然轩")), "");
    EXPECT_EQ(meaningOf(""), "");

    // A database without meanings (an older file) gives none.
    install(encipherNameDatabase(sample("2")));
    ASSERT_TRUE(loadNameDatabase(folder()));
    EXPECT_EQ(meaningOf(G("浩")), "");
}

// Every restriction the naming page offers leaves at least a screenful of
// two-character names: each element at either position, strokes 5 to 15, and
// each name character of the sources at a position it may take.
TEST(ShippedNameDatabase, EveryRestrictionLeavesAScreenful) {
    const auto bytes =
        platform::readFile(std::string(LANGHE_SOURCE_DIR) + "/site/www/data/names.ldb");
    ASSERT_TRUE(bytes);
    const NameDatabase db = parseNameDatabase(decipherNameDatabase(*bytes).value_or(""));
    const auto chars = platform::readFile(std::string(LANGHE_SOURCE_DIR) + "/site/names/chars.txt");
    ASSERT_TRUE(chars);
    constexpr std::size_t kScreenful = 30;

    for (const int sex : {1, 2}) {
        const std::vector<std::string> list =
            naming::splitNames(sex == 1 ? db.boyTwoChar : db.girlTwoChar);
        auto expectScreenful = [&](const naming::NameFilter& f, const std::string& what) {
            const auto n = std::count_if(list.begin(), list.end(), [&](const std::string& g) {
                return naming::passesFilter(g, f);
            });
            EXPECT_GE(std::size_t(n), kScreenful) << "sex " << sex << ": " << what;
        };
        for (const char* e : {"金", "木", "水", "火", "土"}) {
            naming::NameFilter f;
            f.secondElements = G(e);
            expectScreenful(f, std::string("first ") + e);
            f = {};
            f.thirdElements = G(e);
            expectScreenful(f, std::string("second ") + e);
        }
        naming::NameFilter strokes;
        strokes.minStrokes = 5;
        strokes.maxStrokes = 15;
        expectScreenful(strokes, "strokes 5-15");

        // chars.txt lines: character, sex or lean, positions, meaning.
        std::istringstream in(*chars);
        const std::string own = sex == 1 ? "男" : "女";
        int read = 0;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line.substr(0, line.find('#')));
            std::string c, lean, positions;
            if (!(words >> c >> lean >> positions)) continue;
            if (lean != own && lean != "偏" + own && lean != "中") continue;
            ++read;
            naming::NameFilter f;
            if (positions.find("首") != std::string::npos) {
                f.secondFixed = G(c.c_str());
                expectScreenful(f, "first " + c);
            }
            f = {};
            if (positions.find("尾") != std::string::npos) {
                f.thirdFixed = G(c.c_str());
                expectScreenful(f, "second " + c);
            }
        }
        EXPECT_GT(read, 300) << "the sources were read";
    }
}

// Every generated name of the shipped database comes with its meaning.
TEST(ShippedNameDatabase, GeneratedNamesCarryAMeaning) {
    for (const char* args : {"--sex 1 --length 2", "--sex 2 --length 2", "--sex 2 --length 1"}) {
        int status = -1;
        const std::string json =
            // A draw large enough that the share of sources is the lists' own,
            // not the luck of a small sample.
            test::run(std::string(LANGHE_CLI) + " generate --surname 王 --limit 2000 --seed 5 " +
                          args + " --json 2>/dev/null",
                      &status);
        ASSERT_EQ(status, 0) << args;
        std::size_t names = 0, meanings = 0;
        for (std::size_t at = 0; (at = json.find("\"name\":", at)) != std::string::npos; ++at)
            ++names;
        for (std::size_t at = 0; (at = json.find("\"meaning\":\"", at)) != std::string::npos; ++at)
            if (json.compare(at + 11, 1, "\"") != 0) ++meanings;
        EXPECT_GE(names, 200u) << args;
        EXPECT_EQ(meanings, names) << args;

        // Every row carries its poem source or null; most two-character names have one.
        std::size_t sources = 0, nulls = 0;
        for (std::size_t at = 0; (at = json.find("\"source\":", at)) != std::string::npos; ++at) {
            if (json.compare(at + 9, 4, "null") == 0) {
                ++nulls;
                continue;
            }
            ++sources;
            const std::size_t end = json.find('}', at);
            const std::string source = json.substr(at, end - at);
            for (const char* key : {"\"title\":\"", "\"poet\":\"", "\"line\":\""})
                EXPECT_NE(source.find(key), std::string::npos) << source;
        }
        EXPECT_EQ(sources + nulls, names) << args;
        if (std::string(args).find("--length 2") != std::string::npos) {
            EXPECT_GE(sources * 10, names * 6) << args;
        }
    }
}
