// The name card over the naming page's grid: where it opens, and that a click
// on it stays on it, driven with the mouse.
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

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
        page()->surnameBox()->setText(QStringLiteral("王"));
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

}  // namespace
