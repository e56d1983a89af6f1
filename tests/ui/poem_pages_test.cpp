#include "naming/ui/poem_pages.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <set>

#include "../test_util.h"
#include "naming/poems.h"
#include "naming/ui/favourites_ui.h"
#include "naming/ui/poem_feature.h"
#include "naming/ui/print_list.h"
#include "naming/ui/report_list.h"
#include "online/name_database.h"
#include "platform/files.h"
#include "shell/main_window.h"
#include "shell/text_boundary.h"
#include "store/settings.h"
#include "ui_test_support.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::waitUntil;

namespace {

// The main window with the poem and nickname pages over a program folder that
// holds the shipped name database and a saved surname; message boxes recorded.
class PoemPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::installShippedNameDatabase();
        naming::BirthInput input;
        input.surname = toGbk(QStringLiteral("王"));
        input.sex = 1;
        input.nameLength = 2;
        naming::saveBasicInfo(input);

        window_ = std::make_unique<MainWindow>();
        window_->setFadeStepMs(1);
        MainWindow::Services s;
        s.ask = [](QWidget*, const QString&, const QString&) { return false; };
        s.inform = [this](QWidget*, const QString& title, const QString& text) {
            informations_.push_back(text);
            titles_.push_back(title);
        };
        s.exit = [](int) {};
        window_->setServices(s);
        installPoemAndNicknamePages(*window_);
        window_->create();
        ASSERT_TRUE(waitUntil([this] { return window_->startupFinished(); }, 30000));
        pages_ = qobject_cast<PoemPages*>(window_->page(MainWindow::PoemPageIndex));
        ASSERT_NE(pages_, nullptr);
    }
    void TearDown() override { printServices() = saved_; }

    // Searches by title and picks the poem shown as display ("杜甫:春望").
    void pickPoem(const QString& title, const QString& display) {
        pages_->byTitleButton()->setChecked(true);
        pages_->searchBox()->setText(title);
        pages_->findButton()->click();
        QAbstractItemModel* poems = pages_->poemList()->model();
        for (int r = 0; r < poems->rowCount(); ++r)
            if (poems->index(r, 0).data().toString() == display) {
                pages_->poemList()->setCurrentIndex(poems->index(r, 0));
                return;
            }
        ADD_FAILURE() << "no poem " << display.toStdString();
    }
    // Clicks "⑤生成姓名" and waits for the run to end; the rows shown.
    std::vector<naming::ReportRow> generate() {
        bool done = false;
        auto c = QObject::connect(&window_->poemWorker(), &Worker::finished, [&] { done = true; });
        pages_->generateButton()->click();
        EXPECT_TRUE(waitUntil([&] { return done; }, 20000));
        QObject::disconnect(c);
        return pages_->resultList()->rows();
    }
    std::vector<QString> tickedChars() const {
        std::vector<QString> out;
        for (QCheckBox* box : pages_->charBoxes())
            if (box->isChecked()) out.push_back(box->text());
        return out;
    }

    test::TempProgramFolder folder_;
    PrintServices saved_ = printServices();
    std::unique_ptr<MainWindow> window_;
    PoemPages* pages_ = nullptr;
    QStringList informations_, titles_;
};

QString Q(const std::string& gbk) {
    return fromGbk(gbk);
}

