// The online part of the main window against a local langhe-site: news panel,
// banner, version check, name-database status and the knowledge browsers.
#ifdef LANGHE_SITE

#include "shell/online_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "chars/messages.h"
#include "online/name_database.h"
#include "platform/files.h"
#include "platform/http.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "shell/text_boundary.h"
#include "shell/web/content_browser.h"
#include "startup/startup.h"
#include "ui_test_support.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::waitUntil;
namespace fs = std::filesystem;

namespace {

std::string G(const char* utf8) {
    return toGbk(QString::fromUtf8(utf8));
}

void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

NameDatabase sample(const char* version, const char* boys) {
    NameDatabase db;
    db.version = version;
    db.boyOneChar = G("浩");
    db.girlOneChar = G("雪");
    db.boyTwoChar = G(boys);
    db.girlTwoChar = G("欣怡");
    db.nicknames = G("宝宝");
    return db;
}

class OnlineContentTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ = new fs::path(fs::temp_directory_path() /
                             ("langhe-online-ui-" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        const std::string marker = message("online.marker");
        const std::string version = startup::programVersion();
        const std::string site = G("育儿知识地址[{site}]\r\n");
        const std::string database = G("云数据库[{site}/data/names.ldb]\r\n云数据库_版本号[2]\r\n");
        put(*root_ / "config.txt", marker + G("\r\n版本号[") + version + G("]\r\n") + site +
                                       G("新闻地址[{site}/news.htm]\r\n工具栏文本[新年好]\r\n") +
                                       database);
        put(*root_ / "nonews/config.txt", marker + G("\r\n工具栏文本[别处]\r\n") + site);
        // The browser reports this news address back with a slash appended.
        put(*root_ / "slash/config.txt",
            marker + G("\r\n新闻地址[{site}]\r\n工具栏文本[斜杠]\r\n") + site);
        put(*root_ / "index.htm", "<html><body>index</body></html>");
        put(*root_ / "old/config.txt", marker + G("\r\n版本号[V9.9]\r\n备用版本号[V9.8]\r\n") +
                                           G("更新地址[{site}/update.htm]\r\n") + database);
        put(*root_ / "oldfile/config.txt",
            marker + G("\r\n版本号[V9.9]\r\n更新地址[file:///etc/passwd]\r\n") + database);
        put(*root_ / "news.htm",
            "<html><body><a href='http://example.org/'>news</a></body></html>");
        put(*root_ / "育儿知识/1.htm", "<html><body>day 1</body></html>");
        put(*root_ / "取名知识/1.htm", "<html><body>article 1</body></html>");
        server_ = new std::string(encipherNameDatabase(sample("2", "浩然|子轩")));
        put(*root_ / "data/names.ldb", *server_);

        site_ = new QProcess;
        site_->start(QStringLiteral(LANGHE_SITE),
                     {"--port", "0", "--root", QString::fromStdString(root_->string())});
        if (site_->waitForReadyRead(10000)) {
            const QString line = QString::fromUtf8(site_->readLine());
            const qsizetype at = line.indexOf("http://");
            if (at >= 0) base_ = new QString(line.mid(at).section('/', 0, 2));
        }
    }
    static void TearDownTestSuite() {
        site_->terminate();
        site_->waitForFinished(5000);
        delete site_;
        delete base_;
        base_ = nullptr;
        delete server_;
        fs::remove_all(*root_);
        delete root_;
    }
    void SetUp() override { ASSERT_NE(base_, nullptr) << "langhe-site did not start"; }
    void TearDown() override { delete window_; }

    // A window over the site's configuration at path, started to the end.
    MainWindow* start(const QString& path) {
        window_ = new MainWindow;
        window_->setFadeStepMs(1);
        MainWindow::Services s;
        s.ask = [](QWidget*, const QString&, const QString&) { return false; };
        s.inform = [this](QWidget*, const QString& title, const QString& text) {
            informations_ << text;
            titles_ << title;
        };
        s.exit = [this](int code) { exitCodes_.push_back(code); };
        window_->setServices(s);
        OnlineContentOptions options;
        const std::string address = toGbk(*base_ + path);
        options.source = ConfigSource{
            address, address, [](std::string_view a) { return platform::httpGet(a); }, nullptr};
        options.openInBrowser = [this](const QUrl& url) { opened_ << url; };
        options.newsTimeoutMs = newsTimeoutMs_;
        QObject::connect(window_->homePage()->newsPanel(), &QStackedWidget::currentChanged,
                         [this](int page) { newsPages_ << page; });
        options.startDetached = [this](const QString& program, const QStringList& arguments) {
            started_ << (QStringList{program} + arguments);
            return true;
        };
        installOnlineContent(*window_, options);
        window_->create();
        EXPECT_TRUE(waitUntil([this] { return window_->startupFinished(); }, 20000));
        return window_;
    }
    std::string dbPath() const { return nameDatabasePath(platform::programFolder()); }

    static fs::path* root_;
    static QProcess* site_;
    static QString* base_;
    static std::string* server_;
    test::TempProgramFolder folder_;
    MainWindow* window_ = nullptr;
    int newsTimeoutMs_ = 10000;
    QList<int> newsPages_;
    QStringList informations_, titles_;
    std::vector<int> exitCodes_;
    QList<QUrl> opened_;
    QList<QStringList> started_;
};

fs::path* OnlineContentTest::root_ = nullptr;
QProcess* OnlineContentTest::site_ = nullptr;
QString* OnlineContentTest::base_ = nullptr;
std::string* OnlineContentTest::server_ = nullptr;

ContentBrowser* browserIn(QWidget* area) {
    return area->findChild<ContentBrowser*>();
}

TEST_F(OnlineContentTest, NewsBannerDownloadAndKnowledgePages) {
    MainWindow* w = start(QStringLiteral("/config.txt"));
    HomePage* home = w->homePage();
    ASSERT_TRUE(waitUntil([home] { return home->newsPanel()->currentIndex() == 1; }, 15000));
    EXPECT_EQ(w->frame().bannerText(), QStringLiteral("新年好"));
    home->retryButton()->click();
    EXPECT_EQ(home->newsPanel()->currentIndex(), 0);
    EXPECT_TRUE(home->newsTimer()->isActive());
    ASSERT_TRUE(waitUntil([home] { return home->newsPanel()->currentIndex() == 1; }, 15000));
    EXPECT_TRUE(informations_.isEmpty()) << "the program's own version runs on";
    EXPECT_EQ(home->status(), HomePage::Status::Success);
    EXPECT_EQ(home->statusText()->text(), QStringLiteral("成功连接至云服务器"));
    EXPECT_EQ(home->versionLabel()->text(), QStringLiteral("(2)")) << "downloaded";
    EXPECT_EQ(platform::readFile(dbPath()), *server_);
    EXPECT_EQ(currentNameDatabase().boyTwoChar, G("浩然|子轩"));

    // The news page refuses new windows; only a hovered web link goes to the
    // default browser.
    ContentBrowser* news = browserIn(home->newsBrowserArea());
    int refused = 0;
    QObject::connect(news->contentPage(), &ContentPage::newWindowRefused,
                     [&refused] { ++refused; });
    for (const char* link : {"  http://example.org/a.htm ", "javascript:alert(1)", ""}) {
        emit news->contentPage()->linkHovered(QString::fromLatin1(link));
        news->page()->runJavaScript(QStringLiteral("window.open('http://example.org/b.htm')"));
        const int expected = refused + 1;
        ASSERT_TRUE(waitUntil([&refused, expected] { return refused == expected; })) << link;
    }
    EXPECT_EQ(opened_, QList<QUrl>{QUrl(QStringLiteral("http://example.org/a.htm"))});

    // Knowledge tree: a header loads nothing, the first daily item its page.
    w->runToolbarRoutine(8);
    ParentingKnowledgePage* parenting = w->parentingKnowledgePage();
    ContentBrowser* tree = browserIn(parenting->browserArea());
    parenting->tree()->setCurrentItem(parenting->itemAt(366));
    EXPECT_TRUE(tree->url().isEmpty());
    EXPECT_FALSE(parenting->hintLabel()->isHidden());
    parenting->tree()->setCurrentItem(parenting->itemAt(1));
    EXPECT_EQ(tree->url(), QUrl(*base_ + QStringLiteral("/育儿知识/1.htm")));
    EXPECT_TRUE(waitUntil([parenting] { return parenting->hintLabel()->isHidden(); }, 15000));

    // Article list: row 10 is article 1.
    w->runToolbarRoutine(7);
    NamingKnowledgePage* naming = w->namingKnowledgePage();
    naming->articleList()->setCurrentRow(10);
    EXPECT_EQ(browserIn(naming->browserArea())->url(),
              QUrl(*base_ + QStringLiteral("/取名知识/1.htm")));
    EXPECT_TRUE(waitUntil([naming] { return naming->hintLabel()->isHidden(); }, 15000));

    // The knowledge browsers refuse new windows and open nothing.
    for (ContentBrowser* browser : {tree, browserIn(naming->browserArea())}) {
        bool refused = false;
        QObject::connect(browser->contentPage(), &ContentPage::newWindowRefused,
                         [&refused] { refused = true; });
        emit browser->contentPage()->linkHovered(QStringLiteral("http://example.org/k.htm"));
        browser->page()->runJavaScript(QStringLiteral("window.open('http://example.org/k.htm')"));
        EXPECT_TRUE(waitUntil([&refused] { return refused; }));
    }
    EXPECT_EQ(opened_.size(), 1) << "only the news link went to the default browser";
}

TEST_F(OnlineContentTest, NewsTimeoutShowsTheFailurePageAndTheBanner) {
    // An address the browser reports back in another form never counts as
    // loaded, so the timeout decides.
    newsTimeoutMs_ = 300;
    MainWindow* w = start(QStringLiteral("/slash/config.txt"));
    HomePage* home = w->homePage();
    ContentBrowser* news = browserIn(home->newsBrowserArea());
    ASSERT_TRUE(waitUntil([home] { return home->newsPanel()->currentIndex() == 2; }));
    EXPECT_EQ(w->frame().bannerText(), QStringLiteral("斜杠"));
    EXPECT_FALSE(home->newsTimer()->isActive());
    EXPECT_FALSE(home->retryButton()->isHidden());
    ASSERT_TRUE(waitUntil([news] { return news->url() == QUrl(*base_ + "/"); }, 15000));
    // Ask again until the page has loaded: one answer may still say "loading".
    bool loaded = false, asked = false;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!asked) {
                asked = true;
                news->page()->runJavaScript(QStringLiteral("document.readyState"),
                                            [&](const QVariant& v) {
                                                loaded = v.toString() == QStringLiteral("complete");
                                                asked = false;
                                            });
            }
            return loaded;
        },
        15000));
    EXPECT_EQ(home->newsPanel()->currentIndex(), 2);
    EXPECT_EQ(newsPages_, QList<int>{2});
}

