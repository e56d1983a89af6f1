// Starts langhe-site on a free loopback port over a small fixture root and
// drives the core, the CLI and raw HTTP against it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "chars/gbk.h"
#include "chars/messages.h"
#include "online/name_database.h"
#include "online/remote_config.h"
#include "platform/files.h"
#include "platform/http.h"
#include "startup/startup.h"
#include "test_util.h"
#include "tools/dream.h"
#include "tools/surname.h"

using namespace langhe;
using langhe::test::G;
using langhe::test::run;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A langhe-site child process serving `root` on a port of its choosing.
class Site {
  public:
    explicit Site(const fs::path& root) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(LANGHE_SITE, LANGHE_SITE, "--port", "0", "--root", root.c_str(), nullptr);
            _exit(127);
        }
        close(out[1]);
        FILE* in = fdopen(out[0], "r");
        char line[1024] = {};
        if (in && fgets(line, sizeof line, in)) {
            const std::string text(line);
            const auto at = text.find("http://");
            if (at != std::string::npos) base_ = text.substr(at, text.find('/', at + 7) - at);
        }
        if (in) fclose(in);
        const auto colon = base_.rfind(':');
        if (colon != std::string::npos) port_ = std::stoi(base_.substr(colon + 1));
    }
    ~Site() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    const std::string& base() const { return base_; }  // "http://127.0.0.1:<port>"
    int port() const { return port_; }

  private:
    pid_t pid_ = -1;
    std::string base_;
    int port_ = 0;
};

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// One raw request (bytes as given, no escaping); the whole response.
// `headers` are extra header lines, each ending in CR LF.
std::string rawRequest(int port, const std::string& target, const std::string& headers = "") {
    const int fd = connectTo(port);
    if (fd < 0) return {};
    const std::string request = "GET " + target +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                                "\r\n";
    if (send(fd, request.data(), request.size(), 0) < 0) return {};
    std::string response;
    char buffer[4096];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) response.append(buffer, n);
    close(fd);
    return response;
}

int statusOf(const std::string& response) {
    return response.size() > 12 ? std::atoi(response.c_str() + 9) : 0;
}

std::string headOf(const std::string& response) {
    return response.substr(0, response.find("\r\n\r\n"));
}
std::string bodyOf(const std::string& response) {
    const auto at = response.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : response.substr(at + 4);
}

NameDatabase sample(const std::string& version) {
    NameDatabase db;
    db.version = version;
    db.boyOneChar = G("浩");
    db.girlOneChar = G("雪");
    db.boyTwoChar = G("浩然|子轩");
    db.girlTwoChar = G("欣怡");
    db.nicknames = G("宝宝");
    return db;
}

void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// What a dream page answers: an interpretation (item), a list of links, or
// not found; links are the items named by its "search?kw=" links.
struct DreamAnswer {
    enum Kind { NoPage, Interpretation, List, NotFound } kind = NoPage;
    std::string item;                // GBK, for an interpretation
    std::vector<std::string> links;  // GBK items
};

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    return out;
}

DreamAnswer readDreamPage(const std::string& page) {
    DreamAnswer answer;
    const std::string found = G("<h1>周公解梦：梦见"), listed = G("<h1>周公解梦：与");
    if (decideDreamPage(page) == DreamOutcome::NotFound) {
        answer.kind = DreamAnswer::NotFound;
    } else if (const auto at = page.find(found); at != std::string::npos) {
        answer.kind = DreamAnswer::Interpretation;
        const auto from = at + found.size();
        answer.item = page.substr(from, page.find("</h1>", from) - from);
    } else if (page.find(listed) != std::string::npos) {
        answer.kind = DreamAnswer::List;
    }
    const std::string href = "<a href=\"search?kw=";
    for (auto at = page.find(href); at != std::string::npos; at = page.find(href, at + 1)) {
        const auto from = at + href.size();
        answer.links.push_back(percentDecoded(page.substr(from, page.find('"', from) - from)));
    }
    return answer;
}

