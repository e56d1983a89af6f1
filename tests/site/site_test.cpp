// Starts langhe-site on a free loopback port over a small fixture root and
// drives the core, the CLI and raw HTTP against it.
#include "site_fixture.h"

using namespace langhe;
using namespace langhe::sitetest;

// One attempt means the primary answered at once and the backup was not read. The fixture's config
// refers to the running site, so every value that holds an address is expected with site_->base()
// in front of it.
TEST_F(SiteTest, ValidConfigurationFillsEveryValue) {
    const RemoteConfig c = fetchRemoteConfig(source("/config.txt", "/backup/config.txt"));
    EXPECT_EQ(attempts_, 1);
    EXPECT_EQ(c.contentBaseAddress, site_->base()) << "the site fills in its own address";
    EXPECT_EQ(c.remoteVersion, "8.8") << "版本号 listed after 备用版本号 takes its value";
    EXPECT_EQ(c.bannerText, G("主站"));
    EXPECT_EQ(c.dreamSearchAddress, site_->base() + G("/dream/search?kw={关键词}"));
    ASSERT_EQ(c.videos.size(), 2u);
    EXPECT_EQ(c.videos[1], G("第二课|") + site_->base() + "/t/2.htm");
}

// The primary path does not exist, so the backup's banner is what comes back; 3 attempts with 2
// pauses pin the retry schedule, and changing the number of tries or where the pauses fall changes
// these counts.
TEST_F(SiteTest, BackupServesWhenThePrimaryFails) {
    const RemoteConfig c = fetchRemoteConfig(source("/missing.txt", "/backup/config.txt"));
    EXPECT_EQ(attempts_, 3);
    EXPECT_EQ(pauses_, 2);
    EXPECT_EQ(c.bannerText, G("备用站"));
}

// Neither source has the marker, so the whole budget is used (4 attempts, 4 pauses) and the result
// is a config of empty values, not an error.
TEST_F(SiteTest, MissingMarkerGivesFourAttemptsAndEmptyValues) {
    const RemoteConfig c =
        fetchRemoteConfig(source("/nomarker/config.txt", "/nomarker/config.txt"));
    EXPECT_EQ(attempts_, 4);
    EXPECT_EQ(pauses_, 4);
    EXPECT_EQ(c.remoteVersion, "");
    EXPECT_EQ(c.bannerText, "");
    EXPECT_TRUE(c.videos.empty());
}

// A version-1 database is installed first, so the config's newer version triggers exactly one
// fetch through update(), counted in gets; the installed bytes must then equal the fixture's fresh
// file, and a second call succeeds without fetching.
TEST_F(SiteTest, NameDatabaseIsDownloadedOnceAndThenKept) {
    put(nameDatabasePath(folder_.string()), encipherNameDatabase(sample("1")));
    const RemoteConfig c = fetchRemoteConfig(source("/config.txt", "/config.txt"));
    int gets = 0;
    ASSERT_TRUE(updateNameDatabase(c, update(&gets)));
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(installed(), *fresh_);
    EXPECT_EQ(currentNameDatabase().boyTwoChar, G("浩然|子轩"));
    EXPECT_TRUE(updateNameDatabase(c, update(&gets)));
    EXPECT_EQ(gets, 1) << "an up-to-date database is not downloaded again";
}

// Both configs still announce version 2, which the ASSERT checks, so the refusal comes from the
// downloaded bytes and not from there being nothing to update. One fetch happens, the call returns
// false, and the old file stays unchanged byte for byte.
TEST_F(SiteTest, TamperedOrTruncatedDownloadIsRefused) {
    const std::string old = encipherNameDatabase(sample("1"));
    for (const char* bad : {"/tampered/config.txt", "/truncated/config.txt"}) {
        // The old database is rewritten on each pass so that the second case starts from the same
        // state as the first.
        put(nameDatabasePath(folder_.string()), old);
        const RemoteConfig c = fetchRemoteConfig(source(bad, bad));
        ASSERT_EQ(c.nameDatabaseVersion, "2") << bad;
        int gets = 0;
        EXPECT_FALSE(updateNameDatabase(c, update(&gets))) << bad;
        EXPECT_EQ(gets, 1);
        EXPECT_EQ(installed(), old) << bad;
    }
}

