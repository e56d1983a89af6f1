#include "calendar/ui/birthday_lists.h"

#include <QComboBox>
#include <QDate>

namespace langhe::ui {
namespace {

void fillRange(QComboBox* box, int first, int last) {
    box->clear();
    for (int i = first; i <= last; ++i) box->addItem(QString::number(i));
    box->setCurrentIndex(0);
}

}  // namespace

void fillYearList(QComboBox* box, int selectYear) {
    fillRange(box, 1960, 2030);
    const int index = box->findText(QString::number(selectYear));
    box->setCurrentIndex(index >= 0 ? index : 0);
}

void fillMonthList(QComboBox* box) {
    fillRange(box, 1, 12);
}
void fillDayList(QComboBox* box) {
    fillRange(box, 1, 31);
}
void fillHourList(QComboBox* box) {
    fillRange(box, 0, 23);
}

void fillBirthdayLists(const BirthdayLists& lists) {
    fillYearList(lists.year, QDate::currentDate().year());
    fillMonthList(lists.month);
    fillDayList(lists.day);
    fillHourList(lists.hour);
}

int selectedNumber(const QComboBox* box) {
    if (box->currentIndex() < 0) return 0;
    return box->currentText().toInt();
}

}  // namespace langhe::ui
