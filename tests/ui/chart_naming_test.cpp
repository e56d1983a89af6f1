// The five-element analysis in the chart windows, and naming by the chart on
// the naming page, in the recommendation window and in the fate window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>

#include "calendar/chart.h"
#include "calendar/chart_analysis.h"
#include "calendar/ui/birth_chart_window.h"
#include "chars/lookup.h"
#include "naming/chart_filter.h"
#include "naming/ui/fate_window.h"
#include "naming/ui/naming_filters.h"
#include "naming/ui/recommendation_window.h"
#include "naming/ui/report_list.h"
#include "naming_fixture.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::waitUntil;

namespace {

// Each line of the box with the colour of its text.
std::vector<std::pair<QString, QColor>> colouredLines(QTextEdit* box) {
    std::vector<std::pair<QString, QColor>> lines;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        const auto fragment = b.begin();
        lines.emplace_back(b.text(), fragment.atEnd()
                                         ? QColor()
                                         : fragment.fragment().charFormat().foreground().color());
    }
    return lines;
}

// The analysis of 2014-07-08 9 o'clock (庚 day master) follows the 纳音 line,
// in the chart lines' colour.
void expectAnalysisUnderTheChart(QTextEdit* box) {
    const RichText expected =
        ChartAnalysisLines(AnalyseChart(ComputeBirthChart("2014", "7", "8", "9")));
    ASSERT_GE(expected.size(), 5u);
    const auto lines = colouredLines(box);
    std::size_t nayin = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].first.startsWith(QStringLiteral("纳音："))) nayin = i;
    ASSERT_LT(nayin + expected.size(), lines.size()) << box->toPlainText().toStdString();
    const QColor chartColour = lines[nayin].second;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [text, colour] = lines[nayin + 1 + i];
        EXPECT_EQ(text, fromGbk(expected[i].text));
        EXPECT_EQ(colour, chartColour) << text.toStdString();
    }
    EXPECT_EQ(lines[nayin + 1].first, QStringLiteral("五行个数：金3 木1 水0 火2 土2"));
    EXPECT_TRUE(box->toPlainText().contains(QStringLiteral("日主：庚金")));
}

void pick(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

class ChartNamingTest : public test::NamingFixture {
  protected:
    // The lists' texts; the kind list by its text.
    void setBirthday(const QString& kind, int year, int month, int day, int hour) {
        page()->kindList()->setCurrentText(kind);
        page()->yearList()->setCurrentText(QString::number(year));
        page()->monthList()->setCurrentIndex(month - 1);
        page()->dayList()->setCurrentIndex(day - 1);
        page()->hourList()->setCurrentIndex(hour);
    }
};

}  // namespace

TEST(ChartAnalysisWindows, BirthChartWindowShowsTheAnalysisUnderTheChart) {
    BirthChartWindow window;
    pick(window.yearList(), QStringLiteral("2014"));
    pick(window.monthList(), QStringLiteral("7"));
    pick(window.dayList(), QStringLiteral("8"));
    pick(window.hourList(), QStringLiteral("9"));
    expectAnalysisUnderTheChart(window.chartBox());
    // An impossible date has no pillars and no analysis.
    pick(window.monthList(), QStringLiteral("2"));
    pick(window.dayList(), QStringLiteral("30"));
    EXPECT_FALSE(window.chartBox()->toPlainText().contains(QStringLiteral("喜用神")));
}

TEST_F(ChartNamingTest, RecommendationDetailsShowTheAnalysis) {
    std::array<std::string, 4> birth{"2014", "7", "8", "9"};
    RecommendationWindow w(
        window_->services(), toGbk(QStringLiteral("王")),
        {toGbk(QStringLiteral("林")), toGbk(QStringLiteral("海"))}, [&] { return birth; },
        window_.get());
    w.show();
    ASSERT_TRUE(waitUntil([&] { return !w.filling(); }, 20000));
    w.list()->setCurrentItem(w.list()->topLevelItem(0));
    w.chartButton()->click();
    expectAnalysisUnderTheChart(w.reportBox());
    // A birthday of kind 未知 gives no date, and no chart.
    w.backButton()->click();
    birth = {};
    w.sortCheck()->click();
    ASSERT_TRUE(waitUntil([&] { return !w.filling(); }, 20000));
    EXPECT_FALSE(w.chartButton()->isEnabled());
}

