// The poem source (出处) of a generated name: a line of the name card under 五行,
// and the head of the recommendation window's details after 寓意.
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>

#include "naming/candidates.h"
#include "naming/name_source.h"
#include "naming/ui/name_card.h"
#include "naming/ui/recommendation_window.h"
#include "naming/ui/report_list.h"
#include "naming_fixture.h"

using namespace langhe;
using langhe::ui::NameCard;

namespace {

class NameSourceTest : public test::NamingFixture {};

QString captionOf(const QString& given) {
    return ui::fromGbk(naming::sourceCaption(naming::sourceOf(ui::toGbk(given))));
}

TEST_F(NameSourceTest, TheNameCardShowsTheSourceUnderTheElements) {
    page()->surnameBox()->setText(QStringLiteral("王"));
    page()->threeCharButton()->click();
    generate();
    QTableWidget* grid = page()->grid();
    ASSERT_GT(grid->rowCount(), 10);
    NameCard* card = page()->card();
    bool sawWith = false, sawWithout = false;
    for (int i = 0; i < grid->rowCount() * 6 && !(sawWith && sawWithout); ++i) {
        const int row = i / 6, column = i % 6;
        const QString given = grid->item(row, column)->text().mid(1);
        const QString caption = captionOf(given);
        if ((caption.isEmpty() && sawWithout) || (!caption.isEmpty() && sawWith)) continue;
        window_->activateWindow();
        test::waitUntil([this] { return window_->isActiveWindow(); }, 1000);
        grid->setFocus();
        test::leftClick(grid->viewport(),
                        grid->visualRect(grid->model()->index(row, column)).center());
        ASSERT_TRUE(card->isVisible()) << given.toStdString();
        QLabel* source = card->sourceLabel();
        if (caption.isEmpty()) {
            sawWithout = true;
            EXPECT_FALSE(source->isVisible()) << given.toStdString();
            EXPECT_GT(card->likeButton()->y(), card->elementsLabel()->geometry().bottom());
        } else {
            sawWith = true;
            EXPECT_TRUE(source->isVisible()) << given.toStdString();
            EXPECT_EQ(source->text(), QStringLiteral("出处：") + caption);
            // Under 五行, above the buttons, and inside the card.
            EXPECT_GT(source->y(), card->elementsLabel()->geometry().bottom());
            EXPECT_GT(card->likeButton()->y(), source->geometry().bottom());
            EXPECT_LE(card->likeButton()->geometry().bottom(), card->height());
        }
    }
    EXPECT_TRUE(sawWith);
    EXPECT_TRUE(sawWithout);
}

TEST_F(NameSourceTest, TheRecommendationDetailsGiveTheSourceAfterTheMeaning) {
    page()->surnameBox()->setText(QStringLiteral("王"));
    page()->threeCharButton()->setChecked(true);
    generate();
    ui::RecommendationWindow w(
        window_->services(), page()->lastGenerationSurname(), page()->lastGeneratedNames(),
        [this] { return page()->birthTexts(); }, window_.get());
    w.show();
    ASSERT_TRUE(test::waitUntil([&] { return !w.filling(); }, 20000));
    int index = -1;
    for (int i = 0; i < w.list()->topLevelItemCount() && index < 0; ++i)
        if (!captionOf(ui::fromGbk(w.list()->rowAt(i)[naming::kColGiven])).isEmpty()) index = i;
    ASSERT_GE(index, 0) << "a generated name with a poem source";
    w.list()->setCurrentItem(w.list()->topLevelItem(index));
    const naming::ReportRow row = w.list()->rowAt(index);
    w.scoreButton()->click();
    ASSERT_TRUE(w.showingDetails());
    const QStringList lines = w.reportBox()->toPlainText().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("寓意：")));
    EXPECT_EQ(lines.value(1),
              QStringLiteral("出处：") + captionOf(ui::fromGbk(row[naming::kColGiven])));
    EXPECT_TRUE(lines.value(1).contains(QStringLiteral("《")));
}

}  // namespace
