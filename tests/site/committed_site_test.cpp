// The committed site itself: its configuration, database, dream dictionary,
// surname pages, tutorial videos and nginx configuration, served for real.
#include "site_fixture.h"

using namespace langhe;
using namespace langhe::sitetest;

namespace {

// Where the program looks for its configuration on the committed site.
ConfigSource committedSource(const Site& site) {
    ConfigSource source = defaultConfigSource();
    source.primary = site.base() + "/config.txt";
    source.backup = site.base() + "/backup/config.txt";
    return source;
}

// The committed site: its configuration announces the committed database, and
// that database is exactly what the builder makes of the committed lists.
TEST(CommittedSite, ConfigurationAndDatabaseAgree) {
    const std::string www = std::string(LANGHE_SOURCE_DIR) + "/site/www";
    Site site(www);
    ASSERT_FALSE(site.base().empty());
    ConfigSource source = committedSource(site);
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
    ConfigSource source = committedSource(site);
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
    ASSERT_EQ(access(nginx.c_str(), X_OK), 0)
        << "nginx is not installed: it comes with the Debian package nginx (scripts/common.sh "
           "installs it)";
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

}  // namespace