TEST_F(PoemPagesTest, FindsPoetsAndPoemsAndShowsThePoem) {
    // The start-up step listed every poet and left "查找" enabled.
    QAbstractItemModel* poets = pages_->poetList()->model();
    EXPECT_EQ(poets->rowCount(), int(naming::embeddedPoems().poetCount()));
    EXPECT_EQ(poets->index(0, 0).data().toString(), QStringLiteral("李白"));
    EXPECT_TRUE(pages_->findButton()->isEnabled());

    // By poet name: the trimmed text filters the poet list.
    pages_->searchBox()->setText(QStringLiteral(" 杜 "));
    pages_->findButton()->click();
    ASSERT_GT(poets->rowCount(), 1);
    ASSERT_LT(poets->rowCount(), 200);
    for (int r = 0; r < poets->rowCount(); ++r)
        EXPECT_TRUE(poets->index(r, 0).data().toString().contains(QStringLiteral("杜")));

    // Picking a poet lists the poems of every poet whose name holds it.
    int dufu = -1;
    for (int r = 0; r < poets->rowCount(); ++r)
        if (poets->index(r, 0).data().toString() == QStringLiteral("杜甫")) dufu = r;
    ASSERT_GE(dufu, 0);
    pages_->poetList()->setCurrentIndex(poets->index(dufu, 0));
    QAbstractItemModel* poems = pages_->poemList()->model();
    EXPECT_GT(poems->rowCount(), 500);
    for (int r = 0; r < poems->rowCount(); r += 50) {
        EXPECT_TRUE(poems->index(r, 1).data().toString().contains(QStringLiteral("杜甫")));
        EXPECT_TRUE(poems->index(r, 0).data().toString().startsWith(
            poems->index(r, 1).data().toString() + ":"));
    }
    // Only the first column is shown, at 210 pixels.
    EXPECT_FALSE(pages_->poemList()->isColumnHidden(0));
    EXPECT_TRUE(pages_->poemList()->isColumnHidden(1));
    EXPECT_TRUE(pages_->poemList()->isColumnHidden(2));
    EXPECT_EQ(pages_->poemList()->columnWidth(0), 210);

    // By title; each "。" of the stored text becomes a line break in the box.
    pickPoem(QStringLiteral("静夜思"), QStringLiteral("李白:静夜思"));
    const QModelIndex current = pages_->poemList()->currentIndex();
    const QString stored = current.siblingAtColumn(2).data().toString();
    ASSERT_EQ(stored.count(QStringLiteral("。")), 2);
    const QString shown = pages_->poemText()->toPlainText();
    EXPECT_FALSE(shown.contains(QStringLiteral("。")));
    EXPECT_EQ(shown, QString(stored).replace(QStringLiteral("。"), QStringLiteral("\n")));
    EXPECT_EQ(shown.split('\n', Qt::SkipEmptyParts).size(), 2);

    // An empty box lists all poets even when searching by title, and leaves
    // the poem list and the chosen poem alone.
    const int poemRows = poems->rowCount();
    pages_->searchBox()->clear();
    pages_->findButton()->click();
    EXPECT_EQ(poets->rowCount(), int(naming::embeddedPoems().poetCount()));
    EXPECT_EQ(poems->rowCount(), poemRows);
    EXPECT_EQ(pages_->poemText()->toPlainText(), shown);
}

// 锦瑟 shows four lines: the couplet 沧海月明珠有泪，蓝田日暖玉生烟, once lost, is back.
TEST_F(PoemPagesTest, ShowsJinseWithItsFourthLine) {
    pickPoem(QStringLiteral("锦瑟"), QStringLiteral("李商隐:锦瑟"));
    const QStringList lines = pages_->poemText()->toPlainText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[3], QStringLiteral("此情可待成追忆，只是当时已惘然"));
    EXPECT_EQ(lines[2], QStringLiteral("沧海月明珠有泪，蓝田日暖玉生烟"));
}

TEST_F(PoemPagesTest, ClickingTheHighlightedPoetListsItsPoems) {
    window_->runToolbarRoutine(3);
    QListView* poets = pages_->poetList();
    const QModelIndex libai = poets->model()->index(0, 0);
    ASSERT_EQ(libai.data().toString(), QStringLiteral("李白"));
    auto clickPoet = [poets](const QModelIndex& index) {
        poets->scrollTo(index);
        QTest::mouseClick(poets->viewport(), Qt::LeftButton, {}, poets->visualRect(index).center());
    };
    QAbstractItemModel* poems = pages_->poemList()->model();
    auto onlyPoemsOf = [poems](const QString& poet) {
        for (int r = 0; r < poems->rowCount(); ++r)
            if (!poems->index(r, 1).data().toString().contains(poet)) return false;
        return poems->rowCount() > 0;
    };
    clickPoet(libai);
    EXPECT_TRUE(onlyPoemsOf(QStringLiteral("李白")));
    // A title search replaces the poems and leaves the poet highlighted.
    pickPoem(QStringLiteral("春望"), QStringLiteral("杜甫:春望"));
    ASSERT_EQ(poets->currentIndex(), libai);
    ASSERT_FALSE(onlyPoemsOf(QStringLiteral("李白")));
    clickPoet(libai);
    EXPECT_TRUE(onlyPoemsOf(QStringLiteral("李白")));
}