// The dream page the site answers for a typed keyword (UTF-8 here, GBK on the wire).
DreamAnswer typeDream(const std::string& base, const std::string& typed) {
    return readDreamPage(
        platform::httpGet(dreamSearchAddress(base + G("/dream/search?kw={关键词}"), G(typed))));
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

class SiteTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ =
            new fs::path(fs::temp_directory_path() / ("langhe-site-" + std::to_string(getpid())));
        fs::remove_all(*dir_);
        const fs::path root = *dir_ / "www";
        const std::string marker = message("online.marker");
        put(root / "config.txt",
            marker + G("\r\n备用版本号[8.8]\r\n版本号[1.0]\r\n育儿知识地址[{site}]\r\n"
                       "周公解梦[{site}/dream/search?kw={关键词}]\r\n工具栏文本[主站]\r\n"
                       "云数据库[{site}/data/names.ldb]\r\n云数据库_版本号[2]\r\n"
                       "教学视频[第一课|{site}/t/1.htm]\r\n教学视频[]\r\n"
                       "教学视频[第二课|{site}/t/2.htm]\r\n"));
        put(root / "backup/config.txt", marker + G("工具栏文本[备用站]"));
        put(root / "nomarker/config.txt", G("版本号[1.0]工具栏文本[无标记]"));
        fresh_ = new std::string(encipherNameDatabase(sample("2")));
        put(root / "data/names.ldb", *fresh_);
        std::string tampered = *fresh_;
        tampered[tampered.size() / 3] ^= 0x40;
        put(root / "data/tampered.ldb", tampered);
        put(root / "data/truncated.ldb", fresh_->substr(0, fresh_->size() / 2));
        for (const char* bad : {"tampered", "truncated"})
            put(root / bad / "config.txt",
                marker + G("云数据库[{site}/data/") + bad + G(".ldb]云数据库_版本号[2]"));
        put(root / "dream/dreams.gbk",
            G("牙齿、拔牙\t梦见牙齿，多与家人近况有关。\r\n猫\t梦见猫，提醒留意身边小事。\n"
              "掉牙\t梦见掉牙。\n兔子\t梦见兔子。\n鸭子、兔子、老鼠\t梦见鸭子。\n"
              "飞机\t梦见飞机。\n飞蝶\t梦见飞蝶。\na b9\t梦见字母。\n"));
        put(root / "取名知识/1.htm", G("<p>取名知识第一篇</p>"));
        put(root / "big.bin", std::string(2 << 20, 'x'));
        put(*dir_ / "outside.txt", "SECRET");
        fs::create_symlink(*dir_ / "outside.txt", root / "link.txt");
        site_ = new Site(root);
    }
    static void TearDownTestSuite() {
        delete site_;
        fs::remove_all(*dir_);
        delete dir_;
        delete fresh_;
    }
    void SetUp() override {
        ASSERT_FALSE(site_->base().empty()) << "langhe-site did not start";
        folder_ =
            *dir_ /
            ("app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    // A source over the site that counts attempts and pauses instead of sleeping.
    ConfigSource source(const std::string& primary, const std::string& backup) {
        return ConfigSource{site_->base() + primary, site_->base() + backup,
                            [this](std::string_view address) {
                                ++attempts_;
                                return platform::httpGet(address);
                            },
                            [this](std::chrono::milliseconds) { ++pauses_; }};
    }
    NameDatabaseUpdate update(int* gets) {
        return NameDatabaseUpdate{folder_.string(),
                                  [gets](std::string_view address) {
                                      ++*gets;
                                      return platform::httpGet(address);
                                  },
                                  nullptr, nullptr};
    }
    std::string installed() {
        return platform::readFile(nameDatabasePath(folder_.string())).value_or("<missing>");
    }

    static fs::path* dir_;
    static std::string* fresh_;
    static Site* site_;
    fs::path folder_;
    int attempts_ = 0, pauses_ = 0;
};

fs::path* SiteTest::dir_ = nullptr;
std::string* SiteTest::fresh_ = nullptr;
Site* SiteTest::site_ = nullptr;

}  // namespace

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

