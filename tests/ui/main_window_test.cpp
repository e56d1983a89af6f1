#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "platform/files.h"
#include "shell/pages.h"
#include "shell/text_boundary.h"
#include "startup/startup.h"
#include "store/settings.h"
#include "store/skins.h"
#include "ui_test_support.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::waitUntil;
using langhe::test::whenModalOpens;
namespace fs = std::filesystem;

namespace {

// A main window over a fresh program folder, its message boxes and its exit
// replaced by recorders.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { window_ = makeWindow(); }
    void TearDown() override { delete window_; }

    MainWindow* makeWindow() {
        auto* w = new MainWindow;
        w->setFadeStepMs(1);
        MainWindow::Services s;
        s.ask = [this](QWidget*, const QString& title, const QString& text) {
            questions_.push_back(text);
            titles_.push_back(title);
            return answer_;
        };
        s.inform = [this](QWidget*, const QString& title, const QString& text) {
            informations_.push_back(text);
            titles_.push_back(title);
        };
        s.exit = [this](int code) { exitCodes_.push_back(code); };
        w->setServices(s);
        return w;
    }
    void start(MainWindow* w) {
        w->create();
        ASSERT_TRUE(waitUntil([w] { return w->startupFinished(); }));
    }
    void saveSurname(const char* utf8) {
        writeSetting(serverIniPath(), toGbk(QStringLiteral("常用")), toGbk(QStringLiteral("姓")),
                     toGbk(QString::fromUtf8(utf8)));
    }

    test::TempProgramFolder folder_;
    MainWindow* window_ = nullptr;
    bool answer_ = false;
    QStringList questions_, informations_, titles_;
    std::vector<int> exitCodes_;
};

TEST_F(MainWindowTest, ToolbarItemsShowTheirPages) {
    start(window_);
    WindowFrame& frame = window_->frame();
    ASSERT_EQ(frame.toolbarItemCount(), 10);
    const QStringList captions{"首页",     "宝宝取名", "诗词取名", "关注列表", "姓名评分",
                               "宝宝小名", "取名知识", "育儿知识", "趣味工具", "退出软件"};
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(frame.toolbarCaption(i), captions[i - 1]);
    EXPECT_EQ(frame.selectedToolbarItem(), 1);
    struct Case {
        int item, page;
    };
    for (const Case c :
         {Case{2, 1}, Case{5, 2}, Case{6, 5}, Case{7, 3}, Case{8, 4}, Case{9, 6}, Case{1, 0}}) {
        SCOPED_TRACE(c.item);
        frame.clickToolbarItem(c.item);
        EXPECT_EQ(window_->currentPage(), c.page);
        EXPECT_EQ(window_->currentToolbarItem(), c.item);
        EXPECT_EQ(frame.selectedToolbarItem(), c.item);
    }
    // The home page's normal and high-score mode buttons run item 2's routine.
    window_->homePage()->modeButton(HomePage::HighScoreMode)->click();
    EXPECT_EQ(window_->currentPage(), 1);
    EXPECT_EQ(frame.selectedToolbarItem(), 2);
    EXPECT_EQ(window_->currentToolbarItem(), 2);
    // A real click on the item's place does the same.
    test::leftClick(window_, window_->frame().toolbarItemRect(5).center());
    EXPECT_EQ(window_->currentPage(), 2);
    EXPECT_EQ(window_->currentToolbarItem(), 5);
}

// Screen readers and UI automation find the painted toolbar items and
// title-bar buttons by name and press them.
TEST_F(MainWindowTest, PaintedItemsHaveAccessibleNamesAndPress) {
    start(window_);
    auto byName = [this](const QString& name) -> QAbstractButton* {
        for (QAbstractButton* b : window_->findChildren<QAbstractButton*>())
            if (b->accessibleName() == name) return b;
        return nullptr;
    };
    for (const char* name :
         {"首页", "宝宝取名", "诗词取名", "关注列表", "姓名评分", "宝宝小名", "取名知识",
          "育儿知识", "趣味工具", "退出软件", "关闭", "最小化", "菜单", "皮肤设置"})
        EXPECT_NE(byName(QString::fromUtf8(name)), nullptr) << name;
    byName(QStringLiteral("姓名评分"))->click();
    EXPECT_EQ(window_->currentPage(), 2);
    EXPECT_EQ(window_->frame().selectedToolbarItem(), 5);
    byName(QStringLiteral("关闭"))->click();
    EXPECT_EQ(questions_.back(), storedText("shell.exitQuestion"));
    // The stand-ins never take the mouse from the frame.
    test::leftClick(window_, window_->frame().toolbarItemRect(2).center());
    EXPECT_EQ(window_->currentPage(), 1);
}

