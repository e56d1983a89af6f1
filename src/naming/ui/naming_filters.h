// The two filter groups of the naming page and the rules that keep their
// dependent controls consistent.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "naming/params.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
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

    // Builds both groups inside parent at the given places.
    NamingFilters(QWidget* parent, QRect restrictGroup, QRect fixedGroup);

    // How the filters learn about and change the name length: whether "两字"
    // is selected, and the question that switches to "三字" (true after Yes).
    void setLengthHooks(std::function<bool()> isTwoChar, std::function<bool()> askForThree);
    // Run when "两字" gets selected.
    void twoCharSelected();

    naming::FilterControls controls() const;
    // The filter of the controls; with "按八字喜用神" ticked, every given-name
    // character restricted to the chart's favourable elements.
    naming::NameFilter nameFilter() const;

    // The favourable elements of the birthday shown on the page (GBK letters,
    // order 金木水火土); empty when there is none (the 未知 kind, or a date
    // without a chart), which disables and clears "按八字喜用神".
    void setChartElements(std::string favourable);
    // The favourable elements while "按八字喜用神" is ticked, else empty.
    std::string chartElements() const;
    // Run when the name length changes: the chart restriction covers the
    // element row of every given-name character.
    void lengthChanged();

    const Row& second() const { return rows_[0]; }
    const Row& third() const { return rows_[1]; }
    QCheckBox* fixedCheck() const { return fixedCheck_; }
    QComboBox* fixedPosition() const { return fixedPosition_; }
    QLineEdit* fixedBox() const { return fixedBox_; }
    QCheckBox* strokeCheck() const { return strokeCheck_; }
    QLineEdit* minBox() const { return min_; }
    QLineEdit* maxBox() const { return max_; }
    QCheckBox* chartCheck() const { return chartCheck_; }

  private:
    Row makeRow(QGroupBox* group, int y, const QString& caption);
    void rowChecked(int row, bool checked);
    void applyRow(int row);
    void fixedChecked(bool checked);
    void fixedPositionChosen(int index);
    void applyFixed();
    void applyChart();

    std::array<Row, 2> rows_;
    QCheckBox* fixedCheck_;
    QComboBox* fixedPosition_;
    QLineEdit* fixedBox_;
    QCheckBox* strokeCheck_;
    QLineEdit* min_;
    QLineEdit* max_;
    QCheckBox* chartCheck_;
    std::string chartElements_;
    bool chartApplied_ = false;  // the element rows are locked to the chart
    std::function<bool()> isTwoChar_;
    std::function<bool()> askForThree_;
};

}  // namespace langhe::ui