TEST_F(SiteTest, BackupServesWhenThePrimaryFails) {
    const RemoteConfig c = fetchRemoteConfig(source("/missing.txt", "/backup/config.txt"));
    EXPECT_EQ(attempts_, 3);
    EXPECT_EQ(pauses_, 2);
    EXPECT_EQ(c.bannerText, G("备用站"));
}

TEST_F(SiteTest, MissingMarkerGivesFourAttemptsAndEmptyValues) {
    const RemoteConfig c =
        fetchRemoteConfig(source("/nomarker/config.txt", "/nomarker/config.txt"));
    EXPECT_EQ(attempts_, 4);
    EXPECT_EQ(pauses_, 4);
    EXPECT_EQ(c.remoteVersion, "");
    EXPECT_EQ(c.bannerText, "");
    EXPECT_TRUE(c.videos.empty());
}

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

TEST_F(SiteTest, TamperedOrTruncatedDownloadIsRefused) {
    const std::string old = encipherNameDatabase(sample("1"));
    for (const char* bad : {"/tampered/config.txt", "/truncated/config.txt"}) {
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
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string address = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/c";

    platform::HttpOptions options;
    options.totalTimeout = std::chrono::milliseconds(800);
    const auto start = Clock::now();
    EXPECT_EQ(platform::httpGet(address, options), "");
    const auto elapsed = Clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(700));
    EXPECT_LT(elapsed, std::chrono::seconds(3));
    close(fd);
    EXPECT_GT(platform::HttpOptions{}.totalTimeout.count(), 0) << "the default is bounded too";
}

TEST_F(SiteTest, HttpGetGivesNothingOnAnyFailure) {
    EXPECT_EQ(platform::httpGet(site_->base() + "/nothing.htm"), "") << "404";
    EXPECT_EQ(platform::httpGet("file:///etc/passwd"), "");
    EXPECT_EQ(platform::httpGet("ftp://127.0.0.1/x"), "");
    EXPECT_EQ(platform::httpGet(""), "");
    platform::HttpOptions small;
    small.maxBytes = 1 << 20;
    EXPECT_EQ(platform::httpGet(site_->base() + "/big.bin", small), "") << "over the size cap";
    EXPECT_EQ(platform::httpGet(site_->base() + "/big.bin").size(), 2u << 20);
    EXPECT_TRUE(platform::isWebAddress("HTTPS://example.org/a"));
    EXPECT_FALSE(platform::isWebAddress("javascript:alert(1)"));
    EXPECT_FALSE(platform::isWebAddress("http://a b"));
}

// A one-shot server that answers every request with `response`.
class CannedServer {
  public:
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
        thread_ = std::thread([this] {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            recv(client, buffer, sizeof buffer, 0);
            send(client, response_.data(), response_.size(), 0);
            close(client);
        });
    }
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
    std::string longWord;
    for (int i = 0; i < 40; ++i) longWord += G("猫");
    const std::string page = platform::httpGet(
        dreamSearchAddress(site_->base() + G("/dream/search?kw={关键词}"), longWord));
    EXPECT_EQ(decideDreamPage(page), DreamOutcome::NotFound);
    EXPECT_EQ(page.find(longWord), std::string::npos) << "an unread keyword is not echoed";
    const std::string markup = platform::httpGet(site_->base() + "/dream/search?kw=%3Cb%3E");
    EXPECT_EQ(markup.find("<b>"), std::string::npos);
}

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
    EXPECT_EQ(statusOf(rawRequest(site_->port(), std::string(70000, 'a'))), 414);
    EXPECT_TRUE(site_->alive());
    EXPECT_EQ(statusOf(rawRequest(site_->port(), "/config.txt")), 200);
}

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
    EXPECT_EQ(out, "http://s/d?kw=%D1%C0%B3%DD\n");
    run(cli + " update-db --config " + config + " 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
}

