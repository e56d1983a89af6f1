// The scoring page, the two reference windows and the birth-chart window,
// driven through their real controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include "app/features.h"
#include "calendar/ui/birth_chart_window.h"
#include "chars/messages.h"
#include "eval/ui/element_window.h"
#include "eval/ui/number_table_window.h"
#include "eval/ui/scoring_page.h"
#include "online/name_database.h"
#include "platform/files.h"
#include "platform/gbk_convert.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "shell/text_boundary.h"
#include "ui_test_support.h"

using namespace langhe::ui;

namespace {

void pick(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QStringList lines(QTextEdit* box) {
    return box->toPlainText().split('\n');
}

}  // namespace

TEST(ScoringPage, ScoresANameIntoTheTableAndReport) {
    ScoringPage page;
    page.surnameBox()->setText(QStringLiteral("王"));
    page.givenNameBox()->setText(QStringLiteral("浩然"));
    page.scoreButton()->click();
    QTableWidget* t = page.characterTable();
    EXPECT_EQ(t->item(1, 0)->text(), QStringLiteral("王"));
    EXPECT_EQ(t->item(2, 0)->text(), QStringLiteral("浩"));
    EXPECT_EQ(t->item(3, 0)->text(), QStringLiteral("然"));
    EXPECT_EQ(t->item(1, 5)->text(), QStringLiteral("84分"));
    EXPECT_EQ(t->item(1, 5)->foreground().color(), QColor(255, 0, 0));

    // A one-character given name afterwards empties row 3.
    page.surnameBox()->setText(QStringLiteral("李"));
    page.givenNameBox()->setText(QStringLiteral("明"));
    page.scoreButton()->click();
    EXPECT_EQ(t->item(3, 0)->text(), QString());
    EXPECT_EQ(t->item(3, 3)->text(), QString());
    const QStringList report = lines(page.reportBox());
    EXPECT_EQ(report[0], QStringLiteral("五格的解析(8,15,9,15,2)："));
    EXPECT_EQ(
        report[1],
        QStringLiteral("「李明」姓名天格剖象信息  (天格数是先祖遗传下来的，其数理对人的影响不大)"));
    EXPECT_TRUE(report.contains(QStringLiteral("三才的解析(金土水)")));
    // A month is always selected on the page, so the star-sign block is there.
    EXPECT_TRUE(report.contains(QStringLiteral("星座解析：")));
    EXPECT_FALSE(page.starSignPicture()->pixmap().isNull());
    EXPECT_LE(page.starSignPicture()->pixmap().width(), 104);
    EXPECT_LE(page.starSignPicture()->pixmap().height(), 98);
}

TEST(ScoringPage, EmptyGivenNameShowsAMessageAndChangesNothing) {
    ScoringPage page;
    page.surnameBox()->setText(QStringLiteral("王"));
    page.givenNameBox()->setText(QStringLiteral("浩然"));
    page.scoreButton()->click();
    const QString report = page.reportBox()->toPlainText();
    page.givenNameBox()->clear();
    QString message;
    langhe::test::whenModalOpens([&message](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) message = box->text();
    });
    page.scoreButton()->click();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(page.reportBox()->toPlainText(), report);
    EXPECT_EQ(page.characterTable()->item(3, 0)->text(), QStringLiteral("然"));
}

TEST(ScoringPage, InterpretationButtonsAskForTheWholeNameFirst) {
    ScoringPage page;
    page.surnameBox()->setText(QStringLiteral("王"));
    page.givenNameBox()->setText(QStringLiteral("浩然"));
    page.scoreButton()->click();
    const QString report = page.reportBox()->toPlainText();
    const QString expected = fromGbk(langhe::message("scoring.emptyNameInterpret"));
    ASSERT_FALSE(expected.isEmpty());
    const langhe::Topic topics[] = {langhe::Topic::Personality, langhe::Topic::Love,
                                    langhe::Topic::Career, langhe::Topic::Traits};
    for (int missing = 0; missing < 2; ++missing) {
        page.surnameBox()->setText(missing == 0 ? QString() : QStringLiteral("王"));
        page.givenNameBox()->setText(missing == 1 ? QString() : QStringLiteral("浩然"));
        for (const langhe::Topic topic : topics) {
            QString message;
            langhe::test::whenModalOpens([&message](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) message = box->text();
            });
            page.topicButton(topic)->click();
            EXPECT_EQ(message, expected) << missing << "/" << int(topic);
            EXPECT_EQ(page.reportBox()->toPlainText(), report) << missing << "/" << int(topic);
        }
    }
}