TEST_F(SiteTest, StalledServerFailsWithinTheTimeout) {
    // A socket that listens but never answers: the kernel completes the
    // handshake, then nothing comes.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so the kernel chooses a free one, which getsockname reads back for
    // the address.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string address = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/c";

    platform::HttpOptions options;
    // With an 800 ms total timeout, the elapsed time must be at least 700 ms, showing httpGet did
    // not give up early, and under 3 s, showing it stopped waiting once the handshake succeeded
    // but no reply came.
    options.totalTimeout = std::chrono::milliseconds(800);
    const auto start = Clock::now();
    EXPECT_EQ(platform::httpGet(address, options), "");
    const auto elapsed = Clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(700));
    EXPECT_LT(elapsed, std::chrono::seconds(3));
    close(fd);
    EXPECT_GT(platform::HttpOptions{}.totalTimeout.count(), 0) << "the default is bounded too";
}

// Every failure gives an empty string: a 404, non-HTTP schemes, an empty address, and a body over
// maxBytes. big.bin is 2u << 20 = 2,097,152 bytes, so a cap of 1 << 20 = 1,048,576 refuses it
// outright instead of cutting it short, while the default options accept all of it.
TEST_F(SiteTest, HttpGetGivesNothingOnAnyFailure) {
    EXPECT_EQ(platform::httpGet(site_->base() + "/nothing.htm"), "") << "404";
    EXPECT_EQ(platform::httpGet("file:///etc/passwd"), "");
    EXPECT_EQ(platform::httpGet("ftp://127.0.0.1/x"), "");
    EXPECT_EQ(platform::httpGet(""), "");
    platform::HttpOptions small;
    small.maxBytes = 1 << 20;
    EXPECT_EQ(platform::httpGet(site_->base() + "/big.bin", small), "") << "over the size cap";
    EXPECT_EQ(platform::httpGet(site_->base() + "/big.bin").size(), 2u << 20);
    // The scheme is matched regardless of case, and an address containing a space is rejected.
    EXPECT_TRUE(platform::isWebAddress("HTTPS://example.org/a"));
    EXPECT_FALSE(platform::isWebAddress("javascript:alert(1)"));
    EXPECT_FALSE(platform::isWebAddress("http://a b"));
}

// A one-shot server that answers every request with `response`.
class CannedServer {
  public:
    // Binds a kernel-chosen loopback port, then a thread accepts a single connection, reads once
    // without parsing the request, sends the canned bytes and closes.
    explicit CannedServer(std::string response) : response_(std::move(response)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 4);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Only the first connection is answered; the thread ends after it.
        thread_ = std::thread([this] {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            recv(client, buffer, sizeof buffer, 0);
            send(client, response_.data(), response_.size(), 0);
            close(client);
        });
    }
    // Shutting the listening socket down makes an accept still waiting fail, so the thread returns
    // and join does not block when no client ever connected.
    ~CannedServer() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    std::string response_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// The first server redirects to the site's backup config, and following it yields the backup