TEST(SiteWithoutDictionary, EveryKeywordIsNotFound) {
    const fs::path root = fs::temp_directory_path() / ("langhe-empty-" + std::to_string(getpid()));
    fs::create_directories(root);
    {
        Site site(root);
        ASSERT_FALSE(site.base().empty());
        const std::string page = platform::httpGet(
            dreamSearchAddress(site.base() + G("/dream/search?kw={关键词}"), G("牙齿、拔牙")));
        EXPECT_EQ(decideDreamPage(page), DreamOutcome::NotFound);
    }
    fs::remove_all(root);
}

// The committed site: its configuration announces the committed database, and
// that database is exactly what the builder makes of the committed lists.
TEST(CommittedSite, ConfigurationAndDatabaseAgree) {
    const std::string www = std::string(LANGHE_SOURCE_DIR) + "/site/www";
    Site site(www);
    ASSERT_FALSE(site.base().empty());
    ConfigSource source = defaultConfigSource();
    source.primary = site.base() + "/config.txt";
    source.backup = site.base() + "/backup/config.txt";
    for (const std::string& address : {source.primary, source.backup}) {
        source.primary = address;
        const RemoteConfig c = fetchRemoteConfig(source);
        EXPECT_EQ(c.remoteVersion, "V1.0") << address;
        EXPECT_EQ(c.contentBaseAddress, site.base()) << address;
        EXPECT_FALSE(c.videos.empty()) << address;
        const auto text = decipherNameDatabase(platform::httpGet(c.nameDatabaseAddress));
        ASSERT_TRUE(text) << address;
        EXPECT_EQ(parseNameDatabase(*text).version, c.nameDatabaseVersion) << address;
    }

    const fs::path built = fs::temp_directory_path() / ("langhe-built-" + std::to_string(getpid()));
    int status = -1;
    run(std::string(LANGHE_NAMEDB) + " --names " + LANGHE_SOURCE_DIR + "/site/names --out " +
            built.string() + " >/dev/null",
        &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(platform::readFile(built.string()), platform::readFile(www + "/data/names.ldb"))
        << "site/www/data/names.ldb is stale: rebuild it with langhe-namedb";
    fs::remove(built);
}

// The program must not send itself to an update at start against its own site.
TEST(CommittedSite, ProgramVersionNeedsNoUpdate) {
    Site site(std::string(LANGHE_SOURCE_DIR) + "/site/www");
    ASSERT_FALSE(site.base().empty());
    ConfigSource source = defaultConfigSource();
    for (const char* path : {"/config.txt", "/backup/config.txt"}) {
        source.primary = source.backup = site.base() + path;
        const RemoteConfig c = fetchRemoteConfig(source);
        ASSERT_FALSE(c.remoteVersion.empty()) << path;
        EXPECT_FALSE(updateRequired(c, startup::programVersion())) << path;
    }
}

// Every address the program can ask the committed site for answers with a GBK
// page: all tree items and list rows, every surname, the configuration, and
// the dream endpoint for every keyword of the tree.
TEST(CommittedSite, EveryAddressTheProgramAsksForAnswers) {
    const std::string www = std::string(LANGHE_SOURCE_DIR) + "/site/www";
    Site site(www);
    ASSERT_FALSE(site.base().empty());
    ConfigSource source = defaultConfigSource();
    source.primary = site.base() + "/config.txt";
    source.backup = site.base() + "/backup/config.txt";
    const RemoteConfig config = fetchRemoteConfig(source);
    const std::string& base = config.contentBaseAddress;
    ASSERT_FALSE(base.empty());

    auto expectPage = [](const std::string& address) {
        const std::string page = platform::httpGet(address);
        EXPECT_GT(page.size(), 200u) << address;
        EXPECT_NE(page.find("charset=\"gbk\""), std::string::npos) << address;
    };
    int treePages = 0;
    for (int index = 0; index <= 761; ++index)
        if (const auto address = knowledgeTreeAddress(base, index)) {
            expectPage(*address);
            ++treePages;
        }
    EXPECT_EQ(treePages, 365 + 13 + 125 + 52 + 34 + 32 + 20 + 38 + 12 + 61);

    const auto titles =
        platform::readFile(std::string(LANGHE_SOURCE_DIR) + "/data/tables/article_titles.gbk");
    ASSERT_TRUE(titles);
    const auto rows = gbk::split(*titles, "\n", false);
    EXPECT_GE(rows.size(), 30u);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        expectPage(*articleListAddress(base, row));

    const auto surnames = parseSurnameList(platform::httpGet(surnameListAddress(base)));
    EXPECT_TRUE(surnameListAccepted(surnames));
    for (const std::string& surname : surnames) expectPage(surnamePageAddress(base, surname));
    expectPage(surnameIndexAddress(base));
    expectPage(allSurnamesAddress(base));
    expectPage(findSurnameAddress(base, surnames.front()));
    for (const std::string& address : {config.newsAddress, config.aboutAddress})
        expectPage(address);
    for (const std::string& video : config.videos) expectPage(splitVideoEntry(video).address);

    int keywords = 0;
    for (const DreamCategory& category : dreamCategories())
        for (const std::string& item : category.items) {
            const std::string page =
                platform::httpGet(dreamSearchAddress(config.dreamSearchAddress, item));
            EXPECT_EQ(decideDreamPage(page), DreamOutcome::Found) << item;
            ++keywords;
        }
    EXPECT_EQ(keywords, 35 + 14 + 94 + 36 + 25 + 39 + 19 + 18 + 28);
    EXPECT_EQ(decideDreamPage(platform::httpGet(
                  dreamSearchAddress(config.dreamSearchAddress, G("不存在的梦境词")))),
              DreamOutcome::NotFound);
}

// The window's tree (the embedded table) is what dream_keywords.txt lists
// first; the builder checks the site's added items against that file.
TEST(CommittedSite, DreamKeywordsFileHoldsTheWindowsTree) {
    std::ifstream in(std::string(LANGHE_SOURCE_DIR) + "/site/content/dream_keywords.txt");
    std::vector<DreamCategory> listed;
    int added = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        if (line[0] == '+') {
            ++added;
            continue;
        }
        const auto tab = line.find('\t');
        DreamCategory category{G(line.substr(0, tab)), {}};
        const std::string items = G(line.substr(tab + 1));
        for (std::string_view item : gbk::split(items, " ", false))
            category.items.emplace_back(item);
        listed.push_back(category);
    }
    const auto& tree = dreamCategories();
    ASSERT_EQ(listed.size(), tree.size());
    for (std::size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(listed[i].name, tree[i].name) << i;
        EXPECT_EQ(listed[i].items, tree[i].items) << test::U(tree[i].name);
    }
    EXPECT_EQ(added, 9) << "each category gets its line of added items";
}

