// The scoring page "姓名评分": name, sex and birth date in, the character
// table, the coloured report, the four interpretation buttons and the
// star-sign picture out.
#pragma once

#include <QWidget>
#include <functional>

#include "interp/interpretation.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace langhe::ui {

class ScoringPage : public QWidget {
    Q_OBJECT
  public:
    explicit ScoringPage(QWidget* parent = nullptr);

    QLineEdit* surnameBox() const { return surname_; }
    QLineEdit* givenNameBox() const { return given_; }
    QComboBox* sexBox() const { return sex_; }
    QComboBox* yearBox() const { return year_; }
    QComboBox* monthBox() const { return month_; }
    QComboBox* dayBox() const { return day_; }
    QTableWidget* characterTable() const { return table_; }
    QTextEdit* reportBox() const { return report_; }
    QPushButton* scoreButton() const { return scoreButton_; }
    QPushButton* topicButton(Topic topic) const { return topicButtons_[static_cast<int>(topic)]; }
    QLabel* starSignPicture() const { return picture_; }
    // The warnings about the scored name (谐音提醒, 用字提醒); hidden when none.
    QLabel* warningLabel() const { return warning_; }

    // Title of the page's message boxes (the main window's caption).
    void setMessageTitle(const QString& title) { messageTitle_ = title; }
    // Shows the page's information boxes; a plain message box when unset.
    using Inform = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
    void setInform(Inform inform) { inform_ = std::move(inform); }

  public slots:
    void scoreName();
    void showInterpretation(Topic topic);
    void showStarSignPicture();

  private:
    bool requireName(const char* messageKey);
    QLineEdit* surname_;
    QLineEdit* given_;
    QComboBox* sex_;
    QComboBox* year_;
    QComboBox* month_;
    QComboBox* day_;
    QTableWidget* table_;
    QTextEdit* report_;
    QPushButton* scoreButton_;
    QPushButton* topicButtons_[4];
    QLabel* picture_;
    QLabel* warning_;
    QString messageTitle_;
    Inform inform_;
};

}  // namespace langhe::ui
