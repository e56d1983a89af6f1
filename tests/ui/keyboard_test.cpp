// The main window and its windows with the keyboard alone: the toolbar
// shortcuts, the exit shortcut, Enter on a page and Escape in a window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWebEngineView>

#include "eval/ui/scoring_page.h"
#include "naming/ui/favourites_ui.h"
#include "naming/ui/name_card.h"
#include "naming/ui/recommendation_window.h"
#include "naming_fixture.h"
#include "shell/web/content_browser.h"
#include "tools/ui/surname_window.h"

using namespace langhe;
using langhe::ui::MainWindow;

namespace {

class KeyboardTest : public test::NamingFixture {
  protected:
    void SetUp() override {
        NamingFixture::SetUp();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_.get();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
};

TEST_F(KeyboardTest, CtrlDigitsSelectTheToolbarItems) {
    struct Case {
        int key;
        int page;
        int item;
    };
    // Ctrl+3 (poem naming) needs a saved surname and Ctrl+4 opens a window:
    // both have their own tests; these are the plain page items.
    const Case cases[] = {
        {Qt::Key_5, MainWindow::ScoringPageIndex, 5},
        {Qt::Key_2, MainWindow::NamingPageIndex, 2},
        {Qt::Key_6, MainWindow::NicknamePageIndex, 6},
        {Qt::Key_7, MainWindow::NamingKnowledgePageIndex, 7},
        {Qt::Key_8, MainWindow::ParentingKnowledgePageIndex, 8},
        {Qt::Key_9, MainWindow::ToolsPageIndex, 9},
        {Qt::Key_1, MainWindow::HomePageIndex, 1},
    };
    for (const Case& c : cases) {
        press(c.key, Qt::ControlModifier);
        EXPECT_EQ(window_->currentPage(), c.page) << "Ctrl+" << (c.key - Qt::Key_0);
        EXPECT_EQ(window_->currentToolbarItem(), c.item) << "Ctrl+" << (c.key - Qt::Key_0);
    }
    // Ctrl+5 is "姓名评分": its page shows the scoring group.
    press(Qt::Key_5, Qt::ControlModifier);
    EXPECT_NE(qobject_cast<ui::ScoringPage*>(window_->page(window_->currentPage())), nullptr);
}

TEST_F(KeyboardTest, TabWalksTheHomePanelInReadingOrderThenTheModes) {
    ui::BasicInfoPanel* home = panel();
    home->surnameBox()->setFocus();
    const QList<QWidget*> expected{home->sexList(),
                                   home->lengthList(),
                                   home->kindList(),
                                   home->yearList(),
                                   home->monthList(),
                                   home->dayList(),
                                   home->hourList(),
                                   home->saveButton(),
                                   window_->homePage()->modeButton(ui::HomePage::NormalMode)};
    for (QWidget* next : expected) {
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->accessibleName().toStdString();
    }
}

TEST_F(KeyboardTest, SurnameOriginFollowsTheChartButtonInTheNamingPagesTabOrder) {
    press(Qt::Key_2, Qt::ControlModifier);
    page()->surnameBox()->setText(QStringLiteral("王"));  // enables "姓氏起源"
    auto* origin = page()->findChild<QPushButton*>(QStringLiteral("surnameOriginButton"));
    ASSERT_NE(origin, nullptr);
    page()->chartButton()->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), origin);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), page()->chartButton());
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButtonAndTheDefaultOnlyFromAnInput) {
    press(Qt::Key_2, Qt::ControlModifier);
    page()->surnameBox()->setText(QStringLiteral("王"));
    generate();
    const std::vector<std::string> names = page()->lastGeneratedNames();
    ASSERT_FALSE(names.empty());
    int runs = 0;
    QObject::connect(page()->generateButton(), &QPushButton::clicked, [&runs] { ++runs; });
    auto enterOn = [this](QWidget* widget) {
        window_->activateWindow();  // again after a window closed
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        widget->setFocus();
        ASSERT_TRUE(test::waitUntil([widget] { return widget->hasFocus(); }));
        press(Qt::Key_Return);
    };

    // "高分姓名推荐" opens its window; the grid takes Enter for nothing.
    bool recommended = false;
    test::whenModalOpens([&](QWidget* modal) {
        auto* window = qobject_cast<ui::RecommendationWindow*>(modal);
        recommended = window != nullptr;
        if (window) test::waitUntil([window] { return !window->filling(); }, 30000);
    });
    enterOn(page()->recommendButton());
    EXPECT_TRUE(recommended);
    enterOn(page()->grid());
    EXPECT_EQ(runs, 0) << "Enter started a new run";
    EXPECT_EQ(page()->lastGeneratedNames(), names);

    // On the home page "普通取名" runs its mode and saves nothing; from a list
    // of the basic information Enter saves.
    press(Qt::Key_1, Qt::ControlModifier);
    panel()->surnameBox()->setText(QStringLiteral("李"));
    informations_.clear();
    enterOn(window_->homePage()->modeButton(ui::HomePage::NormalMode));
    EXPECT_EQ(window_->currentPage(), MainWindow::NamingPageIndex);
    EXPECT_TRUE(informations_.isEmpty());
    EXPECT_EQ(setting("常用", "姓"), "王");
    press(Qt::Key_1, Qt::ControlModifier);
    enterOn(panel()->yearList());
    EXPECT_EQ(informations_, QStringList{QStringLiteral("信息保存成功!")});
    EXPECT_EQ(setting("常用", "姓"), "李");
}

