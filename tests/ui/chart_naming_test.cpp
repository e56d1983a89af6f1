// The five-element analysis in the chart windows, and naming by the chart's
// favourable elements on the naming page and in the fate window.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>

#include "calendar/ui/birth_chart_window.h"
#include "chars/lookup.h"
#include "naming/ui/fate_window.h"
#include "naming/ui/naming_filters.h"
#include "naming/ui/recommendation_window.h"
#include "naming/ui/report_list.h"
#include "naming_fixture.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::waitUntil;

namespace {

// 2014-07-08 9 o'clock: 庚 day master, strong, favouring 木 and 水.
const QString kAnalysisLines[] = {QStringLiteral("五行个数：金3 木1 水0 火2 土2"),
                                  QStringLiteral("五行缺：水"), QStringLiteral("日主：庚金"),
                                  QStringLiteral("强弱：偏强"), QStringLiteral("喜用神：水 木")};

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

// The analysis follows the 纳音 line, in the chart lines' colour.
void expectAnalysisUnderTheChart(QTextEdit* box) {
    const auto lines = colouredLines(box);
    std::size_t nayin = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].first.startsWith(QStringLiteral("纳音："))) nayin = i;
    ASSERT_LT(nayin + 7, lines.size()) << box->toPlainText().toStdString();
    const QColor chartColour = lines[nayin].second;
    QStringList analysis;
    for (std::size_t i = nayin + 1; i <= nayin + 7; ++i) {
        analysis << lines[i].first;
        EXPECT_EQ(lines[i].second, chartColour) << lines[i].first.toStdString();
    }
    for (const QString& line : kAnalysisLines)
        EXPECT_TRUE(analysis.contains(line)) << line.toStdString();
    EXPECT_TRUE(analysis.last().startsWith(QStringLiteral("分析：日主庚金生于未月")));
}

void pick(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

class ChartNamingTest : public test::NamingFixture {
  protected:
    void setBirthday() {
        page()->yearList()->setCurrentText(QStringLiteral("2014"));
        page()->monthList()->setCurrentIndex(6);
        page()->dayList()->setCurrentIndex(7);
        page()->hourList()->setCurrentIndex(9);
    }
    // Whether every given-name character of a full name is 木 or 水.
    static bool favourable(const QString& fullName) {
        const std::string given = toGbk(fullName.mid(1));
        if (given.empty()) return false;
        for (std::size_t i = 0; i < given.size(); i += 2) {
            const std::string_view e = ElementOf(std::string_view(given).substr(i, 2));
            if (e != toGbk(QStringLiteral("木")) && e != toGbk(QStringLiteral("水"))) return false;
        }
        return true;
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
    RecommendationWindow w(
        window_->services(), toGbk(QStringLiteral("王")),
        {toGbk(QStringLiteral("林")), toGbk(QStringLiteral("海"))},
        [] {
            return std::array<std::string, 4>{"2014", "7", "8", "9"};
        },
        window_.get());
    w.show();
    ASSERT_TRUE(waitUntil([&] { return !w.filling(); }, 20000));
    w.list()->setCurrentItem(w.list()->topLevelItem(0));
    w.chartButton()->click();
    expectAnalysisUnderTheChart(w.reportBox());
}

TEST_F(ChartNamingTest, TickingLocksTheElementRowsToTheFavourableElements) {
    NamingFilters& f = page()->filters();
    QCheckBox* chart = f.chartCheck();
    EXPECT_EQ(chart->accessibleName(), QStringLiteral("按八字喜用神"));
    setBirthday();
    ASSERT_TRUE(chart->isEnabled());
    page()->threeCharButton()->setChecked(true);
    chart->click();
    ASSERT_TRUE(chart->isChecked());
    const std::array<bool, 5> woodWater{false, true, true, false, false};  // 金 木 水 火 土
    for (const NamingFilters::Row* row : {&f.second(), &f.third()}) {
        EXPECT_TRUE(row->check->isChecked());
        EXPECT_FALSE(row->check->isEnabled());
        EXPECT_EQ(row->selector->currentIndex(), 1);  // 五行
        EXPECT_FALSE(row->selector->isEnabled());
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(row->elements[i]->isChecked(), woodWater[i]) << i;
            EXPECT_FALSE(row->elements[i]->isEnabled()) << i;
        }
    }
    EXPECT_EQ(fromGbk(f.nameFilter().thirdElements), QStringLiteral("木水"));

    // A one-character given name: the third row is released and restricts nothing.
    page()->twoCharButton()->setChecked(true);
    EXPECT_FALSE(f.third().check->isChecked());
    EXPECT_TRUE(f.nameFilter().thirdElements.empty());
    EXPECT_EQ(fromGbk(f.nameFilter().secondElements), QStringLiteral("木水"));

    // Generated names take only favourable characters.
    page()->surnameBox()->setText(QStringLiteral("王"));
    generate();
    ASSERT_FALSE(page()->lastGeneratedNames().empty());
    for (const std::string& given : page()->lastGeneratedNames())
        EXPECT_TRUE(favourable(QStringLiteral("王") + fromGbk(given)))
            << fromGbk(given).toStdString();

    // The 未知 birthday kind disables the box and gives the rows back.
    page()->kindList()->setCurrentIndex(2);
    EXPECT_FALSE(chart->isEnabled());
    EXPECT_FALSE(chart->isChecked());
    EXPECT_TRUE(f.second().check->isEnabled());
    EXPECT_TRUE(f.second().elements[0]->isEnabled());
    page()->kindList()->setCurrentIndex(0);
    EXPECT_TRUE(chart->isEnabled());
}

TEST_F(ChartNamingTest, FateWindowDrawsOnlyFavourableNames) {
    // Two-character given names: few one-character ones of 木 or 水 score 90.
    page()->surnameBox()->setText(QStringLiteral("李"));
    page()->threeCharButton()->setChecked(true);
    std::unique_ptr<FateWindow> fate(FateWindow::open(
        *window_, [this] { return page()->readBirthInput(); }, toGbk(QStringLiteral("木水"))));
    ASSERT_NE(fate, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !fate->drawing(); }, 60000));
    int shown = 0;
    for (int k = 0; k < naming::kFateCards; ++k) {
        const QString name = fate->card(k).name->text();
        if (name.isEmpty()) continue;
        ++shown;
        EXPECT_TRUE(favourable(name)) << name.toStdString();
    }
    EXPECT_GT(shown, 0);
}