TEST_F(OnlineContentTest, LateNewsPageStillShows) {
    newsTimeoutMs_ = 1;
    MainWindow* w = start(QStringLiteral("/config.txt"));
    HomePage* home = w->homePage();
    ASSERT_TRUE(waitUntil([home] { return home->newsPanel()->currentIndex() == 1; }, 15000));
    EXPECT_EQ(newsPages_, (QList<int>{2, 1}));
    EXPECT_EQ(w->frame().bannerText(), QStringLiteral("新年好"));
}

TEST_F(OnlineContentTest, CurrentDatabaseIsKeptAndRefreshDownloadsAgain) {
    // Same version as the server, other content: must not be replaced.
    const std::string local = encipherNameDatabase(sample("2", "子涵"));
    put(dbPath(), local);
    MainWindow* w = start(QStringLiteral("/config.txt"));
    HomePage* home = w->homePage();
    EXPECT_EQ(home->status(), HomePage::Status::Success);
    EXPECT_EQ(platform::readFile(dbPath()), local);

    fs::remove(dbPath());
    home->versionLabel()->clear();
    emit home->refreshPicture()->clicked();
    EXPECT_EQ(home->status(), HomePage::Status::Connecting);
    EXPECT_EQ(home->statusText()->text(), QStringLiteral("正在连接云服务器..."));
    ASSERT_TRUE(waitUntil([home] { return home->status() == HomePage::Status::Success; }));
    EXPECT_EQ(home->statusText()->text(), QStringLiteral("成功连接至云服务器"));
    EXPECT_EQ(home->versionLabel()->text(), QStringLiteral("(2)"));
    EXPECT_EQ(platform::readFile(dbPath()), *server_);
}