// The result grid is no trap: Tab and Shift+Tab leave it, the arrows move in
// it, and the buttons after it are reached by Tab.
TEST_F(KeyboardTest, TabLeavesTheResultGridBothWaysAndTheArrowsMoveInIt) {
    press(Qt::Key_2, Qt::ControlModifier);
    page()->surnameBox()->setText(QStringLiteral("王"));
    generate();
    QTableWidget* grid = page()->grid();
    ASSERT_GT(grid->rowCount(), 1);
    grid->setFocus();
    ASSERT_TRUE(test::waitUntil([grid] { return grid->hasFocus(); }));
    grid->setCurrentCell(0, 0);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
    EXPECT_TRUE(grid->hasFocus());

    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page()->generateButton());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* before = QApplication::focusWidget();
    EXPECT_NE(before, grid);
    EXPECT_TRUE(before && page()->isAncestorOf(before));

    grid->setFocus();
    QSet<QWidget*> reached;
    for (int i = 0; i < 30; ++i) {
        press(Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    for (QWidget* button : std::initializer_list<QWidget*>{
             page()->recommendButton(), page()->fateButton(), page()->favouritesButton(),
             page()->chartButton(), page()->previewButton(), page()->printButton()})
        EXPECT_TRUE(reached.contains(button)) << button->accessibleName().toStdString();
}

// Space, the Menu key or Shift+F10 on a name opens its card (Enter still does
// nothing there); the keyboard walks the card, likes, selects and copies, and
// Escape or "X" hand the focus back to the same cell.
TEST_F(KeyboardTest, SpaceOrTheMenuKeyOpensTheNameCardWhichTheKeyboardWalksAndLeaves) {
    press(Qt::Key_2, Qt::ControlModifier);
    page()->surnameBox()->setText(QStringLiteral("王"));
    generate();
    QTableWidget* grid = page()->grid();
    ui::NameCard* card = page()->card();
    grid->setFocus();
    ASSERT_TRUE(test::waitUntil([grid] { return grid->hasFocus(); }));
    grid->setCurrentCell(1, 2);
    const QString name = grid->item(1, 2)->text();
    int runs = 0;
    QObject::connect(page()->generateButton(), &QPushButton::clicked, [&runs] { ++runs; });
    auto focusInCard = [card] {
        QWidget* focus = QApplication::focusWidget();
        return focus && card->isAncestorOf(focus);
    };

    press(Qt::Key_Return);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(runs, 0);

    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Key k : {Key{Qt::Key_Space, Qt::NoModifier}, Key{Qt::Key_Menu, Qt::NoModifier},
                        Key{Qt::Key_F10, Qt::ShiftModifier}}) {
        SCOPED_TRACE(k.key);
        press(k.key, k.modifiers);
        ASSERT_TRUE(card->isVisible());
        EXPECT_EQ(card->cardName(), name);
        EXPECT_EQ(QApplication::focusWidget(), card->nameLabel());
        EXPECT_TRUE(window_->pageControl()->geometry().contains(card->geometry()));
        press(Qt::Key_Escape);
        EXPECT_FALSE(card->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 2));
    }

    // Tab walks the card's lines and buttons, then comes back to the grid with
    // the card still open; Escape there closes it.
    press(Qt::Key_Space);
    QList<QWidget*> walked;
    for (int i = 0; i < 15 && focusInCard(); ++i) {
        walked << QApplication::focusWidget();
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(card->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{card->scoreLabel(), card->pinyinLabel(),
                                                      card->likeButton(), card->copyButton(),
                                                      card->closeButton()})
        EXPECT_TRUE(walked.contains(w)) << w->accessibleName().toStdString();
    press(Qt::Key_Escape);
    EXPECT_FALSE(card->isVisible());

    // "喜欢" with Space; the pinyin selected with Shift+End and copied.
    press(Qt::Key_Space);
    while (focusInCard() && QApplication::focusWidget() != card->likeButton()) press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), card->likeButton());
    press(Qt::Key_Space);
    EXPECT_EQ(card->likeButton()->text(), QStringLiteral("已关注"));
    EXPECT_TRUE(ui::isLiked(name));
    EXPECT_TRUE(focusInCard());  // the disabled button handed the focus on
    while (focusInCard() && QApplication::focusWidget() != card->pinyinLabel())
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), card->pinyinLabel());
    press(Qt::Key_Home);
    press(Qt::Key_End, Qt::ShiftModifier);
    QApplication::clipboard()->clear();
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), card->pinyinLabel()->text());

    // "X" with Space closes the card and hands the focus back.
    while (focusInCard() && QApplication::focusWidget() != card->closeButton()) press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), card->closeButton());
    press(Qt::Key_Space);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // Tab from the grid leaves it and closes an open card.
    press(Qt::Key_Menu);
    press(Qt::Key_Escape);
    grid->setFocus();
    press(Qt::Key_Space);
    ASSERT_TRUE(card->isVisible());
    grid->setFocus();
    press(Qt::Key_Tab);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(runs, 0);
}

