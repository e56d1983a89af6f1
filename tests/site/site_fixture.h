// A langhe-site child process over a small fixture root, and the raw HTTP
// helpers that the end-to-end tests share.
#pragma once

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

namespace langhe::sitetest {

using langhe::test::G;
using langhe::test::run;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

inline int connectTo(int port) {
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
inline std::string rawRequest(int port, const std::string& target,
                              const std::string& headers = "") {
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

inline int statusOf(const std::string& response) {
    return response.size() > 12 ? std::atoi(response.c_str() + 9) : 0;
}

inline std::string headOf(const std::string& response) {
    return response.substr(0, response.find("\r\n\r\n"));
}
inline std::string bodyOf(const std::string& response) {
    const auto at = response.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : response.substr(at + 4);
}

inline NameDatabase sample(const std::string& version) {
    NameDatabase db;
    db.version = version;
    db.boyOneChar = G("浩");
    db.girlOneChar = G("雪");
    db.boyTwoChar = G("浩然|子轩");
    db.girlTwoChar = G("欣怡");
    db.nicknames = G("宝宝");
    return db;
}

inline void put(const fs::path& file, const std::string& bytes) {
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

inline std::string percentDecoded(const std::string& text) {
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

inline DreamAnswer readDreamPage(const std::string& page) {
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
inline DreamAnswer typeDream(const std::string& base, const std::string& typed) {
    return readDreamPage(
        platform::httpGet(dreamSearchAddress(base + G("/dream/search?kw={关键词}"), G(typed))));
}

inline bool contains(const std::vector<std::string>& list, const std::string& value) {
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

    static inline fs::path* dir_ = nullptr;
    static inline std::string* fresh_ = nullptr;
    static inline Site* site_ = nullptr;
    fs::path folder_;
    int attempts_ = 0, pauses_ = 0;
};

}  // namespace langhe::sitetest