TEST_F(PoemPagesTest, CharacterBoxesOfAPoemAndTheirMessages) {
    // "④" with no poem shown.
    window_->frame().clickToolbarItem(3);
    ASSERT_EQ(window_->currentPage(), int(MainWindow::PoemPageIndex));
    pages_->useButton()->click();
    ASSERT_EQ(informations_.size(), 1);
    EXPECT_EQ(informations_[0], storedText("naming.no_poem"));
    EXPECT_EQ(titles_[0], window_->caption());
    EXPECT_EQ(pages_->tabs()->currentIndex(), int(PoemPages::ChooseTab));

    pickPoem(QStringLiteral("春望"), QStringLiteral("杜甫:春望"));
    const QString stored = pages_->poemList()->currentIndex().siblingAtColumn(2).data().toString();
    QString expected = stored;
    expected.remove(QStringLiteral("，")).remove(QStringLiteral("。"));
    ASSERT_EQ(expected.size(), 40);
    pages_->useButton()->click();
    EXPECT_EQ(pages_->tabs()->currentIndex(), int(PoemPages::CharactersTab));
    EXPECT_TRUE(pages_->useButton()->isEnabled());

    // 40 ticked boxes in text order: rows of 18, 18 and 4.
    const auto& boxes = pages_->charBoxes();
    ASSERT_EQ(boxes.size(), 40u);
    const int left = boxes[0]->x();
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i]->text(), expected.mid(i, 1));
        EXPECT_TRUE(boxes[i]->isChecked());
        EXPECT_TRUE(boxes[i]->isVisibleTo(pages_->charFrame()));
        EXPECT_EQ(boxes[i]->geometry(), QRect(left + 40 * (i % 18), 10 + 20 * (i / 18), 38, 20));
    }
    EXPECT_EQ(boxes[39]->y(), 50);
    EXPECT_TRUE(pages_->selectAllBox()->isChecked());

    // "全选" unticks and ticks every box.
    pages_->selectAllBox()->click();
    EXPECT_TRUE(tickedChars().empty());
    // "⑤" with nothing ticked: a message, no run, the page stays.
    pages_->generateButton()->click();
    ASSERT_EQ(informations_.size(), 2);
    EXPECT_EQ(informations_[1], storedText("naming.no_char_ticked"));
    EXPECT_FALSE(window_->poemWorker().isCreated());
    EXPECT_EQ(pages_->tabs()->currentIndex(), int(PoemPages::CharactersTab));
    pages_->selectAllBox()->click();
    EXPECT_EQ(tickedChars().size(), 40u);

    // Another poem replaces the boxes; "返回" leads back.
    pages_->charactersBackButton()->click();
    EXPECT_EQ(pages_->tabs()->currentIndex(), int(PoemPages::ChooseTab));
    pickPoem(QStringLiteral("静夜思"), QStringLiteral("李白:静夜思"));
    pages_->useButton()->click();
    EXPECT_EQ(pages_->charBoxes().size(), 20u);
    EXPECT_EQ(pages_->charFrame()->widget()->findChildren<QCheckBox*>().size(), 20);
}