TEST_F(MainWindowTest, FactoriesMayDeclineOrOpenANonModalWindow) {
    start(window_);
    int made = 0;
    window_->setWindowFactory(QStringLiteral("缘分取名"), [&made](QWidget*) -> QDialog* {
        ++made;
        return nullptr;
    });
    EXPECT_EQ(window_->openWindow(QStringLiteral("缘分取名")), QDialog::Rejected);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no placeholder either

    QPointer<QDialog> opened;
    window_->setWindowFactory(QStringLiteral("关于我们"), [&opened](QWidget* parent) {
        opened = new QDialog(parent);
        opened->setProperty("nonModal", true);
        return opened.data();
    });
    // Returns at once and leaves the window open without blocking the others.
    EXPECT_EQ(window_->openWindow(QStringLiteral("关于我们")), QDialog::Accepted);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(opened->isModal());
    opened->close();
    EXPECT_TRUE(waitUntil([&opened] { return opened.isNull(); }));  // deleted on close
}

TEST_F(MainWindowTest, PoemItemNeedsASavedSurname) {
    auto* panel = new QWidget;
    auto* box = new QLineEdit(panel);
    box->setObjectName(QStringLiteral("surnameBox"));
    window_->homePage()->setBasicInfoPanel(panel);
    start(window_);
    WindowFrame& frame = window_->frame();
    frame.clickToolbarItem(5);
    saveSurname("  ");  // blanks only count as no surname
    frame.clickToolbarItem(3);
    ASSERT_EQ(informations_.size(), 1);
    EXPECT_EQ(informations_[0], QStringLiteral("请先设置宝宝姓氏,设置完毕别忘了点击保存按钮哦!"));
    EXPECT_EQ(titles_.back(), window_->caption());
    EXPECT_EQ(window_->currentPage(), 0);
    EXPECT_EQ(window_->currentToolbarItem(), 1);
    EXPECT_EQ(frame.selectedToolbarItem(), 1);
    EXPECT_EQ(window_->focusWidget(), box);
    // The favourites window afterwards hands the highlight back to "首页".
    whenModalOpens([](QWidget*) {});
    frame.clickToolbarItem(4);
    EXPECT_EQ(frame.selectedToolbarItem(), 1);

    saveSurname(" 王 ");
    frame.clickToolbarItem(3);
    EXPECT_EQ(informations_.size(), 1);
    EXPECT_EQ(window_->currentPage(), 7);
    EXPECT_EQ(window_->currentToolbarItem(), 3);
    EXPECT_EQ(frame.selectedToolbarItem(), 3);
}

