// The two filter groups of the naming page and the rules that keep their
// dependent controls consistent.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "naming/chart_filter.h"
#include "naming/params.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace langhe::ui {

class NamingFilters : public QObject {
    Q_OBJECT
  public:
    struct Row {
        QCheckBox* check = nullptr;     // "第二个字" / "第三个字"
        QComboBox* selector = nullptr;  // "拼音" / "五行"
        QLineEdit* pinyin = nullptr;
        std::array<QCheckBox*, 5> elements{};  // 金 木 水 火 土
    };

    // Builds both groups inside parent at the given places, and the chart
    // note: the date the chart is read from, what it favours and avoids, and
    // the leap-month box of a lunar birthday.
    NamingFilters(QWidget* parent, QRect restrictGroup, QRect fixedGroup, QRect chartNote);

    // How the filters learn about and change the name length: whether "两字"
    // is selected, and the question that switches to "三字" (true after Yes).
    void setLengthHooks(std::function<bool()> isTwoChar, std::function<bool()> askForThree);
    // Run when "两字" gets selected.
    void twoCharSelected();

    naming::FilterControls controls() const;
    // The filter of the controls (the element boxes are the parent's own,
    // whether or not "按八字喜用神" is ticked).
    naming::NameFilter nameFilter() const;

    // The birthday shown on the page: the kind list's text and the year,
    // month, day and hour texts (GBK). The chart is read from the Gregorian
    // date it stands for; the 未知 kind, or a date that does not exist,
    // disables and clears "按八字喜用神".
    void setBirthday(std::string kind, std::array<std::string, 4> texts);
    // The chart's rule while "按八字喜用神" is ticked; none otherwise.
    std::optional<naming::ChartRule> chartRule() const;
    // The Gregorian year, month, day and hour the chart is read from; four
    // empty texts when the birthday has none.
    std::array<std::string, 4> chartBirthTexts() const;

    const Row& second() const { return rows_[0]; }
    const Row& third() const { return rows_[1]; }
    QCheckBox* fixedCheck() const { return fixedCheck_; }
    QComboBox* fixedPosition() const { return fixedPosition_; }
    QLineEdit* fixedBox() const { return fixedBox_; }
    QCheckBox* strokeCheck() const { return strokeCheck_; }
    QLineEdit* minBox() const { return min_; }
    QLineEdit* maxBox() const { return max_; }
    QCheckBox* chartCheck() const { return chartCheck_; }
    QLabel* chartNote() const { return chartNote_; }
    QCheckBox* leapCheck() const { return leap_; }

  private:
    Row makeRow(QGroupBox* group, int y, const QString& caption);
    void rowChecked(int row, bool checked);
    void applyRow(int row);
    void fixedChecked(bool checked);
    void fixedPositionChosen(int index);
    void applyFixed();
    void updateChart();

    std::array<Row, 2> rows_;
    QCheckBox* fixedCheck_;
    QComboBox* fixedPosition_;
    QLineEdit* fixedBox_;
    QCheckBox* strokeCheck_;
    QLineEdit* min_;
    QLineEdit* max_;
    QCheckBox* chartCheck_;
    QLabel* chartNote_;
    QCheckBox* leap_;  // "闰月": the lunar month is the leap month after it
    std::string kind_;
    std::array<std::string, 4> birthTexts_;
    naming::ChartDate chartDate_;
    naming::ChartRule chartRule_;
    std::function<bool()> isTwoChar_;
    std::function<bool()> askForThree_;
};

}  // namespace langhe::ui
