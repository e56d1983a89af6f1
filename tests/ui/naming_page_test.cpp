// The home page's basic information, the naming page's inputs, filters,
// generator, grid and name card, driven through their widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "eval/score.h"
#include "names/name_checks.h"
#include "naming/generator.h"
#include "naming/ui/favourites_ui.h"
#include "naming/ui/name_card.h"
#include "naming/ui/naming_filters.h"
#include "naming_fixture.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::waitUntil;

namespace {

class NamingPageTest : public test::NamingFixture {
  protected:
    // Every name of the grid, row by row.
    QStringList gridNames() const {
        QStringList names;
        QTableWidget* grid = page()->grid();
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (const QTableWidgetItem* item = grid->item(r, c);
                    item && !item->text().isEmpty())
                    names << item->text();
        return names;
    }
    void clickCell(int row, int column) {
        QTableWidget* grid = page()->grid();
        window_->activateWindow();
        waitUntil([this] { return window_->isActiveWindow(); }, 1000);
        grid->setFocus();
        grid->scrollTo(grid->model()->index(row, column));
        test::leftClick(grid->viewport(),
                        grid->visualRect(grid->model()->index(row, column)).center());
    }
};

TEST_F(NamingPageTest, HomePanelSavesTheBasicInformationForBothPagesAndARestart) {
    BasicInfoPanel* home = panel();
    ASSERT_NE(home, nullptr);
    home->saveButton()->click();
    EXPECT_EQ(informations_, QStringList{QStringLiteral("信息不完整!")});
    EXPECT_EQ(titles_.back(), window_->caption());
    EXPECT_EQ(setting("常用", "姓"), "<absent>");

    home->surnameBox()->setText(QStringLiteral("王"));
    home->sexList()->setCurrentIndex(1);
    home->lengthList()->setCurrentIndex(1);
    home->yearList()->setCurrentText(QStringLiteral("2020"));
    home->monthList()->setCurrentIndex(2);
    home->dayList()->setCurrentIndex(9);
    home->hourList()->setCurrentIndex(23);
    home->saveButton()->click();
    EXPECT_EQ(informations_.back(), QStringLiteral("信息保存成功!"));
    EXPECT_EQ(setting("常用", "性别"), "2");
    EXPECT_EQ(setting("常用", "个数"), "2");
    EXPECT_EQ(setting("常用", "年"), "2020");
    EXPECT_EQ(setting("常用", "时"), "23");

    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        EXPECT_EQ(page()->surnameBox()->text(), QStringLiteral("王"));
        EXPECT_TRUE(page()->girlButton()->isChecked());
        EXPECT_TRUE(page()->threeCharButton()->isChecked());
        EXPECT_EQ(page()->yearList()->currentText(), QStringLiteral("2020"));
        EXPECT_EQ(page()->monthList()->currentText(), QStringLiteral("3"));
        EXPECT_EQ(page()->dayList()->currentText(), QStringLiteral("10"));
        EXPECT_EQ(page()->hourList()->currentText(), QStringLiteral("23"));
        EXPECT_EQ(panel()->sexList()->currentText(), QStringLiteral("女"));
        EXPECT_EQ(panel()->lengthList()->currentText(), QStringLiteral("三字"));
        EXPECT_EQ(panel()->surnameBox()->text(), QStringLiteral("王"));
        start();
    }
}

// The birthday row sits inside its group: no unit label ("时" last) is cut or
// drawn over the group's right frame, and none runs into the next list.
TEST_F(NamingPageTest, TheBirthdayRowStaysInsideItsGroup) {
    QGroupBox* group = nullptr;
    for (QGroupBox* g : page()->findChildren<QGroupBox*>())
        if (g->title() == QStringLiteral("宝宝生日")) group = g;
    ASSERT_NE(group, nullptr);
    QList<QWidget*> row;
    for (QWidget* w : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) row << w;
    std::sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    ASSERT_EQ(row.size(), 9);  // kind, then four lists each with its unit
    auto* hour = qobject_cast<QLabel*>(row.back());
    ASSERT_NE(hour, nullptr);
    EXPECT_EQ(hour->text(), QStringLiteral("时"));
    for (int i = 0; i < row.size(); ++i) {
        QWidget* w = row[i];
        SCOPED_TRACE(w->accessibleName().toStdString());
        EXPECT_LE(w->geometry().right(), group->width() - 4);  // clear of the frame
        if (i + 1 < row.size()) {
            EXPECT_LT(w->geometry().right(), row[i + 1]->x());
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << label->text().toStdString();
        }
    }
}

