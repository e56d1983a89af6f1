// The name card over the naming page's grid: where it opens, and that a click
// on it stays on it, driven with the mouse.
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "eval/score.h"
#include "naming/ui/name_card.h"
#include "naming_fixture.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::waitUntil;

namespace {

// Counts the mouse presses and releases that reach the main window itself:
// a click that fell through a control on top.
class MouseCounter : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonRelease)
            ++count;
        return false;
    }
};

class NameCardTest : public test::NamingFixture {
  protected:
    void SetUp() override {
        NamingFixture::SetUp();
        window_->runToolbarRoutine(2);
        generateFor(QStringLiteral("王"));
    }
    void generateFor(const QString& surname) {
        page()->surnameBox()->setText(surname);
        generate();
        ASSERT_GT(page()->grid()->rowCount(), 2);
    }
    void clickCell(int row, int column) {
        QTableWidget* grid = page()->grid();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        grid->setFocus();
        ASSERT_TRUE(waitUntil([grid] { return grid->hasFocus(); }));
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        ASSERT_TRUE(page()->card()->isVisible());
    }
};

TEST_F(NameCardTest, OpensInsideThePageControlNeverOverTheToolbar) {
    // The first rows put "pointer - 280" above the page control.
    const QRect pages = window_->pageControl()->geometry();
    for (int row : {0, 1, 2}) {
        clickCell(row, 0);
        EXPECT_TRUE(pages.contains(page()->card()->geometry()))
            << "row " << row << ": card at y " << page()->card()->y() << ", pages from y "
            << pages.top();
    }
}

TEST_F(NameCardTest, ClicksOnTheCardStayOnItAndLeaveTheFocusInTheGrid) {
    clickCell(0, 0);
    NameCard* card = page()->card();
    MouseCounter counter;
    window_->installEventFilter(&counter);
    questions_.clear();

    // Its blank area: nothing beneath gets the click.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(5, card->height() - 50));
    EXPECT_EQ(counter.count, 0);
    EXPECT_TRUE(questions_.isEmpty());
    EXPECT_EQ(window_->currentPage(), MainWindow::NamingPageIndex);
    EXPECT_EQ(window_->currentToolbarItem(), 2);

    // Its texts: the card stays, the grid keeps the focus, the surname is
    // neither focused nor selected.
    for (QLabel* label : {card->traditionalLabel(), card->pinyinLabel(), card->elementsLabel()}) {
        SCOPED_TRACE(label->text().toStdString());
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(20, label->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_TRUE(card->isVisible());
        EXPECT_TRUE(page()->grid()->hasFocus());
        EXPECT_FALSE(page()->surnameBox()->hasSelectedText());
    }
    EXPECT_EQ(counter.count, 0);
    window_->removeEventFilter(&counter);
}

// A screen reader reaches each name as a cell of the table, and opens its card
// with the cell's action; the card's "X" is a button it can press.
TEST_F(NameCardTest, CellActionsOpenTheCardThroughTheAccessibilityInterface) {
    QTableWidget* grid = page()->grid();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("生成的姓名"));
    EXPECT_EQ(table->tableInterface()->rowCount(), grid->rowCount());
    EXPECT_EQ(table->childCount(), grid->rowCount() * 6);

    QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, table->child(1 * 6 + 2));
    EXPECT_EQ(table->indexOfChild(cell), 8);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->parent(), table);
    const QString name = grid->item(1, 2)->text();
    EXPECT_EQ(cell->text(QAccessible::Name), name);
    ASSERT_NE(cell->actionInterface(), nullptr);
    const QStringList actions = cell->actionInterface()->actionNames();
    EXPECT_TRUE(actions.contains(QAccessibleActionInterface::pressAction()))
        << actions.join(',').toStdString();
    EXPECT_TRUE(actions.contains(QAccessibleActionInterface::showMenuAction()));

    for (const QString& action : {QAccessibleActionInterface::pressAction(),
                                  QAccessibleActionInterface::showMenuAction()}) {
        NameCard* card = page()->card();
        card->hide();
        cell->actionInterface()->doAction(action);
        EXPECT_TRUE(card->isVisible()) << action.toStdString();
        EXPECT_EQ(card->cardName(), name);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 2));
        EXPECT_TRUE(window_->pageControl()->geometry().contains(card->geometry()));

        QAccessibleInterface* close = QAccessible::queryAccessibleInterface(card->closeButton());
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->role(), QAccessible::Button);
        EXPECT_EQ(close->text(QAccessible::Name), QStringLiteral("关闭"));
        ASSERT_NE(close->actionInterface(), nullptr);
        EXPECT_TRUE(close->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_FALSE(card->isVisible()) << action.toStdString();
    }

    // An empty cell of the last row offers nothing to press.
    const int lastRow = grid->rowCount() - 1;
    grid->item(lastRow, 5)->setText(QString());
    QAccessibleInterface* empty = table->tableInterface()->cellAt(lastRow, 5);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->actionInterface()->actionNames().isEmpty());

    // The focused cell is the one the keyboard moved to.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    grid->setFocus();
    ASSERT_TRUE(waitUntil([grid] { return grid->hasFocus(); }));
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_TRUE(table->focusChild()->state().focused);
    EXPECT_EQ(table->focusChild(), table->tableInterface()->cellAt(1, 1));
}

