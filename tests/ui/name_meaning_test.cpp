// The meaning of a generated name: the name card's tooltip and the head of
// the recommendation window's report.
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>

#include "naming/candidates.h"
#include "naming/generator.h"
#include "naming/ui/name_card.h"
#include "naming/ui/recommendation_window.h"
#include "naming/ui/report_list.h"
#include "naming_fixture.h"

using namespace langhe;
using langhe::ui::NameCard;

namespace {

class NameMeaningTest : public test::NamingFixture {};

TEST_F(NameMeaningTest, TheNameCardShowsTheMeaningAsItsTooltip) {
    page()->surnameBox()->setText(QStringLiteral("王"));
    page()->threeCharButton()->click();
    generate();
    QTableWidget* grid = page()->grid();
    ASSERT_GT(grid->rowCount(), 1);
    NameCard* card = page()->card();
    QStringList seen;
    for (const auto& [row, column] : {std::pair{0, 0}, std::pair{1, 4}}) {
        window_->activateWindow();
        test::waitUntil([this] { return window_->isActiveWindow(); }, 1000);
        grid->setFocus();
        const QModelIndex index = grid->model()->index(row, column);
        test::leftClick(grid->viewport(), grid->visualRect(index).center());
        ASSERT_TRUE(card->isVisible());
        const QString given = grid->item(row, column)->text().mid(1);
        const QString tip = card->toolTip();
        EXPECT_FALSE(tip.isEmpty()) << given.toStdString();
        EXPECT_EQ(tip, ui::fromGbk(meaningOf(ui::toGbk(given)))) << given.toStdString();
        seen << tip;
    }
    // Each name brings its own meaning, not the first one's.
    EXPECT_NE(seen[0], seen[1]);
}

TEST_F(NameMeaningTest, TheRecommendationDetailsOpenWithTheMeaning) {
    page()->surnameBox()->setText(QStringLiteral("王"));
    page()->threeCharButton()->setChecked(true);
    generate();
    ui::RecommendationWindow w(
        window_->services(), page()->lastGenerationSurname(), page()->lastGeneratedNames(),
        [this] { return page()->birthTexts(); }, window_.get());
    w.show();
    ASSERT_TRUE(test::waitUntil([&] { return !w.filling(); }, 20000));
    w.list()->setCurrentItem(w.list()->topLevelItem(1));
    const naming::ReportRow row = w.list()->rowAt(1);
    w.scoreButton()->click();
    ASSERT_TRUE(w.showingDetails());
    const QString meaning = ui::fromGbk(meaningOf(row[naming::kColGiven]));
    ASSERT_FALSE(meaning.isEmpty());
    const QStringList lines = w.reportBox()->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("寓意：") + meaning);
    EXPECT_TRUE(w.reportBox()->toPlainText().contains(QStringLiteral("天格")));

    // The birth chart stays as it was.
    w.backButton()->click();
    w.chartButton()->click();
    EXPECT_FALSE(w.reportBox()->toPlainText().contains(QStringLiteral("寓意：")));
}

}  // namespace