TEST_F(MainWindowTest, FavouritesWindowOpensAndTheHighlightReturns) {
    int opened = 0;
    window_->setWindowFactory(QStringLiteral("关注列表"), [&](QWidget* parent) {
        ++opened;
        auto* d = new QDialog(parent);
        d->setWindowTitle(QStringLiteral("关注列表"));
        return d;
    });
    start(window_);
    window_->frame().clickToolbarItem(2);
    QString title;
    bool modal = false;
    whenModalOpens([&](QWidget* w) {
        title = w->windowTitle();
        modal = w->isModal();
    });
    window_->frame().clickToolbarItem(4);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(title, QStringLiteral("关注列表"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(window_->frame().selectedToolbarItem(), 2);
    EXPECT_EQ(window_->currentToolbarItem(), 2);
    EXPECT_EQ(window_->currentPage(), 1);
}

TEST_F(MainWindowTest, ButtonsOpenTheirWindowsOrPlaceholders) {
    QStringList opened;
    for (const QString name :
         {"周公解梦", "汉字五行", "生辰八字", "81数理表", "教学视频", "关于我们"})
        window_->setWindowFactory(name, [&opened, name](QWidget* parent) {
            opened << name;
            return new QDialog(parent);
        });
    start(window_);
    for (int k = 0; k < 4; ++k) {
        whenModalOpens([](QWidget*) {});
        window_->toolsPage()->button(k)->click();
    }
    whenModalOpens([](QWidget*) {});
    window_->homePage()->videoButton()->click();
    whenModalOpens([](QWidget*) {});
    emit window_->homePage()->videoLabel()->clicked();
    const QList<QAction*> actions = window_->titleMenu()->actions();
    ASSERT_EQ(actions.size(), 5);  // two separators between three items
    EXPECT_EQ(actions[0]->text(), QStringLiteral("视频教学"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("关于我们"));
    EXPECT_EQ(actions[4]->text(), QStringLiteral("退出软件"));
    whenModalOpens([](QWidget*) {});
    actions[2]->trigger();
    EXPECT_EQ(opened, (QStringList{"周公解梦", "汉字五行", "生辰八字", "81数理表", "教学视频",
                                   "教学视频", "关于我们"}));
    // A window no feature has installed yet still opens, as a placeholder.
    QString placeholderTitle;
    whenModalOpens([&](QWidget* w) { placeholderTitle = w->windowTitle(); });
    window_->openWindow(QStringLiteral("缘分取名"));
    EXPECT_EQ(placeholderTitle, QStringLiteral("缘分取名"));
}

TEST_F(MainWindowTest, ExitDeclinedLeavesTheWindowAndReturnsTheHighlight) {
    start(window_);
    questions_.clear();  // the launcher question of the first start
    WindowFrame& frame = window_->frame();
    frame.clickToolbarItem(7);
    answer_ = false;
    frame.clickToolbarItem(10);
    EXPECT_EQ(frame.selectedToolbarItem(), 7);
    test::leftClick(window_, frame.titleButtonRect(WindowFrame::TitleButton::Close).center());
    window_->titleMenu()->actions().last()->trigger();
    EXPECT_FALSE(window_->close());
    ASSERT_EQ(questions_.size(), 4);
    for (const QString& q : questions_) EXPECT_EQ(q, questions_[0]);
    EXPECT_FALSE(questions_[0].isEmpty());
    EXPECT_EQ(titles_.back(), window_->caption());
    EXPECT_TRUE(exitCodes_.empty());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->currentToolbarItem(), 7);
}

TEST_F(MainWindowTest, ExitConfirmedFadesOutStopsWorkersAndEnds) {
    start(window_);
    std::atomic<bool> cancelled{false};
    window_->generationWorker().restart([&](WorkerContext& ctx) {
        while (!ctx.cancelled()) QThread::msleep(1);
        cancelled = true;
    });
    answer_ = true;
    window_->frame().clickToolbarItem(10);
    EXPECT_EQ(exitCodes_, std::vector<int>{0});
    EXPECT_EQ(window_->frame().frameOpacity(), 30);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(window_->generationWorker().isCreated());
    EXPECT_FALSE(window_->startupWorker().isCreated());
}

TEST_F(MainWindowTest, StartupRunsTheStepsInOrderAndEnablesGenerateLast) {
    writeSetting(skinConfigPath(), toGbk(QStringLiteral("窗口透明度")),
                 toGbk(QStringLiteral("透明度")), "229.5");
    std::mutex mutex;
    QStringList order;
    bool offUiThread = true;
    bool generateEnabledDuringSteps = false;
    auto record = [&](const char* name) {
        return [&, name](WorkerContext& ctx) {
            std::lock_guard lock(mutex);
            order << name;
            offUiThread &= QThread::currentThread() != qApp->thread();
            ctx.post([&] { generateEnabledDuringSteps |= window_->generateButton()->isEnabled(); });
        };
    };
    StartupHooks& hooks = window_->startupHooks();
    hooks.fillBirthdayLists = record("birthdays");
    hooks.loadBasicInfo = record("basic");
    hooks.loadFavourites = record("favourites");
    hooks.loadNameDatabase = record("database");
    hooks.listPoets = record("poets");
    hooks.remoteStartup = record("remote");
    hooks.localNameDatabaseVersion = [] { return std::string("2026.12"); };
    bool doneSignal = false;
    QObject::connect(window_, &MainWindow::startupDone, [&] { doneSignal = true; });
    window_->create();
    EXPECT_FALSE(window_->generateButton()->isEnabled());
    EXPECT_EQ(window_->windowTitle(), fromGbk(startup::caption()));
    ASSERT_TRUE(waitUntil([&] { return doneSignal; }));
    EXPECT_EQ(order,
              (QStringList{"birthdays", "basic", "favourites", "database", "poets", "remote"}));
    EXPECT_TRUE(offUiThread);
    EXPECT_FALSE(generateEnabledDuringSteps);
    EXPECT_TRUE(window_->generateButton()->isEnabled());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->frame().frameOpacity(), 229);
    EXPECT_EQ(window_->homePage()->versionLabel()->text(), QStringLiteral("(2026.12)"));
    EXPECT_EQ(window_->homePage()->hostNameLabel()->text(), fromGbk(startup::hostName()));
    QTreeWidget* tree = window_->parentingKnowledgePage()->tree();
    ASSERT_GE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* daily = tree->topLevelItem(0);
    ASSERT_GE(daily->childCount(), 365);
    EXPECT_EQ(daily->child(0)->text(0), QStringLiteral("育儿知识天天读 - 第1天"));
    EXPECT_EQ(daily->child(364)->text(0), QStringLiteral("育儿知识天天读 - 第365天"));
    EXPECT_FALSE(daily->isExpanded());
    EXPECT_EQ(window_->homePage()->status(), HomePage::Status::Connecting);  // the hook's job
}

TEST_F(MainWindowTest, WithoutTheOnlinePartTheStatusShowsNoConnection) {
    start(window_);
    HomePage* home = window_->homePage();
    EXPECT_EQ(home->status(), HomePage::Status::Failure);
    EXPECT_EQ(home->statusText()->text(), QStringLiteral("连接云服务器失败"));
    EXPECT_EQ(home->newsPanel()->currentIndex(), 2);
    EXPECT_TRUE(home->retryButton()->isHidden());
    EXPECT_EQ(home->versionLabel()->text(), QString());
    EXPECT_EQ(window_->frame().frameOpacity(), 255);  // no opacity key: opaque
}

TEST_F(MainWindowTest, StoredOpacityAfterTheFadeInIsNeverInvisible) {
    // A config.ini that names an existing skin is kept as it is at start, so
    // a missing opacity key stays missing; damaged values are held to the
    // slider's range or count as opaque.
    const std::string section = toGbk(QStringLiteral("窗口透明度")),
                      key = toGbk(QStringLiteral("透明度"));
    const std::pair<const char*, int> cases[] = {
        {nullptr, 255}, {"abc", 255}, {"0", 25}, {"-5", 25}, {"229.5", 229}};
    for (const auto& [stored, opacity] : cases) {
        fs::remove_all(fs::path(skins::skinFolder()));
        skins::ensureDefaultSkinFile();
        ASSERT_TRUE(skins::setCurrentSkinPath(skins::defaultSkinPath()));
        if (stored) {
            ASSERT_TRUE(writeSetting(skinConfigPath(), section, key, stored));
        }
        MainWindow* w = makeWindow();
        start(w);
        EXPECT_EQ(w->frame().frameOpacity(), opacity) << (stored ? stored : "(absent)");
        EXPECT_TRUE(w->isVisible());
        if (!stored) {
            EXPECT_EQ(readSetting(skinConfigPath(), section, key, "<absent>"), "<absent>");
        }
        delete w;
    }
}

TEST_F(MainWindowTest, LauncherQuestionIsAskedOncePerVersion) {
    answer_ = true;
    start(window_);
    ASSERT_EQ(questions_.size(), 1);
    const fs::path launcher = fs::path(folder_.desktop()) / "朗禾取名软件.desktop";
    EXPECT_TRUE(fs::exists(launcher));
    const std::string text = platform::readFile(launcher.string()).value_or("");
    EXPECT_NE(text.find(startup::executablePath()), std::string::npos);
    delete window_;
    window_ = makeWindow();
    start(window_);
    EXPECT_EQ(questions_.size(), 1);  // same version: nothing asked

    // A new version asks again; No still records it.
    writeSetting(serverIniPath(), toGbk(QStringLiteral("基本设置")),
                 toGbk(QStringLiteral("版本号")), "V0.1");
    fs::remove(launcher);
    answer_ = false;
    delete window_;
    window_ = makeWindow();
    start(window_);
    EXPECT_EQ(questions_.size(), 2);
    EXPECT_FALSE(fs::exists(launcher));
    EXPECT_FALSE(startup::versionMarkerDue());
}

TEST_F(MainWindowTest, TitleBarOpensTheSkinWindowAndTheMenuAndDragsTheWindow) {
    start(window_);
    WindowFrame& frame = window_->frame();
    EXPECT_FALSE(frame.titleButtonRect(WindowFrame::TitleButton::Close).isEmpty());
    // Right to left: close, minimise, menu, skin.
    EXPECT_GT(frame.titleButtonRect(WindowFrame::TitleButton::Close).left(),
              frame.titleButtonRect(WindowFrame::TitleButton::Minimise).left());
    EXPECT_GT(frame.titleButtonRect(WindowFrame::TitleButton::Menu).left(),
              frame.titleButtonRect(WindowFrame::TitleButton::Skin).left());
    QString title;
    QWidget* parent = nullptr;
    whenModalOpens([&](QWidget* w) {
        title = w->windowTitle();
        parent = w->parentWidget();
    });
    test::leftClick(window_, frame.titleButtonRect(WindowFrame::TitleButton::Skin).center());
    EXPECT_EQ(title, QStringLiteral("皮肤设置"));
    EXPECT_EQ(parent, window_);

    test::leftClick(window_, frame.titleButtonRect(WindowFrame::TitleButton::Menu).center());
    EXPECT_TRUE(window_->titleMenu()->isVisible());
    window_->titleMenu()->hide();

    // Dragging the title bar moves the window.
    const QPoint before = window_->pos();
    const QPointF from(300, 12);
    QMouseEvent press(QEvent::MouseButtonPress, from, window_->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_, &press);
    const QPointF to = from + QPointF(40, 25);
    QMouseEvent move(QEvent::MouseMove, to, window_->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window_, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, window_->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window_, &release);
    EXPECT_EQ(window_->pos(), before + QPoint(40, 25));
    EXPECT_EQ(questions_.size(), 1);  // only the launcher question; nothing else fired
}

TEST_F(MainWindowTest, ClicksOnThePageControlHideTheNameCard) {
    int hidden = 0;
    window_->setNameCardHider([&] { ++hidden; });
    start(window_);
    window_->showPage(MainWindow::ToolsPageIndex);
    test::leftClick(window_->page(MainWindow::ToolsPageIndex), QPoint(10, 470));
    EXPECT_EQ(hidden, 1);
}

TEST_F(MainWindowTest, SetPageInstallsAFeaturePage) {
    start(window_);
    window_->frame().clickToolbarItem(5);
    auto* scoring = new QLabel(QStringLiteral("scoring"));
    window_->setPage(MainWindow::ScoringPageIndex, scoring);
    EXPECT_EQ(window_->page(MainWindow::ScoringPageIndex), scoring);
    EXPECT_EQ(window_->currentPage(), MainWindow::ScoringPageIndex);
    EXPECT_EQ(window_->pageControl()->count(), MainWindow::kPageCount);
    window_->frame().clickToolbarItem(1);
    window_->frame().clickToolbarItem(5);
    EXPECT_EQ(window_->pageControl()->currentWidget(), scoring);
    // A naming page hands over its own "生成姓名", enabled since start-up is over.
    auto* button = new QPushButton(QStringLiteral("生成姓名"));
    window_->setPage(MainWindow::NamingPageIndex, button);
    window_->setGenerateButton(button);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(MainWindowTest, KnowledgeListsComeFromTheEmbeddedTables) {
    QListWidget* list = window_->namingKnowledgePage()->articleList();
    int chosen = -1;
    QObject::connect(window_->namingKnowledgePage(), &NamingKnowledgePage::articleChosen,
                     [&](int row) { chosen = row; });
    if (list->count() == 0) GTEST_SKIP() << "article titles not generated in this checkout";
    list->setCurrentRow(1);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(list->item(0)->text().isEmpty());
    ParentingKnowledgePage* page = window_->parentingKnowledgePage();
    page->addDailyItems();
    // The flat index counts every item in tree order, daily items included.
    ASSERT_GE(page->tree()->topLevelItemCount(), 2);
    QTreeWidgetItem* second = page->tree()->topLevelItem(1);
    EXPECT_EQ(page->flatIndex(second), 366);
    EXPECT_EQ(page->itemAt(366), second);
    if (second->childCount() > 0) {
        EXPECT_EQ(page->flatIndex(second->child(0)), 367);
        EXPECT_EQ(page->itemAt(367), second->child(0));
    }
    EXPECT_EQ(page->itemAt(365), page->tree()->topLevelItem(0)->child(364));
}

}  // namespace
