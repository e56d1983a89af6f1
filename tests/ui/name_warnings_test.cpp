// The homophone and standard-character warnings on the scoring page and the
// name card.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include "eval/ui/scoring_page.h"
#include "naming/ui/name_card.h"
#include "ui_test_support.h"

using namespace langhe::ui;

TEST(NameWarnings, TheScoringPageWarnsOfTheTypedName) {
    ScoringPage page;
    page.resize(800, 500);
    page.show();
    auto score = [&](const char* surname, const char* given) {
        page.surnameBox()->setText(QString::fromUtf8(surname));
        page.givenNameBox()->setText(QString::fromUtf8(given));
        page.scoreButton()->click();
        return page.warningLabel()->isVisible() ? page.warningLabel()->text() : QString();
    };
    EXPECT_EQ(score("杜", "子腾"), QStringLiteral("谐音提醒：听起来像“肚子疼”"));
    EXPECT_EQ(score("王", "浩然"), QString());  // the next name clears it
    EXPECT_EQ(score("范", "统華"),
              QStringLiteral("谐音提醒：听起来像“饭桶”\n"
                             "用字提醒：“華”不在通用规范汉字表内，登记户口时可能无法使用"));
    // The warning stands clear of the report and the interpretation buttons.
    const QRect warning = page.warningLabel()->geometry();
    EXPECT_FALSE(warning.intersects(page.reportBox()->geometry()));
    EXPECT_FALSE(warning.intersects(page.topicButton(langhe::Topic::Traits)->geometry()));
    EXPECT_FALSE(warning.intersects(page.starSignPicture()->geometry()));
}

TEST(NameWarnings, TheNameCardShowsTheWarningBelowItsButtons) {
    QWidget window;
    window.resize(800, 600);
    NameCard card(&window);
    window.show();

    // The same given name without a warning (so with the same poem source line).
    ASSERT_TRUE(card.showFor(QStringLiteral("王子腾")));
    EXPECT_FALSE(card.warningLabel()->isVisible());
    const int plainHeight = card.height();

    ASSERT_TRUE(card.showFor(QStringLiteral("杜子腾")));
    ASSERT_TRUE(card.warningLabel()->isVisible());
    EXPECT_EQ(card.warningLabel()->text(), QStringLiteral("谐音提醒：听起来像“肚子疼”"));
    // The card grows to hold the whole warning under the buttons.
    const QRect warning = card.warningLabel()->geometry();
    EXPECT_GT(warning.top(), card.likeButton()->geometry().bottom());
    EXPECT_TRUE(card.rect().contains(warning));
    EXPECT_GT(card.height(), plainHeight);

    // Back to the harmless name: the warning goes, the card shrinks again.
    ASSERT_TRUE(card.showFor(QStringLiteral("王子腾")));
    EXPECT_FALSE(card.warningLabel()->isVisible());
    EXPECT_EQ(card.height(), plainHeight);
}
