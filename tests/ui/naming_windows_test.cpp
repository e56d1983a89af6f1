// The recommendation, fate and favourites windows, driven through their widgets.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

#include "../test_util.h"
#include "eval/score.h"
#include "naming/favourites.h"
#include "naming/generator.h"
#include "naming/name_source.h"
#include "naming/ui/basic_info_ui.h"
#include "naming/ui/fate_window.h"
#include "naming/ui/favourites_ui.h"
#include "naming/ui/favourites_window.h"
#include "naming/ui/loaded_lists.h"
#include "naming/ui/print_list.h"
#include "naming/ui/recommendation_window.h"
#include "naming/ui/report_list.h"
#include "naming_fixture.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::waitUntil;

namespace {

class NamingWindowsTest : public test::NamingFixture {
  protected:
    void TearDown() override { printServices() = savedPrint_; }

    // A normal run of two-character names for 王 (the full limit).
    void generateForWang() {
        page()->surnameBox()->setText(QStringLiteral("王"));
        page()->threeCharButton()->setChecked(true);
        generate();
    }
    std::unique_ptr<RecommendationWindow> openRecommendation() {
        auto w = std::make_unique<RecommendationWindow>(
            window_->services(), page()->lastGenerationSurname(), page()->lastGeneratedNames(),
            [this] { return page()->birthTexts(); }, window_.get());
        w->show();
        EXPECT_TRUE(waitUntil([&] { return !w->filling(); }, 20000));
        return w;
    }
    // Prints through the button with the print dialog answered by a PDF file;
    // the text of the PDF.
    QString printToPdf(QPushButton* button) {
        const QString pdf = dir_.filePath(QStringLiteral("list.pdf"));
        QFile::remove(pdf);
        printServices().choosePrinter = [pdf](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        if (!test::requireProgram("pdftotext", "poppler-utils")) return {};
        button->click();
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(20000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    // Every given name appears in the text, in order.
    static void expectInOrder(const QString& text, const QStringList& names) {
        qsizetype at = 0;
        for (const QString& n : names) {
            const qsizetype found = text.indexOf(n, at);
            ASSERT_GE(found, 0) << n.toStdString();
            at = found + n.size();
        }
    }

    PrintServices savedPrint_ = printServices();
    QTemporaryDir dir_;
};

TEST_F(NamingWindowsTest, RecommendationListsSixHundredRowsSortedWithBandIcons) {
    page()->recommendButton()->click();
    EXPECT_EQ(informations_, QStringList{storedText("naming.no_generated_names")});

    generateForWang();
    const auto& names = page()->lastGeneratedNames();
    ASSERT_EQ(int(names.size()), naming::generationLimit());
    ASSERT_GT(names.size(), 600u);
    EXPECT_EQ(page()->grid()->rowCount(), (naming::generationLimit() + 5) / 6);
    page()->monthList()->setCurrentIndex(6);

    auto w = openRecommendation();
    ReportListView* list = w->list();
    ASSERT_EQ(list->topLevelItemCount(), 600);
    EXPECT_TRUE(w->waitingFrame()->isHidden());
    EXPECT_TRUE(w->sortCheck()->isChecked());
    const std::vector<naming::ReportRow> rows = list->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int score = std::stoi(rows[i][naming::kColScore]);
        if (i) {
            ASSERT_LE(score, std::stoi(rows[i - 1][naming::kColScore]));
        }
        ASSERT_EQ(list->iconBand(int(i)), naming::scoreBand(score));
        ASSERT_EQ(platform::gbkToUtf8(rows[i][naming::kColMonth]), "7");
    }
    // Hidden columns carry the row number, the name parts and the birth texts.
    EXPECT_TRUE(list->isColumnHidden(0));
    EXPECT_TRUE(list->isColumnHidden(6));
    EXPECT_EQ(list->columnWidth(4), 150);

    // Unchecking the box rebuilds the list in generation order.
    w->sortCheck()->click();
    ASSERT_TRUE(waitUntil([&] { return !w->filling(); }, 20000));
    ASSERT_EQ(list->topLevelItemCount(), 600);
    for (int i = 0; i < 600; i += 37)
        EXPECT_EQ(list->rowAt(i)[naming::kColFullName],
                  toGbk(QStringLiteral("王")) + names[std::size_t(i)]);
}

TEST_F(NamingWindowsTest, RecommendationDetailsLikeAndCloseRules) {
    generateForWang();
    auto w = openRecommendation();
    w->scoreButton()->click();
    EXPECT_EQ(informations_.back(), storedText("naming.no_selection"));
    EXPECT_FALSE(w->showingDetails());

    w->list()->setCurrentItem(w->list()->topLevelItem(2));
    const naming::ReportRow row = w->list()->rowAt(2);
    w->scoreButton()->click();
    ASSERT_TRUE(w->showingDetails());
    EXPECT_EQ(w->detailsTable()->item(1, 5)->text(),
              fromGbk(row[naming::kColScore]) + QStringLiteral("分"));
    EXPECT_TRUE(w->reportBox()->toPlainText().contains(QStringLiteral("天格")));
    w->backButton()->click();
    EXPECT_FALSE(w->showingDetails());
    w->chartButton()->click();
    EXPECT_TRUE(w->reportBox()->toPlainText().startsWith(QStringLiteral("公历：")));

    // Closing from the details first returns to the list.
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->showingDetails());

    w->likeAction()->trigger();
    EXPECT_EQ(informations_.back(), QStringLiteral("已经关注了!"));
    EXPECT_TRUE(naming::favourites().isFavourite(row[naming::kColFullName]));
    EXPECT_EQ(page()->favouritesButton()->text(), QStringLiteral("喜欢的名字(1个)"));

    // While the list is being built the window refuses to close.
    w->fill();
    EXPECT_TRUE(w->filling());
    EXPECT_FALSE(w->previewButton()->isEnabled());
    w->close();
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !w->filling(); }, 20000));
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(NamingWindowsTest, FateRefusesWithoutSurnameThenDrawsHighScoringNames) {
    // No saved surname and an empty naming page: refused.
    EXPECT_EQ(window_->openWindow(QStringLiteral("缘分取名")), QDialog::Rejected);
    EXPECT_EQ(informations_, QStringList{storedText("naming.fate_need_surname")});

    // The naming page's inputs are saved first when nothing is saved yet.
    page()->surnameBox()->setText(QStringLiteral("李"));
    page()->girlButton()->setChecked(true);
    std::unique_ptr<FateWindow> fate(
        FateWindow::open(*window_, [this] { return page()->readBirthInput(); }));
    ASSERT_NE(fate, nullptr);
    EXPECT_EQ(setting("常用", "姓"), "李");
    EXPECT_EQ(setting("常用", "性别"), "2");
    // The home panel shows what was saved, so its "保存基本信息" saves it again.
    EXPECT_EQ(panel()->surnameBox()->text(), QStringLiteral("李"));
    EXPECT_EQ(panel()->sexList()->currentIndex(), 1);
    ASSERT_TRUE(waitUntil([&] { return !fate->drawing(); }, 30000));
    QStringList shown;
    for (int k = 0; k < naming::kFateCards; ++k) {
        const QString name = fate->card(k).name->text();
        ASSERT_TRUE(name.startsWith(QStringLiteral("李"))) << k;
        // The name has its caption "姓名" in front, as the other values have theirs.
        const QLabel* caption = nullptr;
        for (const QLabel* l : fate->card(k).name->parentWidget()->findChildren<QLabel*>())
            if (l->buddy() == fate->card(k).name) caption = l;
        ASSERT_NE(caption, nullptr) << k;
        EXPECT_EQ(caption->text(), QStringLiteral("姓名："));
        EXPECT_LT(caption->geometry().right(), fate->card(k).name->x());
        EXPECT_EQ(caption->y(), fate->card(k).name->y());
        EXPECT_GE(NameScore(toGbk(QStringLiteral("李")), toGbk(name.mid(1))), 90);
        EXPECT_EQ(fate->card(k).score->text(),
                  QStringLiteral("综合评分：") +
                      QString::number(NameScore(toGbk(QStringLiteral("李")), toGbk(name.mid(1)))));
        shown << name;
    }

    // Liking twice adds once and tells twice; copying fills the clipboard.
    informations_.clear();
    fate->card(0).like->click();
    fate->card(0).like->click();
    EXPECT_EQ(informations_, (QStringList{QStringLiteral("已经添加到喜欢的列表!"),
                                          QStringLiteral("已经添加到喜欢的列表!")}));
    EXPECT_EQ(naming::favourites().count(), 1u);
    fate->card(1).copy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), shown[1]);
    EXPECT_EQ(informations_.back(), QStringLiteral("已复制到剪辑板！"));

    // With a saved surname the naming page is left alone; a new draw differs.
    page()->surnameBox()->setText(QStringLiteral("赵"));
    fate->againButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !fate->drawing(); }, 30000));
    EXPECT_TRUE(fate->card(0).name->text().startsWith(QStringLiteral("李")));
    EXPECT_EQ(setting("常用", "姓"), "李");
    fate->close();
}