TEST_F(PoemPagesTest, RunsKeepTickedCharactersSortByScoreAndPrint) {
    pickPoem(QStringLiteral("长恨歌"), QStringLiteral("白居易:长恨歌"));
    pages_->useButton()->click();
    // Tick only the first 60 boxes.
    pages_->selectAllBox()->click();
    for (int i = 0; i < 60; ++i) pages_->charBoxes()[std::size_t(i)]->setChecked(true);
    std::set<QString> ticked;
    for (const QString& c : tickedChars()) ticked.insert(c);
    ASSERT_GT(ticked.size(), 30u);

    // Precise mode: both characters of every given name are ticked.
    pages_->preciseBox()->setChecked(true);
    std::vector<naming::ReportRow> rows = generate();
    EXPECT_EQ(pages_->tabs()->currentIndex(), int(PoemPages::ResultTab));
    EXPECT_FALSE(pages_->progressBar()->isVisible());
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.size(), 600u);
    const std::size_t preciseRows = rows.size();
    for (const naming::ReportRow& row : rows) {
        const QString name = Q(row[naming::kColFullName]);
        ASSERT_EQ(name.size(), 3) << name.toStdString();
        EXPECT_EQ(name.left(1), QStringLiteral("王"));
        EXPECT_TRUE(ticked.count(name.mid(1, 1)) && ticked.count(name.mid(2, 1)))
            << name.toStdString();
        EXPECT_FALSE(row[naming::kColScore].empty());
    }

    // Normal mode finds more: every name holds a ticked character somewhere.
    // With the whole poem ticked it fills the 600 rows.
    pages_->selectAllBox()->click();
    ticked.clear();
    for (const QString& c : tickedChars()) ticked.insert(c);
    pages_->preciseBox()->setChecked(false);
    pages_->sortBox()->setChecked(true);
    rows = generate();
    ASSERT_GT(rows.size(), preciseRows);
    ASSERT_EQ(rows.size(), 600u);
    bool unticked = false;
    for (const naming::ReportRow& row : rows) {
        const QString name = Q(row[naming::kColFullName]);
        EXPECT_TRUE(ticked.count(name.mid(1, 1)) || ticked.count(name.mid(2, 1)))
            << name.toStdString();
        unticked = unticked || !ticked.count(name.mid(1, 1)) || !ticked.count(name.mid(2, 1));
    }
    EXPECT_TRUE(unticked);
    // Sorted by score, highest first, with the positions of insertion.
    std::vector<int> positions;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        positions.push_back(std::stoi(rows[i][naming::kColPosition]));
        if (i) {
            EXPECT_GE(std::stoi(rows[i - 1][naming::kColScore]),
                      std::stoi(rows[i][naming::kColScore]));
        }
    }
    EXPECT_FALSE(std::is_sorted(positions.begin(), positions.end()));
    std::sort(positions.begin(), positions.end());
    for (int i = 0; i < 600; ++i) EXPECT_EQ(positions[std::size_t(i)], i + 1);

    // Unticking the box re-sorts nothing now; the next run keeps its order.
    pages_->sortBox()->setChecked(false);
    EXPECT_EQ(pages_->resultList()->rows(), rows);
    rows = generate();
    ASSERT_EQ(rows.size(), 600u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i][naming::kColPosition], std::to_string(i + 1));

    // "喜欢": disabled without a selection, "已关注" once liked.
    EXPECT_FALSE(pages_->likeButton()->isEnabled());
    const QString liked = Q(rows[3][naming::kColFullName]);
    ASSERT_FALSE(isLiked(liked));
    auto* list = pages_->resultList();
    list->setCurrentItem(list->topLevelItem(3));
    EXPECT_TRUE(pages_->likeButton()->isEnabled());
    EXPECT_EQ(pages_->likeButton()->text(), QStringLiteral("喜欢"));
    pages_->likeButton()->click();
    EXPECT_TRUE(isLiked(liked));
    ASSERT_FALSE(informations_.empty());
    EXPECT_EQ(informations_.back(), QStringLiteral("已加入到喜欢的列表!"));
    EXPECT_EQ(titles_.back(), window_->caption());
    EXPECT_EQ(pages_->likeButton()->text(), QStringLiteral("已关注"));
    EXPECT_FALSE(pages_->likeButton()->isEnabled());
    list->setCurrentItem(list->topLevelItem(4));
    EXPECT_EQ(pages_->likeButton()->text(), QStringLiteral("喜欢"));

    // "打印" into a PDF file: the title and the names in list order.
    test::TempFolder out("poem-print");
    const QString pdf = QString::fromStdString((out.path() / "list.pdf").string());
    bool disabledMeanwhile = false;
    printServices().choosePrinter = [&](QPrinter& printer, QWidget*) {
        disabledMeanwhile = !pages_->printButton()->isEnabled();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    pages_->printButton()->click();
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(pages_->printButton()->isEnabled());
    EXPECT_EQ(pages_->printButton()->text(), QStringLiteral("打印"));
    ASSERT_TRUE(test::requireProgram("pdftotext", "poppler-utils"));
    const QString text = QString::fromStdString(
        test::run("pdftotext -layout '" + (out.path() / "list.pdf").string() + "' -"));
    EXPECT_TRUE(text.contains(Q(naming::printTitle())));
    qsizetype at = 0;
    for (const naming::ReportRow& row : rows) {
        const qsizetype next = text.indexOf(Q(row[naming::kColFullName]), at);
        ASSERT_GE(next, at) << Q(row[naming::kColFullName]).toStdString();
        at = next + 1;
    }

    // "返回" goes back to the character page.
    pages_->resultBackButton()->click();
    EXPECT_EQ(pages_->tabs()->currentIndex(), int(PoemPages::CharactersTab));
}

TEST_F(PoemPagesTest, EveryControlOfBothPagesHasAnAccessibleName) {
    pickPoem(QStringLiteral("静夜思"), QStringLiteral("李白:静夜思"));
    pages_->useButton()->click();
    for (int page : {int(MainWindow::PoemPageIndex), int(MainWindow::NicknamePageIndex)}) {
        QWidget* root = window_->page(page);
        QList<QWidget*> controls;
        for (QWidget* w : root->findChildren<QWidget*>())
            if (qobject_cast<QHeaderView*>(w)) {
                continue;  // named by its section titles
            } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                       qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                       qobject_cast<QScrollArea*>(w) || qobject_cast<QProgressBar*>(w))
                controls << w;
        ASSERT_GT(controls.size(), page == MainWindow::PoemPageIndex ? 35 : 5);
        for (QWidget* w : controls) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }
}

}  // namespace