TEST(ScoringPage, InterpretationButtonsReplaceTheReport) {
    ScoringPage page;
    page.surnameBox()->setText(QStringLiteral("王"));
    page.givenNameBox()->setText(QStringLiteral("浩然"));
    pick(page.monthBox(), QStringLiteral("8"));
    pick(page.dayBox(), QStringLiteral("23"));
    page.topicButton(langhe::Topic::Personality)->click();
    QStringList text = lines(page.reportBox());
    EXPECT_EQ(text[0], QStringLiteral("处  女  座个性的解析："));
    EXPECT_GT(text[1].size(), 50);

    page.topicButton(langhe::Topic::Career)->click();
    text = lines(page.reportBox());
    EXPECT_EQ(text[0], QStringLiteral("处  女  座的解析："));
    EXPECT_FALSE(page.reportBox()->toPlainText().contains(QStringLiteral("个性的解析")));

    pick(page.monthBox(), QStringLiteral("4"));
    pick(page.dayBox(), QStringLiteral("31"));
    page.topicButton(langhe::Topic::Love)->click();
    text = lines(page.reportBox());
    EXPECT_EQ(text[0], QStringLiteral("爱情的解析："));
    EXPECT_EQ(text[1], QStringLiteral("日期有错误"));
    EXPECT_TRUE(page.starSignPicture()->pixmap().isNull());
}

TEST(ReferenceWindows, NumberTableDetailsAndCharacterElement) {
    NumberTableWindow numbers;
    EXPECT_EQ(numbers.list()->rowCount(), 81);
    EXPECT_EQ(numbers.list()->columnWidth(0), 80);
    EXPECT_EQ(numbers.list()->columnWidth(1), 67);
    numbers.list()->selectRow(0);
    const QStringList details = numbers.details()->toPlainText().split('\n');
    ASSERT_EQ(details.size(), 6);
    EXPECT_EQ(details[0].trimmed(), QStringLiteral("数理序号：第1数理"));
    EXPECT_EQ(details[1].trimmed(), QStringLiteral("吉凶：吉"));
    numbers.list()->clearSelection();
    EXPECT_TRUE(numbers.details()->toPlainText().isEmpty());

    ElementWindow element;
    const std::pair<const char*, const char*> cases[] = {{"浩", "水"}, {"阳", "土"}, {"杀", "空"}};
    for (const auto& [ch, e] : cases) {
        element.input()->setText(QString::fromUtf8(ch));
        EXPECT_EQ(element.result()->text(), QString::fromUtf8(e)) << ch;
    }
    element.input()->clear();
    EXPECT_TRUE(element.result()->text().isEmpty());
}

TEST(BirthChartWindow, ClosingParagraphsThenOneChartPerPick) {
    BirthChartWindow window;
    const QString opening = window.chartBox()->toPlainText();
    EXPECT_FALSE(opening.trimmed().isEmpty());
    EXPECT_FALSE(opening.contains(QStringLiteral("公历")));
    EXPECT_EQ(window.hourList()->itemText(0), QStringLiteral("0"));
    EXPECT_EQ(window.hourList()->itemText(23), QStringLiteral("23"));

    pick(window.yearList(), QStringLiteral("2014"));
    EXPECT_TRUE(
        window.chartBox()->toPlainText().startsWith(QStringLiteral("公历：2014年1月1日0时")));
    pick(window.monthList(), QStringLiteral("7"));
    pick(window.dayList(), QStringLiteral("8"));
    pick(window.hourList(), QStringLiteral("9"));
    const QString chart = window.chartBox()->toPlainText();
    EXPECT_TRUE(chart.startsWith(QStringLiteral("公历：2014年7月8日9时(星期二)")))
        << chart.left(40).toStdString();
    pick(window.hourList(), QStringLiteral("9"));
    EXPECT_EQ(window.chartBox()->toPlainText(), chart);
    EXPECT_EQ(chart.count(QStringLiteral("公历：")), 1);
    EXPECT_TRUE(chart.contains(opening.trimmed().left(20)));
}

TEST(InstalledFeatures, ScoringPageAndReferenceWindowsReplaceThePlaceholders) {
    langhe::test::TempProgramFolder folder;
    // The name database the site publishes, as a fresh build places it.
    langhe::test::installShippedNameDatabase();
    MainWindow window;
    window.setFadeStepMs(1);
    MainWindow::Services services;
    services.ask = [](QWidget*, const QString&, const QString&) { return false; };
    services.inform = [](QWidget*, const QString&, const QString&) {};
    services.exit = [](int) {};
    window.setServices(services);
    installFeatures(window);
    window.create();
    ASSERT_TRUE(langhe::test::waitUntil([&window] { return window.startupFinished(); }, 30000));
    const std::string version = langhe::localNameDatabaseVersion(langhe::platform::programFolder());
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(window.homePage()->versionLabel()->text(),
              "(" + QString::fromStdString(langhe::platform::gbkToUtf8(version)) + ")");
    EXPECT_FALSE(langhe::currentNameDatabase().boyTwoChar.empty());

    window.runToolbarRoutine(5);
    EXPECT_NE(qobject_cast<ScoringPage*>(window.page(window.currentPage())), nullptr);

    QStringList opened;
    auto record = [&opened](QWidget* w) { opened << w->metaObject()->className(); };
    for (int k : {1, 2, 3}) {
        langhe::test::whenModalOpens(record);
        window.toolsPage()->button(k)->click();
    }
    EXPECT_EQ(opened, (QStringList{"langhe::ui::ElementWindow", "langhe::ui::BirthChartWindow",
                                   "langhe::ui::NumberTableWindow"}));
}
