// "生辰八字": four lists of year, month, day and hour, and the chart of the
// picked instant, rewritten at every pick.
#pragma once

#include <QDialog>

class QComboBox;
class QTextEdit;

namespace langhe::ui {

class BirthChartWindow : public QDialog {
    Q_OBJECT
  public:
    explicit BirthChartWindow(QWidget* parent = nullptr);

    QComboBox* yearList() const { return year_; }
    QComboBox* monthList() const { return month_; }
    QComboBox* dayList() const { return day_; }
    QComboBox* hourList() const { return hour_; }
    QTextEdit* chartBox() const { return chart_; }

  public slots:
    void writeChart();

  private:
    QComboBox* year_;
    QComboBox* month_;
    QComboBox* day_;
    QComboBox* hour_;
    QTextEdit* chart_;
};

}  // namespace langhe::ui