// Text selected on the card, not the grid's cell, is what Ctrl+C copies; the
// card's context menu offers the selection, the name and the whole card.
TEST_F(NameCardTest, CtrlCAndTheContextMenuCopyTheCardsText) {
    clickCell(0, 0);
    NameCard* card = page()->card();
    QLabel* pinyin = card->pinyinLabel();
    const QString reading = pinyin->text().mid(3);  // after "拼音："
    pinyin->setSelection(3, int(reading.size()));   // as a drag over it would
    QApplication::clipboard()->clear();
    QTest::keyClick(page()->grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), reading);
    EXPECT_TRUE(card->isVisible());

    // Selecting in another line drops the first selection.
    QTest::mousePress(card->elementsLabel(), Qt::LeftButton, {}, QPoint(4, 8));
    QTest::mouseRelease(card->elementsLabel(), Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_FALSE(pinyin->hasSelectedText());
    pinyin->setSelection(3, int(reading.size()));

    // A right click on a line: the card's menu, the card stays open.
    auto menuItems = [](QMenu* menu) {
        QStringList texts;
        for (QAction* a : menu->actions()) texts << a->text();
        return texts;
    };
    const QPoint at(20, pinyin->height() / 2);
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, pinyin->mapToGlobal(at));
    QApplication::sendEvent(pinyin, &right);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(menuItems(menu),
              (QStringList{QStringLiteral("复制选中的文字"), QStringLiteral("复制姓名"),
                           QStringLiteral("复制全部内容")}));
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    QApplication::clipboard()->clear();
    menu->actions()[2]->trigger();
    menu->close();
    const QString all = QApplication::clipboard()->text();
    EXPECT_TRUE(all.startsWith(card->cardName() + QLatin1Char('\n'))) << all.toStdString();
    for (QLabel* line : {card->traditionalLabel(), card->pinyinLabel(), card->elementsLabel()})
        EXPECT_TRUE(all.contains(line->text())) << line->text().toStdString();
    if (card->sourceLabel()->isVisibleTo(card)) {
        EXPECT_TRUE(all.contains(card->sourceLabel()->text()));
    }
    EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(page()->grid()->hasFocus());

    // With nothing selected the menu's first item is off, and Ctrl+C on the
    // grid copies the cell as before.
    pinyin->setSelection(0, 0);
    QApplication::sendEvent(pinyin, &right);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    QApplication::clipboard()->clear();
    menu->actions()[1]->trigger();
    menu->close();
    EXPECT_EQ(QApplication::clipboard()->text(), card->cardName());
    ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    QApplication::clipboard()->clear();
    page()->grid()->setCurrentCell(0, 1);
    QTest::keyClick(page()->grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), page()->grid()->item(0, 1)->text());
}

// The card of a compound surname splits after the run's surname: the score
// and the elements are those of 欧阳 + the given name.
TEST_F(NameCardTest, ACompoundSurnameStaysWholeOnTheCard) {
    generateFor(QStringLiteral("欧阳"));
    clickCell(0, 0);
    NameCard* card = page()->card();
    const QString name = card->cardName();
    ASSERT_TRUE(name.startsWith(QStringLiteral("欧阳")));
    const QString given = name.mid(2);
    const int score = NameScore(toGbk(QStringLiteral("欧阳")), toGbk(given));
    EXPECT_EQ(card->scoreLabel()->text(), QString::number(score) + QStringLiteral("分"));
    EXPECT_EQ(card->elementsLabel()->text().count(QLatin1Char(',')), int(given.size()) + 1)
        << card->elementsLabel()->text().toStdString();
}

}  // namespace
