// The dream window and the surname origin against a local langhe-site.
#ifdef LANGHE_SITE

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "live_site.h"
#include "loopback_server.h"
#include "naming_fixture.h"
#include "online/remote_config.h"
#include "shell/online_content.h"
#include "tools/ui/dream_window.h"
#include "tools/ui/surname_window.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::putFile;
using langhe::test::waitUntil;

namespace {

std::string G(const char* utf8) {
    return toGbk(QString::fromUtf8(utf8));
}

void pause(int ms) {
    waitUntil([] { return false; }, ms);
}

// A site with a dream dictionary of two items, a page without either marker,
// surname pages and the surname list (rewritten by the tests). Each suite
// starts its own and ends it in TearDownTestSuite.
class ToolsSite {
  public:
    static void start() {
        site_ = new test::LiveSite("tools-ui");
        putFile(site_->root() / "dream/dreams.gbk",
                G("牙齿、拔牙\t梦见牙齿，提醒你多关心家人。\na b9\t梦见英文字母。\n"));
        putFile(site_->root() / "plain.htm", "<html><body>maintenance</body></html>");
        putFile(site_->root() / "index.htm", "<html><body>index</body></html>");
        putFile(site_->root() / "search.htm", "<html><body>search</body></html>");
        putFile(site_->root() / "name/王.htm", "<html><body>wang</body></html>");
        site_->start();
    }
    static void stop() {
        delete site_;
        site_ = nullptr;
    }
    static test::LiveSite& get() { return *site_; }

  private:
    static inline test::LiveSite* site_ = nullptr;
};

// A surname list of n names, "王" last.
std::string surnameList(int n) {
    std::string text;
    for (int i = 1; i < n; ++i) text += G("姓") + std::to_string(i) + " ";
    return text + G("王");
}

class DreamWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ToolsSite::start(); }
    static void TearDownTestSuite() { ToolsSite::stop(); }
    void SetUp() override {
        ASSERT_FALSE(site().base().isEmpty()) << "langhe-site did not start";
        useTemplate(site().base() + QStringLiteral("/dream/search?kw={关键词}"));
        MainWindow::Services s;
        s.inform = [this](QWidget*, const QString& title, const QString& text) {
            messages_ << QStringLiteral("i:") + title + QStringLiteral(":") + text;
            starterEnabled_ << (dream_->searchButton()->isEnabled() && dream_->tree()->isEnabled());
        };
        s.error = [this](QWidget*, const QString& title, const QString& text) {
            messages_ << QStringLiteral("e:") + title + QStringLiteral(":") + text;
            starterEnabled_ << (dream_->searchButton()->isEnabled() && dream_->tree()->isEnabled());
        };
        dream_ = std::make_unique<DreamWindow>(s);
        QObject::connect(dream_.get(), &DreamWindow::searchFinished, [this] { ++finished_; });
        dream_->show();
    }
    // Clicks "搜索" and waits until the search has shown its outcome.
    void searchTyped() {
        const int before = finished_;
        dream_->searchButton()->click();
        if (!dream_->keywordBox()->text().isEmpty()) {
            ASSERT_TRUE(waitUntil([&] { return finished_ > before; }, 20000));
        }
    }
    void TearDown() override { setCurrentRemoteConfig({}); }

    static test::LiveSite& site() { return ToolsSite::get(); }
    static void useTemplate(const QString& address) {
        RemoteConfig config;
        config.dreamSearchAddress = toGbk(address);
        setCurrentRemoteConfig(config);
    }
    QByteArray shown() const { return dream_->browser()->address().toEncoded(); }
    void clickItem(QTreeWidgetItem* item) {
        QTreeWidget* tree = dream_->tree();
        tree->scrollToItem(item);
        test::leftClick(tree->viewport(), tree->visualItemRect(item).center());
    }
    QTreeWidgetItem* category(const char* name) const {
        return dream_->tree()->findItems(QString::fromUtf8(name), Qt::MatchExactly).value(0);
    }

    std::unique_ptr<DreamWindow> dream_;
    QStringList messages_;
    QList<bool> starterEnabled_;
    int finished_ = 0;
};