// A draw with fewer names than cards shows no blank cards: in their place the
// window says why and offers what gives more names.
TEST_F(NamingWindowsTest, AShortFateDrawSaysWhyAndOffersWhatHelps) {
    naming::BirthInput saved;
    saved.surname = toGbk(QStringLiteral("陈"));
    saved.sex = 2;
    saved.nameLength = 1;
    ui::saveBasicInfo(saved);
    // Three one-character names that reach 90 among many that do not.
    naming::NameLists lists = loadedNameLists();
    std::string high, low;
    int reaching = 0;
    for (const std::string& g : naming::splitNames(lists.girlOneChar)) {
        if (NameScore(saved.surname, g) < naming::kHighScore)
            low += g + "|";
        else if (++reaching <= 3)
            high += g + "|";
    }
    lists.girlOneChar = high + low;
    FateWindow fate(window_->services(), lists, window_.get());
    fate.show();
    ASSERT_TRUE(waitUntil([&] { return !fate.drawing(); }, 30000));

    int named = 0;
    while (named < naming::kFateCards && !fate.card(named).name->text().isEmpty()) ++named;
    ASSERT_GE(named, 1);
    ASSERT_LE(named, 3);
    for (int k = 0; k < naming::kFateCards; ++k)
        EXPECT_EQ(fate.card(k).frame->isVisible(), k < named) << k;
    ASSERT_TRUE(fate.notice()->isVisible());
    EXPECT_TRUE(fate.noticeTitle()->text().contains(QString::number(named) + " 个"))
        << fate.noticeTitle()->text().toStdString();
    EXPECT_TRUE(fate.noticeText()->text().contains(QStringLiteral("单字名")));
    EXPECT_TRUE(fate.twoCharButton()->isVisible());
    EXPECT_TRUE(fate.classicButton()->isVisible());
    // In the bottom row, where the missing cards would be, clear of the names.
    EXPECT_TRUE(fate.rect().contains(fate.notice()->geometry()));
    EXPECT_GT(fate.notice()->y(), fate.card(0).frame->geometry().bottom());
    for (int k = 0; k < named; ++k)
        EXPECT_FALSE(fate.notice()->geometry().intersects(fate.card(k).frame->geometry()));

    // Two-character names: saved for both pages, drawn at once, eight cards.
    fate.twoCharButton()->click();
    EXPECT_EQ(naming::savedBirthInput().nameLength, 2);
    EXPECT_EQ(panel()->lengthList()->currentIndex(), 1);
    ASSERT_TRUE(waitUntil([&] { return !fate.drawing(); }, 30000));
    for (int k = 0; k < naming::kFateCards; ++k) {
        EXPECT_TRUE(fate.card(k).frame->isVisible()) << k;
        EXPECT_EQ(fate.card(k).name->text().size(), 3) << k;
    }
    EXPECT_FALSE(fate.notice()->isVisible());
    fate.close();
}