// Every word of every item the site knows leads to that item: its own page,
// or a page that links to it.
TEST(CommittedSite, EveryWordOfEveryDreamItemFindsIt) {
    const std::string www = std::string(LANGHE_SOURCE_DIR) + "/site/www";
    Site site(www);
    ASSERT_FALSE(site.base().empty());
    const auto dictionary = platform::readFile(www + "/dream/dreams.gbk");
    ASSERT_TRUE(dictionary);
    int items = 0;
    for (std::string_view line : gbk::split(*dictionary, "\n", false)) {
        const std::string item(line.substr(0, line.find('\t')));
        ++items;
        for (std::string_view word : gbk::split(item, G("、"), false)) {
            const DreamAnswer answer = typeDream(site.base(), test::U(std::string(word)));
            EXPECT_TRUE(answer.item == item || contains(answer.links, item))
                << test::U(std::string(word)) << " does not lead to " << test::U(item);
        }
    }
    EXPECT_GE(items, 302 + 100) << "the tree's items and at least 100 more";
}

// Words people type, and the page each gets: one interpretation, a list
// holding the named items, or not found.
TEST(CommittedSite, TypedDreamWordsFindTheirPages) {
    Site site(std::string(LANGHE_SOURCE_DIR) + "/site/www");
    ASSERT_FALSE(site.base().empty());
    struct Case {
        const char* typed;
        const char* item;                // the interpretation, or "" for a list or not found
        std::vector<const char*> among;  // items the list must link to
    };
    const Case cases[] = {
        {"牙齿", "牙齿、拔牙", {}},
        {"掉牙", "掉牙、牙齿脱落、牙掉了", {}},
        {"考试", "考试、考场", {}},
        {"结婚", "结婚、嫁人、娶妻", {}},
        {"怀孕", "孕妇、怀孕", {}},
        {"下雨", "下雨、淋雨、大雨", {}},
        {"鬼", "鬼、鬼怪", {}},
        {"蛇", "蛇", {}},
        {"死人", "死人", {}},
        {"水", "水", {}},
        {"火", "火", {}},
        {"猫", "猫", {}},
        {"狗", "狗", {}},
        {"老师", "老师", {}},
        {"前任", "前任、前男友、前女友", {}},
        {"迟到", "迟到、赶不上", {}},
        {"坠落", "坠落、跌落、掉下去、从高处掉下", {}},
        {"梦见蛇是什么意思", "蛇", {}},
        {"梦见掉牙了", "掉牙、牙齿脱落、牙掉了", {}},
        {"小狗", "狗", {}},
        {"飞", "", {"飞机", "飞蝶", "飞翔、飞行、会飞"}},
        {"钱", "", {"金钱", "钱包", "捡钱、捡到钱"}},
        {"牙", "", {"牙齿、拔牙", "掉牙、牙齿脱落、牙掉了"}},
        {"不存在的梦境词", "", {}},
    };
    for (const Case& c : cases) {
        const DreamAnswer answer = typeDream(site.base(), c.typed);
        if (*c.item) {
            EXPECT_EQ(answer.kind, DreamAnswer::Interpretation) << c.typed;
            EXPECT_EQ(test::U(answer.item), c.item) << c.typed;
        } else if (!c.among.empty()) {
            EXPECT_EQ(answer.kind, DreamAnswer::List) << c.typed;
            for (const char* item : c.among)
                EXPECT_TRUE(contains(answer.links, G(item))) << c.typed << ": no link to " << item;
        } else {
            EXPECT_EQ(answer.kind, DreamAnswer::NotFound) << c.typed;
        }
    }
}