TEST_F(KeyboardTest, EnterOnTheNamingPageGeneratesNames) {
    press(Qt::Key_2, Qt::ControlModifier);
    page()->surnameBox()->setText(QStringLiteral("王"));
    page()->surnameBox()->setFocus();
    bool done = false;
    QObject::connect(page(), &ui::NamingPage::generationFinished, [&] { done = true; });
    press(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return done; }, 30000));
    EXPECT_GT(page()->grid()->rowCount(), 0);
}

TEST_F(KeyboardTest, CtrlQAndCtrl0AskTheExitQuestion) {
    press(Qt::Key_5, Qt::ControlModifier);
    questions_.clear();
    answer_ = false;  // declined: the window stays on its page
    press(Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(questions_.size(), 1);
    press(Qt::Key_0, Qt::ControlModifier);
    ASSERT_EQ(questions_.size(), 2);
    EXPECT_EQ(questions_[0], questions_[1]);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->currentPage(), MainWindow::ScoringPageIndex);
    EXPECT_EQ(window_->currentToolbarItem(), 5);
}

TEST_F(KeyboardTest, EnterOnTheScoringPageScoresTheName) {
    press(Qt::Key_5, Qt::ControlModifier);
    auto* page = qobject_cast<ui::ScoringPage*>(window_->page(MainWindow::ScoringPageIndex));
    ASSERT_NE(page, nullptr);
    page->reportBox()->clear();
    page->surnameBox()->setText(QStringLiteral("李"));
    page->givenNameBox()->setText(QStringLiteral("小龙"));
    page->givenNameBox()->setFocus();
    ASSERT_TRUE(test::waitUntil([&] { return page->givenNameBox()->hasFocus(); }));
    EXPECT_EQ(window_->defaultButton(), page->scoreButton());
    press(Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return !page->reportBox()->toPlainText().isEmpty(); }));
    EXPECT_TRUE(page->reportBox()->toPlainText().contains(QStringLiteral("天格")));
}