// Naming by the chart can leave every card empty; the word fills the card
// area, and "用经典模式取名" closes the window and runs the classic mode on the
// naming page for the saved surname.
TEST_F(NamingWindowsTest, AnEmptyFateDrawOffersTheClassicMode) {
    naming::BirthInput saved;
    saved.surname = toGbk(QStringLiteral("陈"));
    saved.sex = 2;
    saved.nameLength = 2;
    ui::saveBasicInfo(saved);
    page()->surnameBox()->setText(QStringLiteral("李"));
    page()->modeList()->setCurrentIndex(1);
    naming::ChartRule nothingSuits;  // every element unfavourable
    nothingSuits.favourable = toGbk(QStringLiteral("金"));
    nothingSuits.unfavourable = toGbk(QStringLiteral("金木水火土"));
    std::unique_ptr<FateWindow> fate(FateWindow::open(
        *window_, [this] { return page()->readBirthInput(); }, nothingSuits));
    ASSERT_NE(fate, nullptr);
    fate->show();
    ASSERT_TRUE(waitUntil([&] { return !fate->drawing(); }, 30000));
    for (int k = 0; k < naming::kFateCards; ++k) EXPECT_FALSE(fate->card(k).frame->isVisible());
    ASSERT_TRUE(fate->notice()->isVisible());
    EXPECT_EQ(fate->notice()->geometry().top(), fate->card(0).frame->geometry().top());
    EXPECT_EQ(fate->notice()->geometry().bottom(), fate->card(7).frame->geometry().bottom());
    EXPECT_TRUE(fate->noticeText()->text().contains(QStringLiteral("八字喜用神")));
    EXPECT_FALSE(fate->twoCharButton()->isVisible());  // two-character names already

    bool generated = false;
    QObject::connect(page(), &NamingPage::generationFinished, [&] { generated = true; });
    fate->classicButton()->click();
    EXPECT_FALSE(fate->isVisible());
    EXPECT_EQ(window_->currentPage(), MainWindow::NamingPageIndex);
    EXPECT_EQ(page()->modeList()->currentIndex(), 0);
    EXPECT_EQ(page()->surnameBox()->text(), QStringLiteral("陈"));
    ASSERT_TRUE(waitUntil([&] { return generated; }, 30000));
    ASSERT_FALSE(page()->lastGeneratedNames().empty());
    EXPECT_EQ(page()->grid()->item(0, 0)->text().left(1), QStringLiteral("陈"));
}

