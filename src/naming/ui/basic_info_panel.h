// The home page's "① 基本信息设置" panel: surname, sex, length, kind of
// birthday and the birthday lists, and "保存基本信息".
#pragma once

#include <QWidget>

#include "calendar/ui/birthday_lists.h"
#include "naming/params.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace langhe::ui {

class BasicInfoPanel : public QWidget {
    Q_OBJECT
  public:
    explicit BasicInfoPanel(QWidget* parent = nullptr);

    QLineEdit* surnameBox() const { return surname_; }
    QComboBox* sexList() const { return sex_; }
    QComboBox* lengthList() const { return length_; }
    QComboBox* kindList() const { return kind_; }
    QComboBox* yearList() const { return year_; }
    QComboBox* monthList() const { return month_; }
    QComboBox* dayList() const { return day_; }
    QComboBox* hourList() const { return hour_; }
    QPushButton* saveButton() const { return save_; }

    // The controls as a BirthInput (GBK surname).
    naming::BirthInput input() const;
    // Shows loaded basic information; the birthday positions only when the
    // year is not empty.
    void show(const naming::BirthInput& info);
    void fillBirthdayLists();

  signals:
    void saveRequested();

  private:
    BirthdayLists birthday() const { return {year_, month_, day_, hour_}; }

    QLineEdit* surname_;
    QComboBox* sex_;
    QComboBox* length_;
    QComboBox* kind_;
    QComboBox* year_;
    QComboBox* month_;
    QComboBox* day_;
    QComboBox* hour_;
    QPushButton* save_;
};

// Shows the saved year and list positions; nothing without a year, and a
// position a list lacks (a damaged settings file) leaves that list alone.
void showBirthday(const BirthdayLists& lists, const naming::BirthInput& info);
// The year text and the list positions into input.
void readBirthday(const BirthdayLists& lists, naming::BirthInput& input);

}  // namespace langhe::ui