TEST_F(DreamWindowTest, OnlyAMouseChangeToAKeywordSearches) {
    EXPECT_FALSE(dream_->topLabel()->text().isEmpty());
    QTreeWidget* tree = dream_->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 9);
    QTreeWidgetItem* body = category("身体");
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->isExpanded());

    // A category starts nothing; neither do the keyboard or the program.
    clickItem(body);
    EXPECT_EQ(tree->currentItem(), body);
    tree->expandItem(body);
    pause(50);
    tree->setCurrentItem(body->child(0));
    tree->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(tree, &down);
    EXPECT_EQ(tree->currentItem(), body->child(1));
    pause(50);
    EXPECT_TRUE(dream_->browser()->address().isEmpty());
    EXPECT_TRUE(messages_.isEmpty());

    // The whole item text is the keyword, "、" included.
    QTreeWidgetItem* teeth = body->child(2);
    ASSERT_EQ(teeth->text(0), QStringLiteral("牙齿、拔牙"));
    clickItem(teeth);
    ASSERT_TRUE(waitUntil([this] { return !dream_->browser()->address().isEmpty(); }));
    EXPECT_EQ(shown(),
              (site().base() + "/dream/search?kw=%D1%C0%B3%DD%A1%A2%B0%CE%D1%C0").toLatin1());
    EXPECT_TRUE(tree->isEnabled());
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_TRUE(waitUntil([this] { return dream_->promptLabel()->isHidden(); }, 15000));

    // Clicking the current item again changes nothing, so nothing is fetched.
    clickItem(teeth);
    pause(50);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(DreamWindowTest, TypedKeywordsAndEveryOutcome) {
    const QString notFound = "i:周公解梦:" + storedText("tools.dreamNotFound");
    const QString noAnswer = "e:周公解梦:" + storedText("tools.dreamNoAnswer");
    const QString empty = "i:周公解梦:" + storedText("tools.dreamEmptyKeyword");
    const QString found = site().base() + "/dream/search?kw=a%20b9";
    const QString plain = site().base() + "/plain.htm?kw={关键词}";
    struct Case {
        QString searchTemplate;
        const char* typed;
        QString message;  // empty: the page is shown
        QString address;  // what the browser shows afterwards
    };
    const QString dreamTemplate = site().base() + "/dream/search?kw={关键词}";
    const Case cases[] = {
        {dreamTemplate, "", empty, ""},
        {dreamTemplate, "a b9", "", found},         // ASCII as it is, a blank as %20
        {dreamTemplate, "a b9 ", notFound, found},  // typed text is not trimmed
        {dreamTemplate, "没有这个梦", notFound, found},
        {plain, "a b9", noAnswer, found},                          // neither marker
        {"", "a b9", noAnswer, found},                             // no configuration
        {"http://127.0.0.1:1/{关键词}", "a b9", noAnswer, found},  // nothing listens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        useTemplate(c.searchTemplate);
        messages_.clear();
        starterEnabled_.clear();
        dream_->keywordBox()->setText(QString::fromUtf8(c.typed));
        searchTyped();
        EXPECT_EQ(messages_, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // The button is disabled while a search runs; an empty box starts none.
        EXPECT_EQ(starterEnabled_,
                  c.message.isEmpty() ? QList<bool>() : QList<bool>{c.message == empty});
        EXPECT_TRUE(dream_->searchButton()->isEnabled());
        EXPECT_EQ(shown(), c.address.toLatin1());
        if (c.message == empty) {
            EXPECT_EQ(dream_->focusWidget(), dream_->keywordBox());
        }
    }
    EXPECT_TRUE(waitUntil([this] { return dream_->promptLabel()->isHidden(); }, 15000));
    dream_->keywordBox()->setText(QStringLiteral("没有这个梦"));
    searchTyped();
    pause(100);
    EXPECT_TRUE(dream_->promptLabel()->isHidden()) << "the prompt does not come back";
}

TEST_F(DreamWindowTest, TreeIsDisabledWhileItsSearchRuns) {
    useTemplate(site().base() + "/plain.htm?kw={关键词}");
    QTreeWidgetItem* nature = category("自然");
    dream_->tree()->expandItem(nature);
    pause(50);
    clickItem(nature->child(0));
    ASSERT_TRUE(waitUntil([this] { return !messages_.isEmpty(); }));
    EXPECT_EQ(starterEnabled_, QList<bool>{false});
    EXPECT_TRUE(dream_->tree()->isEnabled());
    EXPECT_TRUE(dream_->browser()->address().isEmpty());
}

// A dream service that accepts and never answers: the window keeps answering,
// the starter stays disabled under a busy cursor, and closing the window
// abandons the search without a message.
TEST_F(DreamWindowTest, SilentServiceNeverFreezesTheWindow) {
    test::LoopbackServer silent([](const std::string&) { return std::nullopt; });
    useTemplate(QString::fromStdString(silent.base()) + QStringLiteral("/d?kw={关键词}"));
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    sinceTick.start();
    tick.start(10);
    dream_->keywordBox()->setText(QStringLiteral("牙齿"));
    dream_->searchButton()->click();
    pause(1500);
    tick.stop();
    // A fetch on the window's thread would hold the loop for the whole wait
    // (15 s); the bound leaves room for a loaded machine. The figure is kept
    // in the README.
    EXPECT_LT(longestGap, 500) << "the event loop paused while the search waited";
    std::printf("dream search against a silent service: longest pause of the event loop %lld ms\n",
                static_cast<long long>(longestGap));
    EXPECT_TRUE(dream_->searching());
    EXPECT_FALSE(dream_->searchButton()->isEnabled());
    EXPECT_EQ(dream_->cursor().shape(), Qt::BusyCursor);

    dream_->close();
    EXPECT_TRUE(dream_->searchButton()->isEnabled());
    EXPECT_NE(dream_->cursor().shape(), Qt::BusyCursor);
    pause(2500);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    EXPECT_EQ(finished_, 0);
}

class SurnameOriginTest : public test::NamingFixture {
  protected:
    static void SetUpTestSuite() { ToolsSite::start(); }
    static void TearDownTestSuite() { ToolsSite::stop(); }
    void SetUp() override {
        ASSERT_FALSE(ToolsSite::get().base().isEmpty()) << "langhe-site did not start";
        NamingFixture::SetUp();
        RemoteConfig config;
        config.contentBaseAddress = toGbk(base());
        setCurrentRemoteConfig(config);
        button_ = page()->findChild<QPushButton*>(QStringLiteral("surnameOriginButton"));
        ASSERT_TRUE(button_);
    }
    void TearDown() override { setCurrentRemoteConfig({}); }
    static QString base() { return ToolsSite::get().base(); }
    static void writeList(const std::string& text) {
        putFile(ToolsSite::get().root() / "surnames.txt", text);
    }
    // Presses the button and waits until the list has come and been used.
    void press() {
        button_->click();
        EXPECT_FALSE(button_->isEnabled()) << "disabled while the list comes";
        ASSERT_TRUE(waitUntil([this] { return button_->isEnabled(); }, 20000));
    }
    QList<SurnameOriginWindow*> windows() const {
        return window_->findChildren<SurnameOriginWindow*>();
    }
    QPushButton* button_ = nullptr;
};

TEST_F(SurnameOriginTest, ButtonFollowsTheSurnameBox) {
    QLineEdit* box = page()->surnameBox();
    box->clear();
    EXPECT_FALSE(button_->isEnabled());
    EXPECT_EQ(button_->text(), storedText("tools.surnameCaptionEmpty"));
    box->setText(QStringLiteral("欧阳"));
    EXPECT_TRUE(button_->isEnabled());
    EXPECT_TRUE(button_->text().startsWith(QStringLiteral("欧阳")))
        << button_->text().toStdString();
    EXPECT_EQ(button_->geometry(), QRect(642, 272, 132, 34));
    box->setText(QStringLiteral(" "));
    EXPECT_TRUE(button_->isEnabled()) << "only the empty text disables it";
}

TEST_F(SurnameOriginTest, ListNeedsMoreThanHundredNamesAndAnExactMatch) {
    page()->surnameBox()->setText(QStringLiteral("王"));
    const QString refused = storedText("tools.surnameListRefused");
    for (const std::string& list : {surnameList(100), std::string(), G("王\r\n李\r\n")}) {
        writeList(list);
        informations_.clear();
        titles_.clear();
        press();
        EXPECT_EQ(informations_, QStringList{refused});
        EXPECT_EQ(titles_, QStringList{QStringLiteral("信息：")});
        EXPECT_TRUE(windows().isEmpty());
        EXPECT_TRUE(button_->isEnabled());
    }

    writeList(surnameList(101));
    informations_.clear();
    press();
    EXPECT_TRUE(informations_.isEmpty());
    ASSERT_EQ(windows().size(), 1);
    SurnameOriginWindow* origin = windows().first();
    EXPECT_TRUE(origin->isVisible());
    EXPECT_FALSE(origin->isModal());
    EXPECT_EQ(origin->browser()->address(), QUrl(base() + QStringLiteral("/name/王.htm")));
    EXPECT_TRUE(button_->isEnabled());

    // A second press reuses the window; a trailing blank matches no name.
    page()->surnameBox()->setText(QStringLiteral("王 "));
    press();
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows().first(), origin);
    EXPECT_EQ(origin->browser()->address(), QUrl(base() + QStringLiteral("/index.htm")));

    // Closed, it is gone; the next press opens a new one.
    origin->closeAction()->trigger();
    ASSERT_TRUE(waitUntil([this] { return windows().isEmpty(); }));
    press();
    EXPECT_EQ(windows().size(), 1);
}