// banner; the second redirects to a file: address, and httpGet returns nothing rather than follow
// it.
TEST_F(SiteTest, RedirectsAreFollowedOnlyWithinHttp) {
    const auto redirect = [](const std::string& to) {
        return "HTTP/1.1 302 Found\r\nLocation: " + to +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    CannedServer toSite(redirect(site_->base() + "/backup/config.txt"));
    EXPECT_TRUE(gbk::contains(platform::httpGet(toSite.address()), G("备用站")));
    CannedServer toFile(redirect("file:///etc/passwd"));
    EXPECT_EQ(platform::httpGet(toFile.address()), "");
}

// dreamSearchAddress puts the keyword in place of the template's {关键词}; a request with no kw, or
// with a malformed escape such as %G1, gets 400.
TEST_F(SiteTest, DreamEndpointAnswersKnownAndUnknownKeywords) {
    const std::string tmpl = site_->base() + G("/dream/search?kw={关键词}");
    const std::string known = platform::httpGet(dreamSearchAddress(tmpl, G("牙齿、拔牙")));
    EXPECT_EQ(decideDreamPage(known), DreamOutcome::Found);
    EXPECT_TRUE(gbk::contains(known, G("多与家人近况有关")));
    const std::string unknown = platform::httpGet(dreamSearchAddress(tmpl, G("飞碟")));
    EXPECT_EQ(decideDreamPage(unknown), DreamOutcome::NotFound);
    // A browser may send the keyword as UTF-8.
    EXPECT_EQ(decideDreamPage(platform::httpGet(site_->base() + "/dream/search?kw=%E7%8C%AB")),
              DreamOutcome::Found);
    EXPECT_EQ(statusOf(rawRequest(site_->port(), "/dream/search")), 400);
    EXPECT_EQ(statusOf(rawRequest(site_->port(), "/dream/search?kw=%G1")), 400);
}

// Typed words over the fixture's items: a word of an item finds it, a word
// inside items lists them (each link a working search), phrasing around the
// subject is dropped, and anything else is the not-found answer.
TEST_F(SiteTest, DreamSearchFindsItemsByTheirWords) {
    struct Case {
        const char* typed;
        DreamAnswer::Kind kind;
        const char* item;                // the interpretation shown
        std::vector<const char*> links;  // exactly these links, in this order
    };
    using K = DreamAnswer;
    // For example, 兔子 is an item of its own, so it opens that item and also links to the combined
    // item that contains it; 牙 matches no item whole, so it lists the two items that contain it.
    // Full-width and trailing spaces around Chinese text are dropped, while ASCII text must match
    // exactly as typed.
    const Case cases[] = {
        {"牙齿、拔牙", K::Interpretation, "牙齿、拔牙", {}},
        {"牙齿", K::Interpretation, "牙齿、拔牙", {}},
        {"拔牙", K::Interpretation, "牙齿、拔牙", {}},
        {"老鼠", K::Interpretation, "鸭子、兔子、老鼠", {}},
        {"兔子", K::Interpretation, "兔子", {"鸭子、兔子、老鼠"}},
        {"牙", K::List, "", {"牙齿、拔牙", "掉牙"}},
        {"飞", K::List, "", {"飞机", "飞蝶"}},
        {"梦见猫是什么意思", K::Interpretation, "猫", {}},
        {"我梦到掉牙了", K::Interpretation, "掉牙", {}},
        {"大花猫", K::Interpretation, "猫", {}},
        {"被猫和老鼠追", K::List, "", {"猫", "鸭子、兔子、老鼠"}},
        {"　猫 ", K::Interpretation, "猫", {}},
        {"牙 ", K::List, "", {"牙齿、拔牙", "掉牙"}},
        {"a b9", K::Interpretation, "a b9", {}},
        {"a b9 ", K::NotFound, "", {}},  // ASCII is taken as typed
        {"xa b9x", K::NotFound, "", {}},
        {"飞碟", K::NotFound, "", {}},
        {"梦见", K::NotFound, "", {}},
        {"..%2F..%2Foutside.txt", K::NotFound, "", {}},
        {"<script>猫", K::Interpretation, "猫", {}},
    };
    // Items and links are compared as UTF-8 through test::U. Each link is then fetched with
    // EncodeKeyword and must open to an interpretation of that same item, so every listed link
    // leads to a working search.
    for (const Case& c : cases) {
        const DreamAnswer answer = typeDream(site_->base(), c.typed);
        EXPECT_EQ(answer.kind, c.kind) << c.typed;
        EXPECT_EQ(test::U(answer.item), c.item) << c.typed;
        std::vector<std::string> links;
        for (const std::string& link : answer.links) links.push_back(test::U(link));
        EXPECT_EQ(links, std::vector<std::string>(c.links.begin(), c.links.end())) << c.typed;
        for (const std::string& link : answer.links) {
            const DreamAnswer target = readDreamPage(
                platform::httpGet(site_->base() + "/dream/search?kw=" + EncodeKeyword(link)));
            EXPECT_EQ(target.kind, DreamAnswer::Interpretation) << c.typed << " -> " << link;
            EXPECT_EQ(target.item, link) << c.typed;
        }
    }
    // The same word as UTF-8 (a browser's form), and a keyword too long to search.
    EXPECT_EQ(readDreamPage(platform::httpGet(site_->base() + "/dream/search?kw=%E7%89%99")).links,
              (std::vector<std::string>{G("牙齿、拔牙"), G("掉牙")}));
    // Forty copies of the character make a keyword long enough to be refused; the page must answer
    // not-found and must not contain the keyword.
    std::string longWord;
    for (int i = 0; i < 40; ++i) longWord += G("猫");
    const std::string page = platform::httpGet(
        dreamSearchAddress(site_->base() + G("/dream/search?kw={关键词}"), longWord));
    EXPECT_EQ(decideDreamPage(page), DreamOutcome::NotFound);
    EXPECT_EQ(page.find(longWord), std::string::npos) << "an unread keyword is not echoed";
    // %3Cb%3E decodes to <b>, which must not appear literally in the page.
    const std::string markup = platform::httpGet(site_->base() + "/dream/search?kw=%3Cb%3E");
    EXPECT_EQ(markup.find("<b>"), std::string::npos);
}

// One fixture file is reached through percent-encoded GBK, percent-encoded UTF-8, raw GBK bytes
// and raw UTF-8 bytes; rawRequest sends the target as given, which is what lets the raw-byte forms
// be tested.
TEST_F(SiteTest, ChineseFolderNamesArriveInEveryEncoding) {
    const std::string gbkPath = G("/取名知识/1.htm");
    const char* const targets[] = {
        "/%C8%A1%C3%FB%D6%AA%CA%B6/1.htm",              // GBK, percent-encoded
        "/%E5%8F%96%E5%90%8D%E7%9F%A5%E8%AF%86/1.htm",  // UTF-8, percent-encoded
    };
    for (const char* target : targets) {
        const std::string response = rawRequest(site_->port(), target);
        EXPECT_EQ(statusOf(response), 200) << target;
        EXPECT_TRUE(gbk::contains(response, G("取名知识第一篇"))) << target;
    }
    EXPECT_EQ(statusOf(rawRequest(site_->port(), gbkPath)), 200) << "raw GBK bytes";
    EXPECT_EQ(statusOf(rawRequest(site_->port(), "/取名知识/1.htm")), 200) << "raw UTF-8";
    EXPECT_TRUE(gbk::contains(platform::httpGet(site_->base() + gbkPath), G("第一篇")));
}

// Each path must get a 4xx status, and the body must not contain SECRET, the text kept outside the
// document root.
TEST_F(SiteTest, NoPathLeavesTheDocumentRoot) {
    const char* const attacks[] = {
        "/../outside.txt",
        "/%2e%2e/outside.txt",
        "/a/../../outside.txt",
        "/%2E%2E%2Foutside.txt",
        "/..%5coutside.txt",
        "/link.txt",
        "/%00",
        "/%zz",
        "//etc/passwd",
        "/dream/../../outside.txt",
    };
    for (const char* attack : attacks) {
        const std::string response = rawRequest(site_->port(), attack);
        const int status = statusOf(response);
        EXPECT_GE(status, 400) << attack;
        EXPECT_LT(status, 500) << attack;
        EXPECT_EQ(response.find("SECRET"), std::string::npos) << attack;
    }
    // A 70,000-byte target gets 414. Afterwards the site must still be alive and serve config.txt,
    // so none of these requests stopped the server.
    EXPECT_EQ(statusOf(rawRequest(site_->port(), std::string(70000, 'a'))), 414);
    EXPECT_TRUE(site_->alive());
    EXPECT_EQ(statusOf(rawRequest(site_->port(), "/config.txt")), 200);
}

// The CLI's exit status is 0 on success, 1 when the config has no marker, and 2 when update-db is
// given no --dir; the --json output is searched for a single field.
TEST_F(SiteTest, CliCommandsWorkAgainstTheSite) {
    int status = -1;
    const std::string cli = LANGHE_CLI;
    const std::string config = site_->base() + "/config.txt";
    std::string out = run(cli + " config " + config + " --json", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("\"remoteVersion\":\"8.8\""), std::string::npos) << out;
    EXPECT_NE(out.find("第一课|"), std::string::npos) << out;

    const std::string update = cli + " update-db --config " + config + " --dir " + folder_.string();
    out = run(update, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "updated 2\n");
    out = run(update + " --json", &status);
    EXPECT_NE(out.find("\"outcome\":\"current\""), std::string::npos) << out;

    out = run(cli + " config " + site_->base() + "/nomarker/config.txt", &status);
    EXPECT_EQ(status, 1);
    out = run(cli + " dream-url '牙齿' --template 'http://s/d?kw={关键词}'", &status);
    // The keyword is percent-encoded in GBK before it replaces the placeholder.
    EXPECT_EQ(out, "http://s/d?kw=%D1%C0%B3%DD\n");
    run(cli + " update-db --config " + config + " 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
}

TEST(SiteWithoutDictionary, EveryKeywordIsNotFound) {
    const fs::path root = fs::temp_directory_path() / ("langhe-empty-" + std::to_string(getpid()));
    fs::create_directories(root);
    {
        // The Site lives in an inner block so that it is destroyed before its root folder is
        // removed.
        Site site(root);
        ASSERT_FALSE(site.base().empty());
        const std::string page = platform::httpGet(
            dreamSearchAddress(site.base() + G("/dream/search?kw={关键词}"), G("牙齿、拔牙")));
        EXPECT_EQ(decideDreamPage(page), DreamOutcome::NotFound);
    }
    fs::remove_all(root);
}