TEST_F(NamingPageTest, AnEmptySavedYearLeavesTheBirthdayListsAlone) {
    for (const auto& [key, value] : {std::pair{"姓", "李"},
                                     {"年", ""},
                                     {"月", "5"},
                                     {"日", "6"},
                                     {"时", "7"},
                                     {"性别", "x"},
                                     {"个数", "3"}})
        writeSetting(serverIniPath(), toGbk(QStringLiteral("常用")), toGbk(QString::fromUtf8(key)),
                     toGbk(QString::fromUtf8(value)));
    start();
    EXPECT_EQ(page()->surnameBox()->text(), QStringLiteral("李"));
    for (QComboBox* list : {page()->monthList(), page()->dayList(), page()->hourList(),
                            panel()->monthList(), panel()->dayList(), panel()->hourList()})
        EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(page()->yearList()->currentText(), QString::number(QDate::currentDate().year()));
    // Unknown sex and length values read as a boy and "两字".
    EXPECT_TRUE(page()->boyButton()->isChecked());
    EXPECT_TRUE(page()->twoCharButton()->isChecked());
    // The hour lists hold 0 to 23 on both pages.
    for (QComboBox* hour : {page()->hourList(), panel()->hourList()}) {
        EXPECT_EQ(hour->count(), 24);
        EXPECT_EQ(hour->itemText(0), QStringLiteral("0"));
    }
}

TEST_F(NamingPageTest, ThirdCharacterRestrictionsAskToSwitchToThreeCharacters) {
    NamingFilters& f = page()->filters();
    page()->twoCharButton()->setChecked(true);
    questions_.clear();  // the start-up's own question
    const QString question = storedText("naming.third_char_question");

    // No: the box stays unchecked and the length unchanged.
    answer_ = false;
    f.third().check->click();
    EXPECT_FALSE(f.third().check->isChecked());
    EXPECT_FALSE(f.third().selector->isEnabled());
    EXPECT_TRUE(page()->twoCharButton()->isChecked());
    f.fixedPosition()->setCurrentIndex(1);
    f.fixedCheck()->click();
    EXPECT_FALSE(f.fixedCheck()->isChecked());
    EXPECT_EQ(questions_, (QStringList{question, question}));

    // Choosing "三" while "两字" is selected asks too; No puts back "二".
    f.fixedPosition()->setCurrentIndex(0);
    f.fixedCheck()->click();
    ASSERT_TRUE(f.fixedCheck()->isChecked());
    EXPECT_TRUE(f.fixedBox()->isEnabled());
    f.fixedPosition()->setCurrentIndex(1);
    emit f.fixedPosition()->activated(1);
    EXPECT_EQ(f.fixedPosition()->currentIndex(), 0);
    EXPECT_EQ(questions_.size(), 3);

    // Yes: "三字" is selected and the row works.
    answer_ = true;
    f.third().check->click();
    EXPECT_TRUE(f.third().check->isChecked());
    EXPECT_TRUE(page()->threeCharButton()->isChecked());
    EXPECT_TRUE(f.third().selector->isEnabled());
    EXPECT_TRUE(f.third().pinyin->isEnabled());
    EXPECT_FALSE(f.third().elements[0]->isEnabled());
    f.fixedPosition()->setCurrentIndex(1);
    emit f.fixedPosition()->activated(1);
    EXPECT_EQ(questions_.size(), 4);  // "三字" already: no question

    // Back to "两字": both third-character restrictions are dropped.
    page()->twoCharButton()->setChecked(true);
    EXPECT_FALSE(f.third().check->isChecked());
    EXPECT_FALSE(f.third().selector->isEnabled());
    EXPECT_FALSE(f.third().pinyin->isEnabled());
    EXPECT_FALSE(f.fixedCheck()->isChecked());
    EXPECT_FALSE(f.fixedBox()->isEnabled());
}