TEST_F(NamingWindowsTest, FavouritesWindowShowsDeletesAndClears) {
    // An empty list: the naming page's button refuses, the toolbar opens it.
    page()->favouritesButton()->click();
    EXPECT_EQ(informations_, QStringList{storedText("naming.favourites_empty")});
    bool opened = false;
    test::whenModalOpens([&opened](QWidget* w) { opened = qobject_cast<FavouritesWindow*>(w); });
    window_->frame().clickToolbarItem(4);
    EXPECT_TRUE(opened);

    for (const char* name : {"李明", "欧阳娜娜", "王浩然"}) likeName(QString::fromUtf8(name));
    EXPECT_EQ(page()->favouritesButton()->text(), QStringLiteral("喜欢的名字(3个)"));
    FavouritesWindow w(window_->services(), window_.get());
    QTreeWidget* list = w.list();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_TRUE(list->isColumnHidden(0));
    EXPECT_FALSE(w.deleteButton()->isEnabled());

    // A two-character surname is taken as one character for the details.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_TRUE(w.deleteButton()->isEnabled());
    EXPECT_EQ(w.detailsTable()->item(1, 0)->text(), QStringLiteral("欧"));
    EXPECT_FALSE(w.reportBox()->toPlainText().isEmpty());
    const QString report = w.reportBox()->toPlainText();

    w.deleteButton()->click();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("2"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("王浩然"));
    EXPECT_EQ(setting("基本设置", "喜欢的名字"), "李明|王浩然");
    EXPECT_FALSE(w.deleteButton()->isEnabled());
    EXPECT_EQ(page()->favouritesButton()->text(), QStringLiteral("喜欢的名字(2个)"));

    answer_ = false;
    w.clearButton()->click();
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(questions_.back(), storedText("naming.favourites_clear_question"));
    answer_ = true;
    w.clearButton()->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(setting("基本设置", "喜欢的名字"), "");
    EXPECT_EQ(page()->favouritesButton()->text(), QStringLiteral("喜欢的名字(0个)"));
    EXPECT_EQ(w.reportBox()->toPlainText(), report);  // the details stay
}