TEST_F(ChartNamingTest, TheChartIsReadFromTheDateTheBirthdayKindMeans) {
    NamingFilters& f = page()->filters();
    QCheckBox* chart = f.chartCheck();
    EXPECT_EQ(chart->accessibleName(), QStringLiteral("按八字喜用神"));
    // 农历 2023 三月初三 3时 is 2023-04-22.
    setBirthday(QStringLiteral("农历"), 2023, 3, 3, 3);
    EXPECT_EQ(f.chartBirthTexts(), (std::array<std::string, 4>{"2023", "4", "22", "3"}));
    EXPECT_TRUE(f.chartNote()->text().contains(QStringLiteral("2023年4月22日 3时")))
        << f.chartNote()->text().toStdString();
    EXPECT_TRUE(f.chartNote()->text().contains(QStringLiteral("三月初三")));
    ASSERT_TRUE(chart->isEnabled());
    EXPECT_FALSE(f.chartRule());  // not ticked
    chart->click();
    ASSERT_TRUE(f.chartRule());
    EXPECT_EQ(*f.chartRule(), naming::chartRuleOf("2023", "4", "22", "3"));
    const QString favoured =
        QStringLiteral("喜用神：") + fromGbk(f.chartRule()->favourable.substr(0, 2));
    EXPECT_TRUE(f.chartNote()->text().contains(favoured)) << f.chartNote()->text().toStdString();
    EXPECT_TRUE(chart->toolTip().contains(favoured));

    // The leap-month box: 2023 has a leap second month, none after the third.
    EXPECT_FALSE(f.leapCheck()->isEnabled());
    page()->monthList()->setCurrentIndex(1);
    page()->dayList()->setCurrentIndex(0);
    ASSERT_TRUE(f.leapCheck()->isEnabled());
    EXPECT_EQ(f.chartBirthTexts()[2], "20");  // 二月初一: 2023-02-20
    f.leapCheck()->click();
    EXPECT_EQ(f.chartBirthTexts(), (std::array<std::string, 4>{"2023", "3", "22", "3"}));
    EXPECT_TRUE(f.chartNote()->text().contains(QStringLiteral("闰二月初一")));
    page()->monthList()->setCurrentIndex(2);
    EXPECT_FALSE(f.leapCheck()->isChecked());
    EXPECT_FALSE(f.leapCheck()->isEnabled());

    // 预产期 is a Gregorian date; the leap box is a lunar matter only.
    setBirthday(QStringLiteral("预产期"), 2023, 3, 3, 3);
    EXPECT_EQ(f.chartBirthTexts(), (std::array<std::string, 4>{"2023", "3", "3", "3"}));
    EXPECT_TRUE(f.leapCheck()->isHidden());
    EXPECT_EQ(*f.chartRule(), naming::chartRuleOf("2023", "3", "3", "3"));
    // A lunar day the month does not have: no chart, the box cleared.
    setBirthday(QStringLiteral("农历"), 2023, 3, 30, 3);
    EXPECT_FALSE(chart->isEnabled());
    EXPECT_FALSE(chart->isChecked());
    EXPECT_FALSE(f.chartRule());
}

TEST_F(ChartNamingTest, TheElementBoxesStayTheParentsOwn) {
    NamingFilters& f = page()->filters();
    QCheckBox* chart = f.chartCheck();
    page()->threeCharButton()->setChecked(true);
    // The parent restricts the second character to 金 and 水.
    f.second().check->click();
    f.second().selector->setCurrentIndex(1);
    emit f.second().selector->activated(1);
    f.second().elements[0]->click();
    f.second().elements[2]->click();
    const auto ticks = [&] {
        std::array<bool, 5> t{};
        for (std::size_t i = 0; i < 5; ++i) t[i] = f.second().elements[i]->isChecked();
        return t;
    };
    const std::array<bool, 5> own{true, false, true, false, false};
    ASSERT_EQ(ticks(), own);

    setBirthday(QStringLiteral("预产期"), 2024, 5, 17, 8);
    chart->click();
    ASSERT_TRUE(f.chartRule());
    EXPECT_EQ(ticks(), own);
    EXPECT_TRUE(f.second().elements[1]->isEnabled());
    EXPECT_EQ(fromGbk(f.nameFilter().secondElements), QStringLiteral("金水"));

    // A run keeps names that suit the chart and pass the parent's boxes.
    page()->surnameBox()->setText(QStringLiteral("王"));
    generate();
    ASSERT_FALSE(page()->lastGeneratedNames().empty());
    const naming::ChartRule rule = *f.chartRule();
    for (const std::string& given : page()->lastGeneratedNames()) {
        EXPECT_TRUE(naming::suitsChart(given, rule)) << fromGbk(given).toStdString();
        const QString first = fromGbk(ElementOf(given.substr(0, 2)));
        EXPECT_TRUE(first == QStringLiteral("金") || first == QStringLiteral("水"));
    }

    // Unticking, or 未知, leaves the boxes as the parent set them.
    chart->click();
    EXPECT_FALSE(f.chartRule());
    EXPECT_EQ(ticks(), own);
    chart->click();
    page()->kindList()->setCurrentText(QStringLiteral("未知"));
    EXPECT_FALSE(chart->isEnabled());
    EXPECT_FALSE(chart->isChecked());
    EXPECT_FALSE(f.chartRule());
    EXPECT_EQ(f.chartBirthTexts(), (std::array<std::string, 4>{}));
    EXPECT_EQ(ticks(), own);
    EXPECT_TRUE(f.second().elements[1]->isEnabled());
    EXPECT_EQ(fromGbk(f.nameFilter().secondElements), QStringLiteral("金水"));
    page()->kindList()->setCurrentText(QStringLiteral("预产期"));
    EXPECT_TRUE(chart->isEnabled());
}

TEST_F(ChartNamingTest, FateWindowDrawsOnlyNamesThatSuitTheChart) {
    page()->surnameBox()->setText(QStringLiteral("李"));
    page()->threeCharButton()->setChecked(true);
    const naming::ChartRule rule = naming::chartRuleOf("2024", "5", "17", "8");
    std::unique_ptr<FateWindow> fate(FateWindow::open(
        *window_, [this] { return page()->readBirthInput(); }, rule));
    ASSERT_NE(fate, nullptr);
    ASSERT_NE(fate->chartLine(), nullptr);
    EXPECT_TRUE(fate->chartLine()->text().startsWith(QStringLiteral("按八字取名：喜用神 ")));
    ASSERT_TRUE(waitUntil([&] { return !fate->drawing(); }, 60000));
    int shown = 0;
    for (int k = 0; k < naming::kFateCards; ++k) {
        const QString name = fate->card(k).name->text();
        if (name.isEmpty()) continue;
        ++shown;
        EXPECT_TRUE(naming::suitsChart(toGbk(name.mid(1)), rule)) << name.toStdString();
    }
    EXPECT_GT(shown, 0);
}