TEST_F(NamingPageTest, FilterControlsEnableTheirRowsAndGiveTheRestrictions) {
    NamingFilters& f = page()->filters();
    EXPECT_FALSE(f.second().selector->isEnabled());
    EXPECT_FALSE(f.second().pinyin->isEnabled());
    EXPECT_FALSE(f.minBox()->isEnabled());

    f.second().check->click();
    EXPECT_TRUE(f.second().pinyin->isEnabled());
    EXPECT_TRUE(f.second().pinyin->hasFocus() || !window_->isActiveWindow());
    EXPECT_FALSE(f.second().elements[3]->isEnabled());
    f.second().pinyin->setText(QStringLiteral("HAO"));
    EXPECT_EQ(f.nameFilter().secondPinyin, "hao");

    f.second().selector->setCurrentIndex(1);
    emit f.second().selector->activated(1);
    EXPECT_FALSE(f.second().pinyin->isEnabled());
    ASSERT_TRUE(f.second().elements[3]->isEnabled());
    f.second().elements[3]->click();  // 火
    f.second().elements[0]->click();  // 金
    EXPECT_EQ(f.nameFilter().secondElements, toGbk(QStringLiteral("金火")));
    EXPECT_EQ(f.nameFilter().secondPinyin, "");

    f.strokeCheck()->click();
    EXPECT_TRUE(f.minBox()->isEnabled());
    struct Case {
        const char* min;
        int expected;
    };
    for (const Case c : {Case{"0", 0}, Case{"abc", 0}, Case{"7", 7}, Case{"-3", 0}}) {
        f.minBox()->setText(QString::fromUtf8(c.min));
        EXPECT_EQ(f.nameFilter().minStrokes, c.expected) << c.min;
    }
    EXPECT_EQ(f.nameFilter().maxStrokes, 15);
    f.second().check->click();
    EXPECT_EQ(f.nameFilter().secondElements, "");
    EXPECT_FALSE(f.second().elements[3]->isEnabled());
}

// The main job end to end: basic information on the home page, a run, a liked
// name, and the name still liked after a restart.
TEST_F(NamingPageTest, GeneratesLikesAndKeepsANameAcrossARestart) {
    panel()->surnameBox()->setText(QStringLiteral("王"));
    panel()->yearList()->setCurrentText(QStringLiteral("2024"));
    panel()->monthList()->setCurrentIndex(5);
    panel()->saveButton()->click();
    window_->frame().clickToolbarItem(2);
    ASSERT_EQ(window_->currentPage(), 1);
    EXPECT_EQ(page()->surnameBox()->text(), QStringLiteral("王"));

    generate();
    // Loose filters keep the whole list up to the limit, but the names the
    // whole-name checks refuse for 王 (王明 is a famous person's name).
    int listSize = 0;
    for (const std::string& n : naming::splitNames(currentNameDatabase().boyOneChar))
        listSize += names::acceptableGivenName(platform::utf8ToGbk("王"), n) ? 1 : 0;
    const int expected = std::min(naming::generationLimit(), listSize);
    const QStringList names = gridNames();
    ASSERT_EQ(names.size(), expected);
    EXPECT_EQ(page()->grid()->rowCount(), (expected + 5) / 6);
    EXPECT_EQ(int(page()->lastGeneratedNames().size()), expected);
    for (const QString& n : names) {
        ASSERT_TRUE(n.startsWith(QStringLiteral("王"))) << n.toStdString();
        ASSERT_EQ(n.size(), 2);  // "两字"
    }
    EXPECT_FALSE(page()->progressBar()->isVisible());
    EXPECT_TRUE(page()->generateButton()->isEnabled());

    clickCell(3, 2);
    NameCard* card = page()->card();
    ASSERT_TRUE(card->isVisible());
    const QString liked = page()->grid()->item(3, 2)->text();
    EXPECT_EQ(card->cardName(), liked);
    EXPECT_TRUE(card->scoreLabel()->text().endsWith(QStringLiteral("分")));
    EXPECT_TRUE(card->elementsLabel()->text().startsWith(QStringLiteral("五行：")));
    EXPECT_EQ(card->elementsLabel()->text().count(','), 1);
    card->likeButton()->click();
    EXPECT_EQ(card->likeButton()->text(), QStringLiteral("已关注"));
    EXPECT_FALSE(card->likeButton()->isEnabled());
    EXPECT_EQ(page()->favouritesButton()->text(), QStringLiteral("喜欢的名字(1个)"));
    EXPECT_EQ(page()->favouritesButton()->accessibleName(), QStringLiteral("喜欢的名字(1个)"));

    start();
    EXPECT_EQ(page()->favouritesButton()->text(), QStringLiteral("喜欢的名字(1个)"));
    QStringList listed;
    test::whenModalOpens([&listed](QWidget* w) {
        auto* list = w->findChild<QTreeWidget*>();
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            listed << list->topLevelItem(i)->text(1);
    });
    window_->frame().clickToolbarItem(4);
    EXPECT_EQ(listed, QStringList{liked});
}