TEST_F(KeyboardTest, EnterOnTheScoringPageWithoutANameTellsWhyThroughTheWindow) {
    press(Qt::Key_5, Qt::ControlModifier);
    auto* scoring = qobject_cast<ui::ScoringPage*>(window_->page(window_->currentPage()));
    ASSERT_NE(scoring, nullptr);
    scoring->surnameBox()->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(informations_, QStringList{ui::storedText("scoring.emptyName")});
    EXPECT_EQ(titles_.back(), window_->caption());
}

TEST_F(KeyboardTest, EnterDoesNothingWhereThePageHasNoDefaultButton) {
    press(Qt::Key_9,
          Qt::ControlModifier);  // the tools page: four window buttons, none default
    EXPECT_EQ(window_->defaultButton(), nullptr);
    window_->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(window_->currentPage(), MainWindow::ToolsPageIndex);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(KeyboardTest, EscapeClosesTheSecondaryWindows) {
    for (const char* name : {"81数理表", "汉字五行", "生辰八字"}) {
        bool opened = false, closedByEscape = false;
        test::whenModalOpens([&](QWidget* dialog) {
            opened = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
            closedByEscape = !dialog->isVisible();
        });
        EXPECT_EQ(window_->openWindow(QString::fromUtf8(name)), QDialog::Rejected) << name;
        EXPECT_TRUE(opened) << name;
        EXPECT_TRUE(closedByEscape) << name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name;
    }
}

// In the windows that show a page the browser holds the focus, and a page
// keeps the keys it gets.
TEST_F(KeyboardTest, EscapeClosesTheWindowsWithABrowserFromTheBrowser) {
    auto escapeFromBrowser = [](QWidget* window) {
        auto* browser = window->findChild<ui::ContentBrowser*>();
        ASSERT_NE(browser, nullptr);
        bool loaded = false;
        QObject::connect(browser, &QWebEngineView::loadFinished, [&loaded] { loaded = true; });
        browser->setHtml(QStringLiteral("<p>page</p>"));
        ASSERT_TRUE(test::waitUntil([&loaded] { return loaded; }, 15000));
        browser->setFocus();
        ASSERT_TRUE(test::waitUntil([browser] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == browser || browser->isAncestorOf(focus));
        }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    };
    for (const char* name : {"关于我们", "教学视频", "周公解梦"}) {
        bool closedByEscape = false;
        test::whenModalOpens([&](QWidget* dialog) {
            escapeFromBrowser(dialog);
            closedByEscape = !dialog->isVisible();
        });
        EXPECT_EQ(window_->openWindow(QString::fromUtf8(name)), QDialog::Rejected) << name;
        EXPECT_TRUE(closedByEscape) << name;
    }
    // "姓氏起源" is not modal.
    QPointer<ui::SurnameOriginWindow> origin =
        new ui::SurnameOriginWindow("", "", window_->services(), window_.get());
    origin->setAttribute(Qt::WA_DeleteOnClose);
    origin->show();
    origin->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(origin));
    escapeFromBrowser(origin);
    EXPECT_TRUE(test::waitUntil([&origin] { return origin.isNull(); }));
}

}  // namespace