TEST_F(OnlineContentTest, NoNewsAddressShowsTheFailurePageWithoutRetry) {
    MainWindow* w = start(QStringLiteral("/nonews/config.txt"));
    HomePage* home = w->homePage();
    EXPECT_EQ(home->newsPanel()->currentIndex(), 2);
    EXPECT_TRUE(home->retryButton()->isHidden());
    EXPECT_FALSE(home->newsTimer()->isActive());
    EXPECT_EQ(w->frame().bannerText(), fromGbk(startup::bannerText()))
        << "the banner changes only after the news page is ready or timed out";
    EXPECT_EQ(home->status(), HomePage::Status::Failure);
    EXPECT_EQ(home->statusText()->text(), QStringLiteral("连接云服务器失败"));
    EXPECT_TRUE(exitCodes_.empty());
}

TEST_F(OnlineContentTest, OtherVersionInformsUpdatesAndExits) {
    const std::string updater = updateProgramPath(platform::programFolder());
    QStringList updaterCall{fromUtf8Path(updater)};
    for (const std::string& a : updateProgramArguments("ui_tests")) updaterCall << fromUtf8Path(a);
    struct Case {
        const char* config;
        bool updaterPresent;
        QList<QUrl> opened;
        QList<QStringList> started;
    };
    const Case cases[] = {
        {"/old/config.txt", false, {QUrl(*base_ + "/update.htm")}, {}},
        {"/old/config.txt", true, {}, {updaterCall}},
        {"/oldfile/config.txt", false, {}, {}},  // not a web address: nothing opens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config) + (c.updaterPresent ? " with updater" : ""));
        fs::remove(updater);
        if (c.updaterPresent) put(updater, "#!/bin/sh\n");
        informations_.clear();
        titles_.clear();
        exitCodes_.clear();
        opened_.clear();
        started_.clear();
        delete window_;
        MainWindow* w = start(QString::fromLatin1(c.config));
        EXPECT_EQ(informations_, QStringList{storedText("online_ui.updateRequired")});
        EXPECT_EQ(titles_, QStringList{w->caption()});
        EXPECT_EQ(exitCodes_, std::vector<int>{0});
        EXPECT_EQ(opened_, c.opened);
        EXPECT_EQ(started_, c.started);
        EXPECT_FALSE(platform::fileExists(dbPath())) << "no update after the version check";
        EXPECT_EQ(w->homePage()->status(), HomePage::Status::Connecting);
    }
}

}  // namespace

#endif  // LANGHE_SITE