// The favourites' report opens as the recommendation details do: with the
// name's meaning (寓意) and its poem source (出处).
TEST_F(NamingWindowsTest, FavouritesReportLeadsWithTheMeaningAndSourceAsTheRecommendation) {
    std::string given;
    for (const std::string& g : naming::splitNames(currentNameDatabase().boyTwoChar))
        if (!meaningOf(g).empty() && naming::sourceOf(g)) {
            given = g;
            break;
        }
    ASSERT_FALSE(given.empty()) << "no listed name with a meaning and a source";
    const std::string surname = toGbk(QStringLiteral("王"));
    likeName(fromGbk(surname + given));
    FavouritesWindow favourites(window_->services(), window_.get());
    favourites.list()->setCurrentItem(favourites.list()->topLevelItem(0));
    const QStringList liked = favourites.reportBox()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(liked.size(), 4);
    EXPECT_EQ(liked[0], QStringLiteral("寓意：") + fromGbk(meaningOf(given)));
    EXPECT_EQ(liked[1],
              QStringLiteral("出处：") + fromGbk(naming::sourceCaption(naming::sourceOf(given))));
    EXPECT_TRUE(liked[2].isEmpty());
    EXPECT_FALSE(liked[3].isEmpty());  // then the report

    RecommendationWindow recommendation(
        window_->services(), surname, {given}, [this] { return page()->birthTexts(); },
        window_.get());
    recommendation.show();
    ASSERT_TRUE(waitUntil([&] { return !recommendation.filling(); }, 20000));
    recommendation.list()->setCurrentItem(recommendation.list()->topLevelItem(0));
    recommendation.scoreButton()->click();
    const QStringList recommended =
        recommendation.reportBox()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(recommended.size(), 3);
    EXPECT_EQ(recommended.mid(0, 3), liked.mid(0, 3));
}

TEST_F(NamingWindowsTest, NameListsPrintToPdfInTheirOrder) {
    generateForWang();
    auto w = openRecommendation();
    QStringList sorted;
    for (const naming::ReportRow& row : w->list()->rows())
        sorted << fromGbk(row[naming::kColFullName]);
    const QString text = printToPdf(w->printButton());
    EXPECT_TRUE(text.contains(fromGbk(naming::printTitle())));
    expectInOrder(text, sorted.mid(0, 40));
    expectInOrder(text, sorted.mid(560));
    EXPECT_TRUE(w->printButton()->isEnabled());

    QStringList grid;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c) grid << page()->grid()->item(r, c)->text();
    expectInOrder(printToPdf(page()->printButton()), grid);

    for (const char* name : {"李明", "王浩然", "张一"}) likeName(QString::fromUtf8(name));
    FavouritesWindow favourites(window_->services(), window_.get());
    expectInOrder(printToPdf(favourites.printButton()),
                  {QStringLiteral("李明"), QStringLiteral("王浩然"), QStringLiteral("张一")});
}

}  // namespace
