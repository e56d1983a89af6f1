#include "online/remote_config.h"

#include <gtest/gtest.h>

#include <thread>

#include "chars/messages.h"
#include "test_util.h"

using namespace langhe;
using langhe::test::G;

namespace {

std::string marker() {
    return message("online.marker");
}

}  // namespace

TEST(ConfigValue, FollowsTheTextSearchRules) {
    struct Case {
        const char* text;
        const char* key;
        const char* expected;
    } cases[] = {
        {"a[1]b[2]", "b", "2"},
        {"a[1]", "", ""},                                     // empty key
        {"a[1]", "b", ""},                                    // absent key
        {"k[first]k[second]", "k", "first"},                  // first occurrence wins
        {"备用版本号[2.0]\r\n版本号[1.0]", "版本号", "2.0"},  // a key's end matches
        {"版本号[1.0]备用版本号[2.0]", "版本号", "1.0"},
        {"版本号[1.0]云数据库_版本号[7]", "云数据库_版本号", "7"},
        {"k[open", "k", "open["},  // unclosed: runs into the appended guard
        {"k[]k[x]", "k", ""},      // empty value is a value
        {"k[a k[b]", "k", "a "},   // value cut at the next key
        {"x[y] 周公解梦[http://s/d?kw={关键词}]", "周公解梦", "http://s/d?kw={关键词}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(configValue(G(c.text), G(c.key)), G(c.expected)) << c.text << " / " << c.key;
}

TEST(ConfigValue, SearchIsCharacterAligned) {
    // 0xB0 0x41 is one GBK character, so the first "A[" is no key.
    const std::string text = std::string("\xB0") + "A[no]" + "A[yes]";
    EXPECT_EQ(configValue(text, "A"), "yes");
}

TEST(RemoteConfig, ParsesEveryFieldAndTheVideosInOrder) {
    const std::string text =
        marker() + G("\r\n版本号[1.0.0]\r\n备用版本号[0.9]\r\n育儿知识地址[http://s]\r\n"
                     "周公解梦[http://s/d?kw={关键词}]\r\n新闻地址[http://s/n.htm]\r\n"
                     "关于我们[http://s/a.htm]\r\n更新地址[http://s/u]\r\n工具栏文本[你好]\r\n"
                     "云数据库[http://s/db]\r\n云数据库_版本号[3]\r\n"
                     "教学视频[ 第一课|http://s/1.htm ]\r\n教学视频[]\r\n教学视频[  ]\r\n"
                     "教学视频[第二课|http://s/2.htm]");
    const RemoteConfig c = parseRemoteConfig(text);
    EXPECT_EQ(c.remoteVersion, "1.0.0");
    EXPECT_EQ(c.backupVersion, "0.9");
    EXPECT_EQ(c.contentBaseAddress, "http://s");
    EXPECT_EQ(c.dreamSearchAddress, G("http://s/d?kw={关键词}"));
    EXPECT_EQ(c.newsAddress, "http://s/n.htm");
    EXPECT_EQ(c.aboutAddress, "http://s/a.htm");
    EXPECT_EQ(c.updateAddress, "http://s/u");
    EXPECT_EQ(c.bannerText, G("你好"));
    EXPECT_EQ(c.nameDatabaseAddress, "http://s/db");
    EXPECT_EQ(c.nameDatabaseVersion, "3");
    ASSERT_EQ(c.videos.size(), 2u);
    EXPECT_EQ(c.videos[0], G("第一课|http://s/1.htm"));
    EXPECT_EQ(c.videos[1], G("第二课|http://s/2.htm"));
    EXPECT_EQ(splitVideoEntry(c.videos[1]).title, G("第二课"));
    EXPECT_EQ(splitVideoEntry(c.videos[1]).address, "http://s/2.htm");
    EXPECT_EQ(splitVideoEntry(G("无地址")).address, "");
}

// The configuration comes over plain HTTP: no key may lead a browser or a
// download to a local file, a script or another protocol.
TEST(RemoteConfig, AddressesOtherThanWebAddressesAreRefused) {
    const char* keys[] = {"育儿知识地址", "周公解梦", "新闻地址",
                          "关于我们",     "更新地址", "云数据库"};
    const char* bad[] = {"file:///etc/passwd",
                         "FILE:///etc/passwd",
                         "data:text/html,<b>x</b>",
                         "javascript:alert(1)",
                         "ftp://s/x",
                         "/etc/passwd",
                         "http://",
                         "http:/s"};
    auto field = [](const RemoteConfig& c, int i) {
        const std::string* f[] = {&c.contentBaseAddress, &c.dreamSearchAddress,
                                  &c.newsAddress,        &c.aboutAddress,
                                  &c.updateAddress,      &c.nameDatabaseAddress};
        return *f[i];
    };
    for (int i = 0; i < 6; ++i) {
        for (const char* address : bad) {
            const RemoteConfig c =
                parseRemoteConfig(marker() + G(std::string(keys[i]) + "[" + address + "]"));
            EXPECT_EQ(field(c, i), "") << keys[i] << " " << address;
        }
        const RemoteConfig good =
            parseRemoteConfig(marker() + G(std::string(keys[i]) + "[HTTPS://s/x]"));
        EXPECT_EQ(field(good, i), "HTTPS://s/x") << keys[i];
    }
    // A video keeps its title; a refused address loads nothing.
    for (const char* address : bad) {
        const RemoteConfig c = parseRemoteConfig(marker() + G("教学视频[第一课|") + address + "]");
        ASSERT_EQ(c.videos.size(), 1u) << address;
        EXPECT_EQ(splitVideoEntry(c.videos[0]).title, G("第一课"));
        EXPECT_EQ(splitVideoEntry(c.videos[0]).address, "") << address;
    }
}

TEST(RemoteConfig, FetchTriesPrimaryTwiceThenBackupTwice) {
    struct Scenario {
        std::vector<std::string> replies;  // in attempt order; missing = empty
        std::vector<std::string> expectedCalls;
        int expectedPauses;
        std::string expectedVersion;
    };
    const std::string valid = marker() + G("版本号[2]教学视频[课|http://v]");
    const std::string invalid = G("版本号[9]教学视频[课|http://v]");  // no marker
    const Scenario scenarios[] = {
        {{valid}, {"P"}, 0, "2"},
        {{"", valid}, {"P", "P"}, 1, "2"},
        {{invalid, invalid, "", valid}, {"P", "P", "B", "B"}, 3, "2"},
        {{invalid, invalid, invalid, invalid}, {"P", "P", "B", "B"}, 4, ""},
    };
    for (const Scenario& s : scenarios) {
        std::vector<std::string> calls;
        int pauses = 0;
        ConfigSource source{"P", "B",
                            [&](std::string_view address) {
                                calls.emplace_back(address);
                                return calls.size() <= s.replies.size()
                                           ? s.replies[calls.size() - 1]
                                           : std::string();
                            },
                            [&](std::chrono::milliseconds ms) {
                                EXPECT_EQ(ms.count(), 600);
                                ++pauses;
                            }};
        const RemoteConfig c = fetchRemoteConfig(source);
        EXPECT_EQ(calls, s.expectedCalls);
        EXPECT_EQ(pauses, s.expectedPauses);
        EXPECT_EQ(c.remoteVersion, s.expectedVersion);
        // Videos come only from a valid configuration, never from an error page.
        EXPECT_EQ(c.videos.size(), s.expectedVersion.empty() ? 0u : 1u);
    }
}

// One deadline for all attempts: a site that hangs each attempt ends the
// fetch after the attempt that crosses it, without a further pause.
TEST(RemoteConfig, NoAttemptStartsAfterTheDeadline) {
    std::vector<std::string> calls;
    int pauses = 0;
    ConfigSource source{"P", "B",
                        [&](std::string_view address) {
                            calls.emplace_back(address);
                            std::this_thread::sleep_for(std::chrono::milliseconds(120));
                            return std::string();
                        },
                        [&](std::chrono::milliseconds) { ++pauses; },
                        std::chrono::milliseconds(200)};
    EXPECT_EQ(fetchRemoteConfig(source).remoteVersion, "");
    EXPECT_EQ(calls, (std::vector<std::string>{"P", "P"}));
    EXPECT_EQ(pauses, 1);
    // The program's own source has the deadline that keeps start-up under 20 s.
    const ConfigSource own = defaultConfigSource();
    EXPECT_EQ(own.deadline, kConfigDeadline);
}

TEST(RemoteConfig, DefaultAddressesPointAtTheLocalSite) {
    const ConfigSource source = defaultConfigSource();
    EXPECT_EQ(source.primary.rfind("http://127.0.0.1:18936/", 0), 0u) << source.primary;
    EXPECT_EQ(source.backup.rfind("http://127.0.0.1:18936/", 0), 0u) << source.backup;
    EXPECT_NE(source.primary, source.backup);
    EXPECT_FALSE(marker().empty());
}

TEST(RemoteConfig, UpdateIsRequiredOnlyWhenBothVersionsDiffer) {
    struct Case {
        const char* remote;
        const char* backup;
        bool required;
    } cases[] = {
        {"", "", false},       {"1.0", "", false},   {"2.0", "", true},
        {"2.0", "1.0", false}, {"2.0", "3.0", true}, {"1.0", "3.0", false},
    };
    for (const Case& c : cases) {
        RemoteConfig config;
        config.remoteVersion = c.remote;
        config.backupVersion = c.backup;
        EXPECT_EQ(updateRequired(config, "1.0"), c.required) << c.remote << " " << c.backup;
    }
}

TEST(KnowledgePages, TreeIndexesMapToCategoryPages) {
    struct Case {
        int index;
        const char* expected;  // empty: nothing happens
    } cases[] = {
        {0, ""},
        {1, "B/育儿知识/1.htm"},
        {365, "B/育儿知识/365.htm"},
        {366, ""},
        {379, "B/育儿知识2/13.htm"},
        {381, "B/新生儿知识/1.htm"},
        {558, "B/新生儿护理/52.htm"},
        {595, "B/母婴喂养/1.htm"},
        {647, "B/人工喂养/20.htm"},
        {686, "B/潜能开发/38.htm"},
        {699, "B/玩具知识/12.htm"},
        {700, ""},
        {761, "B/经验杂谈/61.htm"},
        {762, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        const auto address = knowledgeTreeAddress("B", c.index);
        EXPECT_EQ(address.value_or(""), G(c.expected)) << c.index;
    }
    EXPECT_EQ(dailyItemText(7), G("育儿知识天天读 - 第7天"));
}

TEST(KnowledgePages, ArticleRowsCountFromMinusNine) {
    EXPECT_EQ(articleListAddress("B", 0).value(), G("B/取名知识/-9.htm"));
    EXPECT_EQ(articleListAddress("B", 9).value(), G("B/取名知识/0.htm"));
    EXPECT_EQ(articleListAddress("B", 10).value(), G("B/取名知识/1.htm"));
    EXPECT_FALSE(articleListAddress("B", -1).has_value());
}
