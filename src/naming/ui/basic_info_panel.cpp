#include "naming/ui/basic_info_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calendar/ui/birthday_lists.h"
#include "naming/ui/widgets.h"
#include "shell/text_boundary.h"

namespace langhe::ui {
namespace {

void selectListPosition(QComboBox* list, int position) {
    if (position >= 0 && position < list->count()) list->setCurrentIndex(position);
}

}  // namespace

void showBirthday(const BirthdayLists& lists, const naming::BirthInput& info) {
    if (info.year.empty()) return;
    const int year = lists.year->findText(fromGbk(info.year));
    if (year >= 0) lists.year->setCurrentIndex(year);
    selectListPosition(lists.month, info.month);
    selectListPosition(lists.day, info.day);
    selectListPosition(lists.hour, info.hour);
}

void readBirthday(const BirthdayLists& lists, naming::BirthInput& input) {
    input.year = toGbk(lists.year->currentText());
    input.month = lists.month->currentIndex();
    input.day = lists.day->currentIndex();
    input.hour = lists.hour->currentIndex();
}

BasicInfoPanel::BasicInfoPanel(QWidget* parent) : QWidget(parent) {
    setMinimumSize(470, 250);
    labelAt(QStringLiteral("宝宝姓氏："), this, QRect(24, 18, 80, 26));
    surname_ = new QLineEdit(this);
    surname_->setObjectName(QStringLiteral("surnameBox"));
    surname_->setAccessibleName(QStringLiteral("宝宝姓氏"));
    surname_->setGeometry(104, 18, 120, 26);
    surname_->setPlaceholderText(QStringLiteral("如：王"));

    labelAt(QStringLiteral("宝宝性别："), this, QRect(24, 60, 80, 26));
    sex_ = listAt(this, QStringLiteral("宝宝性别"), QRect(104, 60, 80, 26));
    sex_->addItems({QStringLiteral("男"), QStringLiteral("女")});

    labelAt(QStringLiteral("名字个数："), this, QRect(24, 102, 80, 26));
    length_ = listAt(this, QStringLiteral("名字个数"), QRect(104, 102, 80, 26));
    length_->addItems({QStringLiteral("两字"), QStringLiteral("三字")});

    labelAt(QStringLiteral("生 日："), this, QRect(24, 144, 80, 26));
    kind_ = listAt(this, QStringLiteral("生日类型"), QRect(104, 144, 74, 26));
    kind_->addItems({QStringLiteral("农历"), QStringLiteral("预产期"), QStringLiteral("未知")});
    year_ = listAt(this, QStringLiteral("年"), QRect(186, 144, 66, 26));
    labelAt(QStringLiteral("年"), this, QRect(254, 144, 16, 26));
    month_ = listAt(this, QStringLiteral("月"), QRect(272, 144, 46, 26));
    labelAt(QStringLiteral("月"), this, QRect(320, 144, 16, 26));
    day_ = listAt(this, QStringLiteral("日"), QRect(338, 144, 46, 26));
    labelAt(QStringLiteral("日"), this, QRect(386, 144, 16, 26));
    hour_ = listAt(this, QStringLiteral("时"), QRect(404, 144, 46, 26));
    labelAt(QStringLiteral("时"), this, QRect(452, 144, 16, 26));
    fillBirthdayLists();

    save_ = new QPushButton(QStringLiteral("保存基本信息"), this);
    save_->setAccessibleName(save_->text());
    save_->setDefault(true);  // Enter on the home page saves
    save_->setGeometry(104, 194, 150, 36);
    save_->setCursor(Qt::PointingHandCursor);
    connect(save_, &QPushButton::clicked, this, &BasicInfoPanel::saveRequested);
}

void BasicInfoPanel::fillBirthdayLists() {
    ui::fillBirthdayLists(birthday());
}

naming::BirthInput BasicInfoPanel::input() const {
    naming::BirthInput in;
    in.surname = toGbk(surname_->text());
    in.sex = sex_->currentIndex() + 1;
    in.nameLength = length_->currentIndex() + 1;
    readBirthday(birthday(), in);
    return in;
}

void BasicInfoPanel::show(const naming::BirthInput& info) {
    surname_->setText(fromGbk(info.surname));
    showBirthday(birthday(), info);
    sex_->setCurrentIndex(info.sex == 2 ? 1 : 0);
    length_->setCurrentIndex(info.nameLength == 2 ? 1 : 0);
}

}  // namespace langhe::ui