TEST_F(NamingPageTest, HighScoreModeKeepsOnlyNamesScoringNinetyOrMore) {
    page()->surnameBox()->setText(QStringLiteral("王"));
    page()->threeCharButton()->setChecked(true);
    window_->homePage()->modeButton(HomePage::HighScoreMode)->click();
    EXPECT_EQ(page()->modeList()->currentIndex(), 1);
    generate();
    ASSERT_FALSE(page()->lastGeneratedNames().empty());
    for (const std::string& given : page()->lastGeneratedNames())
        ASSERT_GE(NameScore(toGbk(QStringLiteral("王")), given), 90);
    EXPECT_EQ(gridNames().size(), int(page()->lastGeneratedNames().size()));
    // The run saved the naming page's inputs as the basic information.
    EXPECT_EQ(setting("常用", "个数"), "2");
    window_->homePage()->modeButton(HomePage::NormalMode)->click();
    EXPECT_EQ(page()->modeList()->currentIndex(), 0);
}

TEST_F(NamingPageTest, RefusesWithoutSurnameOrNameDatabase) {
    page()->generateButton()->click();
    EXPECT_EQ(informations_, QStringList{storedText("naming.need_surname")});

    // A database file that does not decipher empties the lists.
    ASSERT_TRUE(platform::writeFileAtomic(nameDatabasePath(platform::programFolder()), "junk"));
    EXPECT_FALSE(loadNameDatabase());
    page()->surnameBox()->setText(QStringLiteral("王"));
    page()->generateButton()->click();
    EXPECT_EQ(errors_, QStringList{storedText("naming.database_missing")});
    EXPECT_EQ(QApplication::clipboard()->text(), storedText("naming.database_missing_clipboard"));
    EXPECT_EQ(setting("常用", "姓"), "<absent>");  // nothing saved
    SetUp();  // the shipped database again, for the tests that follow
    EXPECT_TRUE(loadNameDatabase());
}

TEST_F(NamingPageTest, ARunThatKeepsNothingLeavesAnEmptyGridAndARestartReplacesARun) {
    page()->surnameBox()->setText(QStringLiteral("王"));
    page()->filters().fixedCheck()->click();
    page()->filters().fixedBox()->setText(QStringLiteral("澈华"));  // two characters match nothing
    generate();
    EXPECT_EQ(page()->grid()->rowCount(), 0);
    EXPECT_TRUE(page()->lastGeneratedNames().empty());
    EXPECT_TRUE(informations_.isEmpty());

    // A fixed character with blanks around it still matches.
    page()->filters().fixedBox()->setText(QStringLiteral(" 澈 "));
    page()->generateButton()->click();  // cancelled by the next click
    generate();
    const QStringList names = gridNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.size(), int(page()->lastGeneratedNames().size()));
    for (const QString& n : names) EXPECT_EQ(n.mid(1, 1), QStringLiteral("澈"));
}

TEST_F(NamingPageTest, TheNameCardHidesOnItsRules) {
    page()->surnameBox()->setText(QStringLiteral("王"));
    page()->filters().strokeCheck()->click();
    page()->filters().minBox()->setText(QStringLiteral("20"));  // few one-character names
    page()->filters().maxBox()->setText(QStringLiteral("20"));
    generate();
    QTableWidget* grid = page()->grid();
    ASSERT_GT(grid->rowCount(), 0);
    const int kept = int(page()->lastGeneratedNames().size());
    ASSERT_LT(kept, naming::generationLimit());
    NameCard* card = page()->card();
    auto showCard = [&] {
        clickCell(0, 0);
        ASSERT_TRUE(card->isVisible());
    };

    showCard();
    // The card sits beside the pointer, inside the main window.
    EXPECT_TRUE(window_->rect().contains(card->geometry()));
    card->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), card->cardName());
    EXPECT_EQ(card->copyButton()->text(), QStringLiteral("已复制"));
    EXPECT_TRUE(card->isVisible());
    test::leftClick(card->closeButton(), QPoint(5, 5));
    EXPECT_FALSE(card->isVisible());

    showCard();
    EXPECT_EQ(card->copyButton()->text(), QStringLiteral("复制"));  // fresh for each name
    test::leftClick(window_->pageControl()->currentWidget(), QPoint(700, 470));
    EXPECT_FALSE(card->isVisible());

    showCard();
    page()->surnameBox()->setFocus();
    EXPECT_FALSE(card->isVisible());

    if (kept % 6 != 0) {  // an empty cell of the last row
        showCard();
        clickCell(grid->rowCount() - 1, 5);
        EXPECT_FALSE(card->isVisible());
    }
    // A liked name opens its card as already liked.
    likeName(grid->item(0, 0)->text());
    showCard();
    EXPECT_EQ(card->likeButton()->text(), QStringLiteral("已关注"));
    EXPECT_FALSE(card->likeButton()->isEnabled());
}

}  // namespace