// One column of a tab-separated list under site/content (UTF-8, "//" comments).
std::vector<std::string> contentColumn(const std::string& file, std::size_t column) {
    std::vector<std::string> values;
    std::ifstream in(std::string(LANGHE_SOURCE_DIR) + "/site/content/" + file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        std::vector<std::string> cells;
        for (std::size_t from = 0;;) {
            const auto tab = line.find('\t', from);
            cells.push_back(line.substr(from, tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        if (cells.size() > column) values.push_back(cells[column]);
    }
    return values;
}

// The 300 surnames of the committed ranking and the listed two-character
// surnames each answer with their own written page, and the list the program
// checks names them all.
TEST(CommittedSite, EveryCommonSurnameHasItsOwnPage) {
    const auto ranked = contentColumn("surname_ranking.tsv", 1);
    const auto compound = contentColumn("compound_surnames.tsv", 0);
    ASSERT_EQ(ranked.size(), 300u);
    ASSERT_GE(compound.size(), 20u);
    Site site(std::string(LANGHE_SOURCE_DIR) + "/site/www");
    ASSERT_FALSE(site.base().empty());
    const auto list = parseSurnameList(platform::httpGet(surnameListAddress(site.base())));
    const std::set<std::string> listed(list.begin(), list.end());
    for (const auto* names : {&ranked, &compound})
        for (const std::string& name : *names) {
            const std::string surname = G(name);
            EXPECT_EQ(listed.count(surname), 1u) << name << " is not on surnames.txt";
            // httpGet answers only a 200 with a body.
            const std::string page = platform::httpGet(surnamePageAddress(site.base(), surname));
            if (page.empty()) {
                ADD_FAILURE() << name << ": no page";
                continue;
            }
            EXPECT_TRUE(gbk::contains(page, G("<h1>" + name + "姓</h1>"))) << name;
            const auto from = page.find("<article>"), to = page.find("</article>");
            if (from == std::string::npos || to == std::string::npos || to < from) {
                ADD_FAILURE() << name << ": no article";
                continue;
            }
            const std::string article = page.substr(from, to - from);
            for (const char* section :
                 {"<h2>姓氏源流</h2>", "<h2>历史名人</h2>", "<h2>分布情况</h2>"})
                EXPECT_TRUE(gbk::contains(article, G(section))) << name << " " << section;
            std::string text;  // the article without its tags
            for (std::size_t at = 0; at < article.size();) {
                if (article[at] == '<') {
                    at = article.find('>', at);
                    at = at == std::string::npos ? article.size() : at + 1;
                } else {
                    text += article[at++];
                }
            }
            EXPECT_GT(text.size(), 200u) << name << ": too little text";
            for (const char* placeholder : {"TODO", "lorem", "待补充", "待完善"})
                EXPECT_FALSE(gbk::contains(article, G(placeholder))) << name << " " << placeholder;
        }
}

// The tutorial clips play in a browser: WebM served as video/webm, with byte
// ranges for seeking, and each tutorial page embeds its clip.
TEST(CommittedSite, TutorialVideosAreServedForPlayback) {
    Site site(std::string(LANGHE_SOURCE_DIR) + "/site/www");
    ASSERT_FALSE(site.base().empty());
    for (int n = 1; n <= 4; ++n) {
        const std::string path = "/tutorials/video/" + std::to_string(n) + ".webm";
        const std::string whole = rawRequest(site.port(), path);
        ASSERT_EQ(statusOf(whole), 200) << path;
        EXPECT_NE(headOf(whole).find("Content-Type: video/webm"), std::string::npos) << path;
        const std::string body = bodyOf(whole);
        ASSERT_GT(body.size(), 1000u) << path;
        EXPECT_EQ(body.substr(0, 4), "\x1a\x45\xdf\xa3") << path << ": no EBML header";
        EXPECT_NE(body.substr(0, 64).find("webm"), std::string::npos) << path << ": not WebM";
        EXPECT_LT(body.size(), 1u << 20) << path << ": keep the committed clips small";

        const std::string part = rawRequest(site.port(), path, "Range: bytes=100-199\r\n");
        EXPECT_EQ(statusOf(part), 206) << path;
        EXPECT_NE(headOf(part).find("Content-Range: bytes 100-199/" + std::to_string(body.size())),
                  std::string::npos)
            << path;
        EXPECT_EQ(bodyOf(part), body.substr(100, 100)) << path;

        const std::string page =
            platform::httpGet(site.base() + "/tutorials/" + std::to_string(n) + ".htm");
        EXPECT_NE(page.find("<video src=\"video/" + std::to_string(n) + ".webm\""),
                  std::string::npos)
            << n;
    }
}

// A port nothing listens on right now.
int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    close(fd);
    return ntohs(addr.sin_port);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    ASSERT_NE(text.find(from), std::string::npos) << from;
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// The committed nginx server block in front of the committed document root,
// with the dream search proxied to langhe-site, answers as langhe-site does.
TEST(CommittedSite, NginxConfigurationServesTheSameSite) {
    const std::string nginx = "/usr/sbin/nginx";
    if (access(nginx.c_str(), X_OK) != 0) GTEST_SKIP() << "nginx is not installed";
    const std::string www = std::string(LANGHE_SOURCE_DIR) + "/site/www";
    Site site(www);
    ASSERT_FALSE(site.base().empty());
    test::TempFolder dir("nginx");
    const int port = freePort();

    auto block =
        platform::readFile(std::string(LANGHE_SOURCE_DIR) + "/site/nginx/langhe-site.conf");
    ASSERT_TRUE(block);
    replaceAll(*block, "listen 80;", "listen 127.0.0.1:" + std::to_string(port) + ";");
    replaceAll(*block, "root /usr/share/langhe-site/www;", "root " + www + ";");
    replaceAll(*block, "127.0.0.1:18936", "127.0.0.1:" + std::to_string(site.port()));
    const std::string d = dir.path().string();
    put(dir.path() / "nginx.conf",
        "daemon off;\nworker_processes 1;\npid " + d + "/nginx.pid;\nerror_log " + d +
            "/error.log;\n" + (getuid() == 0 ? "user root;\n" : "") +
            "events {}\nhttp {\naccess_log off;\nclient_body_temp_path " + d +
            "/body;\nproxy_temp_path " + d + "/proxy;\nfastcgi_temp_path " + d +
            "/fastcgi;\nuwsgi_temp_path " + d + "/uwsgi;\nscgi_temp_path " + d + "/scgi;\n" +
            *block + "}\n");
    const pid_t pid = fork();
    if (pid == 0) {
        execl(nginx.c_str(), nginx.c_str(), "-p", d.c_str(), "-c", (d + "/nginx.conf").c_str(),
              "-e", (d + "/error.log").c_str(), nullptr);
        _exit(127);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int fd = -1;
    while ((fd = connectTo(port)) < 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (fd >= 0) close(fd);
    ASSERT_GE(fd, 0) << platform::readFile(d + "/error.log").value_or("nginx did not start");

    const std::string kw = "/dream/search?kw=%D1%C0%B3%DD%A1%A2%B0%CE%D1%C0";  // 牙齿、拔牙
    for (const std::string path : {"/surnames.txt", "/data/names.ldb", "/index.htm", "/news.htm",
                                   "/name/%E7%8E%8B.htm", "/tutorials/video/1.webm", kw.c_str()}) {
        const std::string viaNginx = rawRequest(port, path);
        const std::string direct = rawRequest(site.port(), path);
        EXPECT_EQ(statusOf(viaNginx), 200) << path << "\n"
                                           << platform::readFile(d + "/error.log").value_or("");
        EXPECT_EQ(bodyOf(viaNginx), bodyOf(direct)) << path;
    }
    // The configuration names the address it was asked at, nginx's here.
    for (const std::string path : {"/config.txt", "/backup/config.txt"}) {
        const std::string front = "http://127.0.0.1:" + std::to_string(port);
        std::string expected = platform::httpGet(site.base() + path);
        replaceAll(expected, site.base(), front);
        EXPECT_EQ(platform::httpGet(front + path), expected) << path;
    }
    EXPECT_NE(headOf(rawRequest(port, "/tutorials/video/1.webm")).find("video/webm"),
              std::string::npos);
    EXPECT_NE(headOf(rawRequest(port, "/index.htm")).find("charset=gbk"), std::string::npos);
    EXPECT_EQ(statusOf(rawRequest(port, "/nothing.htm")), 404);
    EXPECT_NE(statusOf(rawRequest(port, "/../site/nginx/langhe-site.conf")), 200);

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}