TEST_F(SurnameOriginTest, ToolbarFindAndResize) {
    writeList(surnameList(101));
    page()->surnameBox()->setText(QStringLiteral("王"));
    press();
    ASSERT_EQ(windows().size(), 1);
    SurnameOriginWindow* origin = windows().first();

    // The browser fills the window below the toolbar, at any size.
    for (const QSize size : {QSize(634, 487), QSize(534, 387)}) {
        origin->resize(size);
        EXPECT_EQ(origin->browser()->widget()->geometry(),
                  QRect(0, 48, size.width(), size.height() - 48));
    }

    origin->allSurnamesAction()->trigger();
    EXPECT_EQ(origin->browser()->address(), QUrl(base() + QStringLiteral("/index.htm")));

    // "查找" with an empty box keeps the window open; with a name it goes there.
    bool stayedOpen = false;
    test::whenModalOpens([&](QWidget* modal) {
        auto* find = qobject_cast<FindSurnameWindow*>(modal);
        ASSERT_TRUE(find);
        find->findButton()->click();
        stayedOpen = find->isVisible();
        find->surnameBox()->setText(QStringLiteral("李"));
        find->findButton()->click();
    });
    informations_.clear();
    origin->findSurnameAction()->trigger();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(informations_, QStringList{storedText("tools.findSurnameEmpty")});
    EXPECT_EQ(origin->browser()->address().toEncoded(),
              (base() + QStringLiteral("/search.htm?name=%C0%EE")).toLatin1());

    test::whenModalOpens([](QWidget* modal) {
        auto* find = qobject_cast<FindSurnameWindow*>(modal);
        ASSERT_TRUE(find);
        find->surnameBox()->setText(QStringLiteral("张"));
        find->cancelButton()->click();
    });
    origin->findSurnameAction()->trigger();
    EXPECT_EQ(origin->browser()->address().toEncoded(),
              (base() + QStringLiteral("/search.htm?name=%C0%EE")).toLatin1());
}

}  // namespace

#endif  // LANGHE_SITE
